# Gathers the pictures of the demo's UI image sets from gxdemoart's output, under the names
# the widgets look them up by, one folder per set; gisbuild then packs each folder.
#   cmake -DART=<gxdemoart output> -DOUT=<folder of set folders> -P ui_sets.cmake
# A button named NAME is found as NAME_off, NAME_over, NAME_on and NAME_na; gxdemoart draws
# those states as plain, hover, pressed and disabled. A toggle shows its checked state with
# the "on" picture.
if(NOT ART OR NOT OUT)
  message(FATAL_ERROR "ui_sets.cmake: ART and OUT are required")
endif()
file(REMOVE_RECURSE ${OUT})

function(ui_picture set from to)
  if(NOT EXISTS ${ART}/${from})
    message(FATAL_ERROR "ui_sets.cmake: gxdemoart did not make ${from}")
  endif()
  configure_file(${ART}/${from} ${OUT}/${set}/${to} COPYONLY)
endfunction()

# from_base is below ART and ends before "_plain.png"; each further argument pairs a state
# drawn with the suffix it is found by, as drawn:suffix.
function(ui_states set from_base name)
  foreach(pair IN LISTS ARGN)
    string(REPLACE ":" ";" pair ${pair})
    list(GET pair 0 drawn)
    list(GET pair 1 suffix)
    ui_picture(${set} ${from_base}_${drawn}.png ${name}_${suffix}.png)
  endforeach()
endfunction()

# A button drawn plain, hover and pressed, and in the further states given.
function(ui_button set from_base name)
  ui_states(${set} ${from_base} ${name} plain:off hover:over pressed:on ${ARGN})
endfunction()

# ui_avgmain: the scenario screen (message window buttons, click-wait icon, name box, choices).
foreach(button qsave qload save load log voice hide config)
  ui_button(ui_avgmain cg/ui/winbtn_${button} btn_${button} disabled:na)
endforeach()
ui_button(ui_avgmain cg/ui/winbtn_end btn_rend disabled:na)
foreach(toggle auto skip)
  ui_button(ui_avgmain cg/ui/winbtn_${toggle} btn_${toggle} disabled:na)
  ui_picture(ui_avgmain cg/ui/winbtn_${toggle}_hover.png btn_${toggle}_onover.png)
endforeach()
ui_picture(ui_avgmain cg/ui/cursor@8x1.png icon_wait@8x1.png)
ui_picture(ui_avgmain cg/ui/namebox.png namebox.png)
ui_picture(ui_avgmain cg/ui/choice_plain.png btn_select_off.png)
ui_picture(ui_avgmain cg/ui/choice_hover.png btn_select_over.png)
# The backlog: voice replay, the way back and the scroll buttons, a module each.
ui_button(ui_avgmain cg/ui/log_voice log_voice)
ui_button(ui_avgmain cg/ui/back log_back)
foreach(scroll pageup lineup linedown pagedown)
  ui_button(ui_avgmain cg/ui/log_${scroll} log_${scroll})
endforeach()

# ui_saveload: the save and load screens. A slot's plate is off while its game cannot be
# loaded; the page on show is the checked page button.
ui_states(ui_saveload cg/ui/saveload_plate plate plain:off hover:over disabled:na)
foreach(page 01 02 03 04 05 06 07 08 09 10)
  ui_button(ui_saveload cg/ui/saveload_page${page} page${page})
endforeach()
ui_button(ui_saveload cg/ui/back back)
ui_picture(ui_saveload cg/ui/saveload_new.png newmark.png)

# ui_common: the system dialogs (their plate is dlg_base), the help balloon and the sliders.
ui_picture(ui_common cg/ui/dialog.png dlg_base.png)
ui_picture(ui_common cg/ui/tip_frame.png tip_frame.png)
foreach(button yes no ok cancel)
  ui_button(ui_common cg/ui/dialog_${button} btn_${button})
endforeach()
ui_picture(ui_common cg/ui/slider_track.png slider_back.png)
ui_picture(ui_common cg/ui/slider_knob.png slider_off.png)

# ui_iconpool: small icons (the backlog's voice replay).
ui_picture(ui_iconpool cg/ui/icon_voice.png icon_voice.png)

# ui_title: the title menu.
foreach(button start load config extra exit)
  ui_button(ui_title cg/ui/title_${button} btn_title_${button} disabled:na)
endforeach()
# The lantern floating beside the title: eight frames, played by an animated panel.
ui_picture(ui_title cg/ui/title_lantern@8x1.png title_lantern@8x1.png)

# Thumbnails of the gallery and the replay list (the Thumbnail cells of db_cgmode, db_rpmode).
ui_picture(th_cgmode cg/ui/th_ev01.png th_ev01.png)
ui_picture(th_cgmode cg/ui/th_ev02.png th_ev02.png)
ui_picture(th_rpmode cg/ui/th_ev02.png th_rp_beacon.png)
