# Shared target helpers: warnings, sanitizers, and the test registration that
# sets the headless environment every test runs under.

set(GX_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wno-missing-field-initializers)

if(GX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

if(GX_FUZZ)
  # Coverage in the engine's libraries guides the fuzz targets.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# gx_library(NAME SOURCES... [DEPS libs...] [PRIVATE_DEPS libs...] [OS_ACCESS])
# A library exports only its own folder: its headers are reached as "<folder>/<header>.h"
# through an include root that holds just that folder, so a library sees another's headers
# only when it links it. Every library but those marked OS_ACCESS (base and platform) gets the
# forbidden-calls header forced in: talking to the operating system directly is an error there.
function(gx_library name)
  cmake_parse_arguments(ARG "OS_ACCESS" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  target_include_directories(${name} PUBLIC ${root})
  target_compile_options(${name} PRIVATE ${GX_WARNINGS})
  if(NOT ARG_OS_ACCESS)
    gx_forbid_os_calls(${name})
  endif()
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
  if(ARG_PRIVATE_DEPS)
    target_link_libraries(${name} PRIVATE ${ARG_PRIVATE_DEPS})
  endif()
endfunction()

# Forces the forbidden-calls header into every C++ source of `target`.
function(gx_forbid_os_calls target)
  target_compile_options(${target} PRIVATE
    $<$<COMPILE_LANGUAGE:CXX>:-include${CMAKE_SOURCE_DIR}/src/base/gx_forbidden_calls.h>
    -Werror=deprecated-declarations)
endfunction()

# gx_program(NAME SOURCES... [DEPS libs...]) — the tools, held to the same rule as the libraries:
# files, the environment and the clock only through the platform layer.
function(gx_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${GX_WARNINGS})
  gx_forbid_os_calls(${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
endfunction()

# Leak checking stays on everywhere; programs that load the system's GL driver carry the
# suppressions of cmake/driver-leaks.supp, which name only frames inside the driver.
file(READ ${CMAKE_SOURCE_DIR}/cmake/driver-leaks.supp GX_LEAK_SUPPRESSIONS)
configure_file(${CMAKE_SOURCE_DIR}/cmake/leak_suppressions.cpp.in
               ${CMAKE_BINARY_DIR}/generated/gx_leak_suppressions.cpp @ONLY)
function(gx_add_driver_leak_suppressions target)
  if(GX_SANITIZE OR GX_FUZZ)
    target_sources(${target} PRIVATE ${CMAKE_BINARY_DIR}/generated/gx_leak_suppressions.cpp)
  endif()
endfunction()

# gx_test(NAME SOURCES... [DEPS libs...] [GL]) — GL marks binaries that create a GL context
# and so load the system's driver.
function(gx_test name)
  cmake_parse_arguments(ARG "GL" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${GX_WARNINGS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
  set(env "SDL_VIDEODRIVER=offscreen" "SDL_AUDIODRIVER=dummy"
      "GX_BIN_DIR=${CMAKE_BINARY_DIR}/bin" "GX_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
      "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
  if(ARG_GL)
    gx_add_driver_leak_suppressions(${name})
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 600)
endfunction()

# gx_bench(NAME SOURCES... [DEPS libs...])
function(gx_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${GX_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()
