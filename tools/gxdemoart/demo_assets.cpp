/*
 * Renders every picture and sound of the demo and writes them through GxAssetOutput under fixed
 * relative paths. WriteDemoPictures paints backgrounds, event scenes with their thumbnails,
 * stands, transition rules and UI parts, reusing a canvas wherever one painting serves several
 * files, and passes two of its backgrounds to WriteSaveAndLogPictures for the save, load and
 * backlog backdrops. Button images are written once per state, with names built by StateName and
 * StatePath. WriteDemoSounds and WriteDemoVoices encode music, loops and voices as Ogg Vorbis and
 * short effects as WAV, and PaintContactSheet lays out the thumbnails held by the output as one
 * grid.
 */
#include "demo_assets.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "art_backgrounds.h"
#include "art_figures.h"
#include "art_path.h"
#include "art_props.h"
#include "art_rules.h"
#include "art_save_screens.h"
#include "art_showcase.h"
#include "art_ui.h"
#include "audio_effects.h"
#include "audio_music.h"

namespace {

// A failed encode is reported on stderr and that file is skipped; the remaining assets are still
// written.
void Ogg(GxAssetOutput& out, const std::string& name, const GxAudioBuffer& sound, float quality) {
    std::vector<std::uint8_t> bytes;
    if (!gx::EncodeVorbis(sound, quality, bytes)) {
        std::fprintf(stderr, "gxdemoart: cannot encode %s\n", name.c_str());
        return;
    }
    out.WriteBytes(name, bytes);
}

// Has no failure path: the buffer is encoded as given.
void Wave(GxAssetOutput& out, const std::string& name, const GxAudioBuffer& sound) {
    out.WriteBytes(name, gx::EncodeWave(sound));
}

// Plain and any state not listed share the name "plain".
const char* StateName(GxButtonState state) {
    switch (state) {
        case GxButtonState::Hover:
            return "hover";
        case GxButtonState::Pressed:
            return "pressed";
        case GxButtonState::Disabled:
            return "disabled";
        default:
            return "plain";
    }
}

// For example ("cg/ui/back", Hover) gives "cg/ui/back_hover.png".
std::string StatePath(const std::string& base, GxButtonState state) {
    return base + "_" + StateName(state) + ".png";
}

// The save and load screens' plates, page buttons and marks, and the backlog's buttons.
void WriteSaveAndLogPictures(GxAssetOutput& out, const GxArtCanvas& saveScene,
                             const GxArtCanvas& logScene) {
    using State = GxButtonState;
    const GxPngKind rgb = GxPngKind::Rgb, rgba = GxPngKind::Rgba;
    out.WritePicture("cg/ui/bg_save.png", gx::PaintScreenBackdrop(saveScene, "SAVE"), rgb);
    out.WritePicture("cg/ui/bg_load.png", gx::PaintScreenBackdrop(saveScene, "LOAD"), rgb);
    out.WritePicture("cg/ui/bg_avglog.png", gx::PaintScreenBackdrop(logScene, "BACKLOG"), rgb);
    // Slot plates get a disabled image instead of a pressed one.
    for (State state : {State::Plain, State::Hover, State::Disabled})
        out.WritePicture(StatePath("cg/ui/saveload_plate", state), gx::PaintSlotPlate(state), rgba);
    for (int page = 1; page <= 10; ++page) {
        char base[32];
        // %02d zero-pads the page, giving saveload_page01 to saveload_page10, well within 32
        // bytes.
        std::snprintf(base, sizeof base, "cg/ui/saveload_page%02d", page);
        for (State state : {State::Plain, State::Hover, State::Pressed})
            out.WritePicture(StatePath(base, state), gx::PaintPageButton(page, state), rgba);
    }
    out.WritePicture("cg/ui/saveload_new.png", gx::PaintNewMark(), rgba);
    const struct {
        const char* name;
        GxScrollKind kind;
    } scrolls[] = {{"pageup", GxScrollKind::PageUp},
                   {"lineup", GxScrollKind::LineUp},
                   {"linedown", GxScrollKind::LineDown},
                   {"pagedown", GxScrollKind::PageDown}};
    // Back, voice-replay and four scroll buttons, each in three states: 18 files.
    for (State state : {State::Plain, State::Hover, State::Pressed}) {
        out.WritePicture(StatePath("cg/ui/back", state), gx::PaintBackButton(state), rgba);
        out.WritePicture(StatePath("cg/ui/log_voice", state), gx::PaintVoiceReplayButton(state),
                         rgba);
        for (const auto& scroll : scrolls)
            out.WritePicture(StatePath(std::string("cg/ui/log_") + scroll.name, state),
                             gx::PaintScrollButton(scroll.kind, state), rgba);
    }
}

}  // namespace

