# Holds the layer order of a library's folders: run with cmake -P.
#
#   -DLIBRARY_DIR=dir      the library's folder
#   -DINCLUDE_ROOT=dir     the folder its #include "..." paths are relative to
#   -DLAYERS=file          a README whose table rows ("| `folder/` | ... |")
#                          list the folders bottom to top
#   -DALLOWANCES=file      the upward includes still tolerated, one a line:
#                          "<file under LIBRARY_DIR> <header as included>";
#                          '#' starts a comment
#
# Fails on an include of a folder listed after the including file's own, on
# a source file in no listed folder, and on an allowance that no longer
# matches an upward include (so the list only shrinks).
cmake_minimum_required(VERSION 3.16)

foreach(var LIBRARY_DIR INCLUDE_ROOT LAYERS ALLOWANCES)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "IncludeOrder: ${var} is not set")
  endif()
endforeach()
get_filename_component(LIBRARY_DIR "${LIBRARY_DIR}" ABSOLUTE)
get_filename_component(INCLUDE_ROOT "${INCLUDE_ROOT}" ABSOLUTE)

# The folders, bottom to top, as paths under LIBRARY_DIR ending in '/'.
file(STRINGS "${LAYERS}" rows REGEX "^\\| `[^`]+/` \\|")
set(folders "")
foreach(row IN LISTS rows)
  string(REGEX REPLACE "^\\| `([^`]+/)` \\|.*" "\\1" folder "${row}")
  list(APPEND folders "${folder}")
endforeach()
list(LENGTH folders folderCount)
if(folderCount EQUAL 0)
  message(FATAL_ERROR "IncludeOrder: no folder rows in ${LAYERS}")
endif()

# The rank of the deepest listed folder holding path (relative to
# LIBRARY_DIR), or -1.
function(rank_of path out)
  set(best -1)
  set(bestLength 0)
  set(index 0)
  foreach(folder IN LISTS folders)
    string(LENGTH "${folder}" length)
    string(FIND "${path}" "${folder}" at)
    if(at EQUAL 0 AND length GREATER bestLength)
      set(best ${index})
      set(bestLength ${length})
    endif()
    math(EXPR index "${index} + 1")
  endforeach()
  set(${out} ${best} PARENT_SCOPE)
endfunction()

set(allowed "")
file(STRINGS "${ALLOWANCES}" allowanceLines)
foreach(line IN LISTS allowanceLines)
  string(REGEX REPLACE "#.*" "" line "${line}")
  string(STRIP "${line}" line)
  if(NOT line STREQUAL "")
    string(REGEX REPLACE "[ \t]+" " " line "${line}")
    list(APPEND allowed "${line}")
  endif()
endforeach()

set(failures "")
set(used "")
set(upward 0)
set(between 0)
file(GLOB_RECURSE sources RELATIVE "${LIBRARY_DIR}" "${LIBRARY_DIR}/*.h" "${LIBRARY_DIR}/*.cpp" "${LIBRARY_DIR}/*.c")
foreach(source IN LISTS sources)
  rank_of("${source}" own)
  if(own EQUAL -1)
    string(APPEND failures "  ${source}: in no folder of ${LAYERS}\n")
    continue()
  endif()
  file(STRINGS "${LIBRARY_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(include IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" header "${include}")
    set(absolute "${INCLUDE_ROOT}/${header}")
    string(FIND "${absolute}" "${LIBRARY_DIR}/" at)
    if(NOT at EQUAL 0)
      continue() # another library: its own order is checked on its own
    endif()
    file(RELATIVE_PATH target "${LIBRARY_DIR}" "${absolute}")
    rank_of("${target}" theirs)
    if(theirs EQUAL -1 OR theirs EQUAL own)
      continue()
    endif()
    math(EXPR between "${between} + 1")
    if(theirs LESS own)
      continue()
    endif()
    math(EXPR upward "${upward} + 1")
    list(FIND allowed "${source} ${header}" allowance)
    if(allowance EQUAL -1)
      string(APPEND failures "  ${source}: includes \"${header}\", a folder above its own\n")
    else()
      list(APPEND used "${source} ${header}")
    endif()
  endforeach()
endforeach()

foreach(entry IN LISTS allowed)
  list(FIND used "${entry}" seen)
  if(seen EQUAL -1)
    string(APPEND failures "  allowance \"${entry}\" matches no upward include: remove it\n")
  endif()
endforeach()

message(STATUS "${LIBRARY_DIR}: ${folderCount} folders, ${between} includes between them, ${upward} upward (allowed)")
if(NOT failures STREQUAL "")
  message(FATAL_ERROR "Include order broken (folders bottom to top in ${LAYERS}):\n${failures}")
endif()
