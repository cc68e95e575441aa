# Shared build settings and the helpers that every subsystem's CMakeLists uses.

# Linking over a hundred sanitized programs is much of a test build's time: lld
# links them several times faster than the default linker (scripts/packages.txt
# installs it).
find_program(VESK_LLD NAMES ld.lld)
if(VESK_LLD)
  add_link_options(-fuse-ld=lld)
endif()

add_library(vesk_warnings INTERFACE)
target_compile_options(vesk_warnings INTERFACE -Wall -Wextra)

add_library(vesk_sanitizers INTERFACE)
if(VESK_SANITIZE)
  # Line tables (-g1) are all that the sanitizers' reports need to name functions and
  # lines; full debug information made the objects half as large again.
  set(_san -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -g1)
  target_compile_options(vesk_sanitizers INTERFACE ${_san})
  target_link_options(vesk_sanitizers INTERFACE -fsanitize=address,undefined)
elseif(VESK_TSAN)
  target_compile_options(vesk_sanitizers INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(vesk_sanitizers INTERFACE -fsanitize=thread)
endif()

# vesk_library(NAME [SHARED|STATIC] SOURCES ... ) : a subsystem library with our warnings.
function(vesk_library name)
  cmake_parse_arguments(A "SHARED;STATIC;MODULE" "" "SOURCES" ${ARGN})
  set(kind STATIC)
  if(A_SHARED)
    set(kind SHARED)
  elseif(A_MODULE)
    set(kind MODULE)
  endif()
  add_library(${name} ${kind} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE vesk_warnings PUBLIC vesk_sanitizers)
endfunction()

# vesk_player_part(NAME SOURCES ...) : sources built into vesk_player. The player,
# its windows and widgets, the tags of documents and the data sources it preloads
# call each other by name (the player makes the tags and shows the views; the
# widgets, tags and sources call the player back), so they are one static library
# rather than several linking each other in a loop; NAME, an interface library on
# it, is what a program links for the part it uses. The part's folder still holds
# its place in the layer order (layers.md).
function(vesk_player_part name)
  cmake_parse_arguments(A "" "" "SOURCES" ${ARGN})
  target_sources(vesk_player PRIVATE ${A_SOURCES})
  add_library(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE vesk_player)
endfunction()

# The fonts every test and fuzz replay sees: a fontconfig file of our own that
# lists only the font folders of the packages in scripts/packages.txt, so that
# neither the fonts nor the fontconfig rules of the machine or its user change
# a pixel or a metric. Its caches go in the build tree.
set(VESK_TEST_FONT_CACHE ${CMAKE_BINARY_DIR}/test-fontcache)
set(VESK_TEST_FONTCONFIG ${CMAKE_BINARY_DIR}/test-fonts.conf)
configure_file(${CMAKE_SOURCE_DIR}/tests/support/fonts.conf.in ${VESK_TEST_FONTCONFIG} @ONLY)

# What every test runs with, whatever the shell that runs ctest has set: the
# rasteriser's font is Debian's DejaVu Sans (fonts-dejavu-core).
set(VESK_TEST_ENVIRONMENT QT_QPA_PLATFORM=offscreen FONTCONFIG_FILE=${VESK_TEST_FONTCONFIG}
    PYM_RES_FONT_PATH=/usr/share/fonts/truetype/dejavu)

# vesk_test(NAME SOURCES ... LIBS ...) : one GoogleTest executable, each test its own ctest entry.
# Every test runs under Qt's offscreen platform and the tests' own fonts, in its own
# scratch directory.
function(vesk_test name)
  cmake_parse_arguments(A "" "WHOLE_REPEAT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS} vesk_test_support vesk_warnings)
  vesk_test_precompiled_headers(${name})
  vesk_test_unity_build(${name})
  set(environment ${VESK_TEST_ENVIRONMENT} "VESK_FIXTURES=${CMAKE_SOURCE_DIR}/tests/fixtures")
  # Each test alone (label "alone"); the whole program below runs them all again.
  set(alone alone)
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    TEST_LIST ${name}_TESTS
    PROPERTIES LABELS ${alone}
    DISCOVERY_TIMEOUT 60)
  vesk_test_environment(${name}_TESTS ${environment})
  if(NOT A_WHOLE_REPEAT)
    set(A_WHOLE_REPEAT 2)
  endif()
  vesk_whole_test(${name} REPEAT ${A_WHOLE_REPEAT} "VESK_FIXTURES=${CMAKE_SOURCE_DIR}/tests/fixtures")
endfunction()

# vesk_test_unity_build(TARGET SOURCE...) : a test program's files compiled eight to
# a unit. Their headers (Qt, the test framework) are then parsed once per unit instead
# of once per file, which halves the compile time of the tests. A file that defines a
# file-local name another file of its program also defines stays out of the units
# (VESK_TESTS_OUTSIDE_UNITY, paths under tests/).
function(vesk_test_unity_build target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  # A file included into a unit looks like a header to the compiler, which then
  # warns of every test whose fixture lives in the file's anonymous namespace.
  target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  # Files are added to test programs after vesk_test too: look once the folder is read.
  cmake_language(EVAL CODE "cmake_language(DEFER CALL vesk_test_keep_out_of_units [[${target}]])")
endfunction()

function(vesk_test_keep_out_of_units target)
  get_target_property(sources ${target} SOURCES)
  foreach(source ${sources})
    get_filename_component(path ${source} ABSOLUTE)
    file(RELATIVE_PATH path ${CMAKE_SOURCE_DIR}/tests ${path})
    if(path IN_LIST VESK_TESTS_OUTSIDE_UNITY)
      set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# vesk_test_precompiled_headers(TARGET) : the test framework and the standard
# containers parsed once for a test program of several files (they were much of each
# test file's compile time). Each program makes its own: a shared one is refused by
# the compiler wherever the programs' definitions differ. Qt's headers stay out: their
# keyword macros ("slots", "signals") would reach code that uses those words as names.
function(vesk_test_precompiled_headers target)
  get_target_property(sources ${target} SOURCES)
  list(LENGTH sources count)
  if(count LESS 4)
    return()
  endif()
  target_precompile_headers(${target} PRIVATE
    <gtest/gtest.h> <algorithm> <functional> <map> <memory> <string> <vector>)
endfunction()

# vesk_test_environment(LIST ENV ...) : the environment of the tests that a
# gtest_discover_tests(... TEST_LIST LIST) call of this folder finds. Its PROPERTIES
# split a list into separate words, so the whole list is set by a file that ctest
# reads after the discovered tests.
function(vesk_test_environment list)
  set(file ${CMAKE_CURRENT_BINARY_DIR}/${list}_environment.cmake)
  file(WRITE ${file}
    "if(${list})\n"
    "  set_tests_properties(\${${list}} PROPERTIES ENVIRONMENT \"${ARGN}\")\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${file})
endfunction()

# vesk_whole_test(NAME [REPEAT N] [ENV ...]) : the test program NAME once more as a
# whole, every test in one process, shuffled and run N times (twice unless told; once
# where VESK_WHOLE_ONCE is on, as CI runs it; ctest entry NAME.whole, label "whole").
# A program that also runs as a developer starts it (VESK_BYHAND_PROGRAMS) has no
# second whole run where they run once.
# Each test must leave the process as it found it; the seed of the order is in the
# output. Whole runs are the longest entries: ctest starts them first.
function(vesk_whole_test name)
  cmake_parse_arguments(W "" "REPEAT" "" ${ARGN})
  # Its run as a developer starts it stands for it (tests/ui/CMakeLists.txt).
  if(VESK_WHOLE_ONCE AND name IN_LIST VESK_BYHAND_PROGRAMS)
    return()
  endif()
  if(VESK_WHOLE_ONCE)
    set(W_REPEAT 1)
  elseif(NOT W_REPEAT)
    set(W_REPEAT 2)
  endif()
  add_test(NAME ${name}.whole COMMAND ${name} --gtest_shuffle --gtest_repeat=${W_REPEAT}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set(environment ${VESK_TEST_ENVIRONMENT} ${W_UNPARSED_ARGUMENTS})
  set_tests_properties(${name}.whole PROPERTIES
    ENVIRONMENT "${environment}"
    ENVIRONMENT_MODIFICATION "LSAN_OPTIONS=string_append::fast_unwind_on_malloc=0"
    LABELS whole
    COST 1000
    TIMEOUT 1800)
endfunction()

# vesk_fuzz(NAME SOURCE LIBS ...) : a libFuzzer target when VESK_FUZZ is on; otherwise the same
# entry point linked with a replay driver, run by ctest over fuzz/corpus/NAME.
function(vesk_fuzz name)
  cmake_parse_arguments(A "" "SOURCE;TIMEOUT" "LIBS" ${ARGN})
  set(target fuzz_${name})
  set(timeout "")
  if(A_TIMEOUT)
    set(timeout -timeout=${A_TIMEOUT})
  endif()
  if(VESK_FUZZ)
    add_executable(${target} ${A_SOURCE})
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_libraries(${target} PRIVATE ${A_LIBS})
  else()
    # The replay driver is one library for every target: compiled once.
    if(NOT TARGET vesk_fuzz_replay)
      add_library(vesk_fuzz_replay STATIC ${CMAKE_SOURCE_DIR}/fuzz/replay_main.cpp)
      target_link_libraries(vesk_fuzz_replay PRIVATE vesk_warnings PUBLIC vesk_sanitizers)
    endif()
    add_executable(${target} ${A_SOURCE})
    target_link_libraries(${target} PRIVATE ${A_LIBS} vesk_fuzz_replay vesk_warnings)
    add_test(NAME fuzz_replay.${name}
      COMMAND ${target} ${timeout} ${CMAKE_SOURCE_DIR}/fuzz/corpus/${name}
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(fuzz_replay.${name} PROPERTIES ENVIRONMENT "${VESK_TEST_ENVIRONMENT}")
  endif()
endfunction()

# vesk_bench(NAME SOURCES ... LIBS ...) : one Google Benchmark binary.
function(vesk_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS} benchmark::benchmark vesk_warnings)
endfunction()

# vesk_data_source_module(NAME SOURCE) : the data source NAME as its own module library
# "libdata_NAME.so" (target data_NAME) beside the program's libraries, exporting
# ucm_instantiate. It links nothing of ours: the source's code comes from the program
# that loads it, which exports its symbols (ENABLE_EXPORTS).
function(vesk_data_source_module name source)
  vesk_library(data_${name} MODULE SOURCES ${source})
  target_include_directories(data_${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(data_${name} PRIVATE Qt5::Core)
  set_property(GLOBAL APPEND PROPERTY VESK_DATA_SOURCE_MODULES data_${name})
endfunction()
