# Fails when a C++ source of the repository differs from what clang-format makes of it.
file(GLOB_RECURSE sources ${ROOT}/src/*.cpp ${ROOT}/src/*.h ${ROOT}/tools/*.cpp ${ROOT}/tools/*.h
     ${ROOT}/tests/*.cpp ${ROOT}/tests/*.h ${ROOT}/bench/*.cpp ${ROOT}/bench/*.h
     ${ROOT}/fuzzers/*.cpp ${ROOT}/fuzzers/*.h)
# One clang-format process checks every file: starting one per file cost over a minute.
execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${sources}
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE complaints)
if(NOT result EQUAL 0)
  string(REGEX MATCHALL "[^\n]*: error: code should be clang-formatted" violations "${complaints}")
  set(unformatted "")
  foreach(violation IN LISTS violations)
    string(REGEX REPLACE ":[0-9]+:[0-9]+: error: code should be clang-formatted$" "" file
                         "${violation}")
    list(APPEND unformatted ${file})
  endforeach()
  list(REMOVE_DUPLICATES unformatted)
  if(NOT unformatted)
    set(unformatted "${complaints}")
  endif()
  string(REPLACE ";" "\n  " unformatted "${unformatted}")
  message(FATAL_ERROR "not formatted with clang-format:\n  ${unformatted}")
endif()