namespace gx {

void WriteDemoPictures(GxAssetOutput& out) {
    const GxPngKind rgb = GxPngKind::Rgb, rgba = GxPngKind::Rgba, gray = GxPngKind::Gray;
    // Painted once and written twice, as a scene background and as the title screen's background.
    const GxArtCanvas title = PaintTitle();
    out.WritePicture("cg/bg/title.png", title, rgb);
    out.WritePicture("cg/ui/bg_title.png", title, rgb);  // the title screen's own background
    // The "@8x1" in the name matches the 8 frames painted, as "@2x1" does for the street lantern's
    // two.
    out.WritePicture("cg/ui/title_lantern@8x1.png", PaintTitleLanternFrames(8), rgba);
    out.WritePicture("cg/fx/spark.png", PaintSpark(), rgba);
    // Harbour and street are kept for the end, where they back the save and load screens and the
    // backlog respectively.
    const GxArtCanvas harbour = PaintHarbourNight();
    out.WritePicture("cg/bg/lighthouse.png", harbour, rgb);
    out.WritePicture("cg/bg/riverside.png", PaintRiversideDusk(), rgb);
    out.WritePicture("cg/bg/cafe.png", PaintCafe(), rgb);
    const GxArtCanvas street = PaintNightStreet();
    out.WritePicture("cg/bg/street.png", street, rgb);
    out.WritePicture("cg/bg/sky.png", PaintSky(), rgb);
    out.WritePicture("cg/bg/黒.png", PaintBlack(), rgb);
    out.WritePicture("cg/error.png", PaintErrorPicture(), rgb);

    const GxArtCanvas lanterns = PaintLanternSkyEvent();
    out.WritePicture("cg/ev/ev01.png", lanterns, rgb);
    // Thumbnails of 160 by 120 go under cg/ui/ beside the full event pictures in cg/ev/.
    out.WritePicture("cg/ui/th_ev01.png", lanterns.Shrink(160, 120), rgb);
    const GxArtCanvas beacon = PaintBeaconEvent();
    out.WritePicture("cg/ev/ev02.png", beacon, rgb);
    out.WritePicture("cg/ui/th_ev02.png", beacon.Shrink(160, 120), rgb);

    const struct {
        GxCharacter who;
        const char* name;
    } characters[] = {{GxCharacter::Mio, "mio"}, {GxCharacter::Ren, "ren"}};
    const struct {
        GxExpression expression;
        const char* name;
    } expressions[] = {{GxExpression::Normal, "normal"},
                       {GxExpression::Smile, "smile"},
                       {GxExpression::Surprised, "surprised"}};
    // Two characters by three expressions give six stand files, such as cg/stand/mio_smile.png.
    for (const auto& character : characters)
        for (const auto& expression : expressions)
            out.WritePicture(
                std::string("cg/stand/") + character.name + "_" + expression.name + ".png",
                PaintStand(character.who, expression.expression), rgba);
    // Mio's hand lantern, a sub-layer over her stand; the street lantern's frames, packed into
    // the image set gnc/gis/lantern.gis by the demo build.
    out.WritePicture("cg/stand/mio_lantern.png", PaintHandLantern(), rgba);
    out.WritePicture("cg/fx/lantern@2x1.png", PaintStreetLanternFrames(), rgba);
    out.WritePicture("cg/name/mio.png", PaintNamePlate("MIO", 0xC8384E), rgba);
    out.WritePicture("cg/name/ren.png", PaintNamePlate("REN", 0x2E7A9A), rgba);

    // Transition rules are written as grayscale pictures.
    out.WritePicture("cg/tr/wipe.png", PaintWipeRule(), gray);
    out.WritePicture("cg/tr/diagonal.png", PaintDiagonalRule(), gray);
    out.WritePicture("cg/tr/circle.png", PaintCircleRule(), gray);
    out.WritePicture("cg/tr/blinds.png", PaintBlindsRule(), gray);
    out.WritePicture("cg/tr/noise.png", PaintNoiseRule(), gray);

    out.WritePicture("cg/ui/meswin.png", PaintMessageWindow(), rgba);
    out.WritePicture("cg/ui/namebox.png", PaintNameBox(), rgba);
    out.WritePicture("cg/ui/cursor@8x1.png", PaintWaitCursor(8), rgba);
    const struct {
        const char* file;
        const char* label;
    } titleButtons[] = {{"start", "START"},
                        {"load", "LOAD"},
                        {"config", "CONFIG"},
                        {"extra", "EXTRA"},
                        {"exit", "EXIT"}};
    // Dialog buttons use these three states; title and window buttons use `allStates`, which adds
    // Disabled.
    const GxButtonState states[] = {GxButtonState::Plain, GxButtonState::Hover,
                                    GxButtonState::Pressed};
    const GxButtonState allStates[] = {GxButtonState::Plain, GxButtonState::Hover,
                                       GxButtonState::Pressed, GxButtonState::Disabled};
    // Five buttons by four states: 20 files, such as cg/ui/title_start_hover.png.
    for (const auto& button : titleButtons)
        for (GxButtonState state : allStates)
            out.WritePicture(
                std::string("cg/ui/title_") + button.file + "_" + StateName(state) + ".png",
                PaintTitleButton(button.label, state), rgba);
    // Choice buttons exist only as plain and hover.
    for (GxButtonState state : {GxButtonState::Plain, GxButtonState::Hover})
        out.WritePicture(std::string("cg/ui/choice_") + StateName(state) + ".png",
                         PaintChoiceButton(state), rgba);
    out.WritePicture("cg/ui/dialog.png", PaintDialogFrame(), rgba);
    // Four labels by three states: 12 dialog button files.
    for (GxButtonState state : states) {
        out.WritePicture(std::string("cg/ui/dialog_yes_") + StateName(state) + ".png",
                         PaintDialogButton("YES", state), rgba);
        out.WritePicture(std::string("cg/ui/dialog_no_") + StateName(state) + ".png",
                         PaintDialogButton("NO", state), rgba);
        out.WritePicture(std::string("cg/ui/dialog_ok_") + StateName(state) + ".png",
                         PaintDialogButton("OK", state), rgba);
        out.WritePicture(std::string("cg/ui/dialog_cancel_") + StateName(state) + ".png",
                         PaintDialogButton("CANCEL", state), rgba);
    }
    // The message window's row of buttons; "end" leaves a replayed scene.
    const struct {
        const char* file;
        const char* label;
    } windowButtons[] = {{"qsave", "QSAVE"},   {"qload", "QLOAD"}, {"save", "SAVE"},
                         {"load", "LOAD"},     {"log", "LOG"},     {"auto", "AUTO"},
                         {"skip", "SKIP"},     {"voice", "VOICE"}, {"hide", "HIDE"},
                         {"config", "CONFIG"}, {"end", "END"}};
    // Eleven buttons by four states: 44 files.
    for (const auto& button : windowButtons)
        for (GxButtonState state : allStates)
            out.WritePicture(
                std::string("cg/ui/winbtn_") + button.file + "_" + StateName(state) + ".png",
                PaintWindowButton(button.label, state), rgba);
    out.WritePicture("cg/ui/icon_voice.png", PaintVoiceIcon(), rgba);
    out.WritePicture("cg/ui/tip_frame.png", PaintTipFrame(), rgba);
    out.WritePicture("cg/ui/slider_track.png", PaintSliderTrack(), rgba);
    out.WritePicture("cg/ui/slider_knob.png", PaintSliderKnob(), rgba);
    // Runs last, reusing the harbour and street canvases painted above.
    WriteSaveAndLogPictures(out, harbour, street);
}

void WriteDemoSounds(GxAssetOutput& out) {
    // Music is encoded at quality 0.3 and the looped ambience at 0.2; effects and system sounds
    // are written as WAV.
    Ogg(out, "bgms/lantern.ogg", ComposeTitleTheme(), 0.3f);
    Ogg(out, "bgms/seawind.ogg", ComposeCalmTheme(), 0.3f);
    Ogg(out, "bgms/omen.ogg", ComposeTenseTheme(), 0.3f);
    Ogg(out, "sounds/bgvs/rain.ogg", MakeRainLoop(), 0.2f);
    Ogg(out, "sounds/bgvs/waves.ogg", MakeWavesLoop(), 0.2f);
    Wave(out, "sounds/se/door.wav", MakeDoor());
    Wave(out, "sounds/se/chime.wav", MakeChime());
    Wave(out, "sounds/se/footsteps.wav", MakeFootsteps());
    Wave(out, "sounds/se/whoosh.wav", MakeWhoosh());
    Wave(out, "sounds/sys/push.wav", MakeClick());
    Wave(out, "sounds/sys/hover.wav", MakeHover());
    Wave(out, "sounds/sys/cancel.wav", MakeCancel());
    Wave(out, "sounds/sys/open.wav", MakeOpen());
    Wave(out, "sounds/sys/close.wav", MakeClose());
    Wave(out, "sounds/sys/decide.wav", MakeDecide());
    Wave(out, "sounds/sys/drop.wav", MakeDrop());
}

void WriteDemoVoices(GxAssetOutput& out, const std::vector<GxVoiceLine>& lines) {
    for (const GxVoiceLine& line : lines)
        Ogg(out, "voices/" + line.file + ".ogg",
            SpeakBabble(line.text, VoiceStyleFor(line.character)), 0.2f);
}

GxArtCanvas PaintContactSheet(const GxAssetOutput& out) {
    const int columns = 6;
    const int cellW = GxAssetOutput::kThumbWidth + 16, cellH = GxAssetOutput::kThumbHeight + 16;
    const auto& pictures = out.Pictures();
    // Rows round up and never drop below 1: 50 pictures give 9 rows, none gives one empty row.
    const int rows = std::max(1, static_cast<int>((pictures.size() + columns - 1) / columns));
    GxArtCanvas sheet(columns * cellW, rows * cellH, Rgb(0x202028));
    for (size_t i = 0; i < pictures.size(); ++i) {
        const GxArtCanvas& thumb = pictures[i].thumbnail;
        // Each thumbnail is centred in a cell 16 pixels larger than the full thumbnail size, so
        // smaller thumbnails get wider margins.
        const int x = static_cast<int>(i % columns) * cellW + (cellW - thumb.Width()) / 2;
        const int y = static_cast<int>(i / columns) * cellH + (cellH - thumb.Height()) / 2;
        for (int v = 0; v < thumb.Height(); ++v)
            for (int u = 0; u < thumb.Width(); ++u) {
                // A checkerboard of 8-pixel grey squares is laid under the thumbnail, so it shows
                // wherever the thumbnail is transparent instead of the dark sheet colour.
                const bool light = ((u / 8) + (v / 8)) % 2 == 0;
                const float g = light ? 0.42f : 0.32f;
                sheet.Raw(x + u, y + v) = {g, g, g, 1.f};
            }
        sheet.Draw(thumb, x, y);
    }
    return sheet;
}

}  // namespace gx
