# Shared build settings and the helpers that every subsystem's CMakeLists uses.

add_library(vesk_warnings INTERFACE)
target_compile_options(vesk_warnings INTERFACE -Wall -Wextra)

add_library(vesk_sanitizers INTERFACE)
if(VESK_SANITIZE)
  set(_san -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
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
  set(environment ${VESK_TEST_ENVIRONMENT} "VESK_FIXTURES=${CMAKE_SOURCE_DIR}/tests/fixtures")
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    TEST_LIST ${name}_TESTS
    DISCOVERY_TIMEOUT 60)
  vesk_test_environment(${name}_TESTS ${environment})
  if(NOT A_WHOLE_REPEAT)
    set(A_WHOLE_REPEAT 2)
  endif()
  vesk_whole_test(${name} REPEAT ${A_WHOLE_REPEAT} "VESK_FIXTURES=${CMAKE_SOURCE_DIR}/tests/fixtures")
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
# whole, every test in one process, shuffled and run N times (twice unless told; ctest
# entry NAME.whole). Each test must leave the process as it found it; the seed of the
# order is in the output.
function(vesk_whole_test name)
  cmake_parse_arguments(W "" "REPEAT" "" ${ARGN})
  if(NOT W_REPEAT)
    set(W_REPEAT 2)
  endif()
  add_test(NAME ${name}.whole COMMAND ${name} --gtest_shuffle --gtest_repeat=${W_REPEAT}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set(environment ${VESK_TEST_ENVIRONMENT} ${W_UNPARSED_ARGUMENTS})
  set_tests_properties(${name}.whole PROPERTIES
    ENVIRONMENT "${environment}"
    ENVIRONMENT_MODIFICATION "LSAN_OPTIONS=string_append::fast_unwind_on_malloc=0"
    TIMEOUT 600)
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
    add_executable(${target} ${A_SOURCE} ${CMAKE_SOURCE_DIR}/fuzz/replay_main.cpp)
    target_link_libraries(${target} PRIVATE ${A_LIBS} vesk_warnings)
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
