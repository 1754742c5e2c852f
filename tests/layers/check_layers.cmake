cmake_minimum_required(VERSION 3.25)
# Fails when a file of a layer includes a header of a layer that it may not use. RULES names
# a file that sets `layers` (folders under SOURCE_DIR; "main" stands for the files directly
# in SOURCE_DIR) and, for each layer, `allowed_<layer>`: the folders whose headers it may
# include, and the headers without a folder it may include (KavrelDLL.h).
# Run as: cmake -DSOURCE_DIR=<folder> -DRULES=<rules.cmake> -P check_layers.cmake
include("${RULES}")

set(violations "")
foreach(layer IN LISTS layers)
  if(layer STREQUAL "main")
    file(GLOB files "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
  else()
    file(GLOB_RECURSE files "${SOURCE_DIR}/${layer}/*.h" "${SOURCE_DIR}/${layer}/*.cpp")
  endif()
  if(NOT files)
    message(FATAL_ERROR "check_layers: no sources of ${layer} under ${SOURCE_DIR}")
  endif()
  foreach(file IN LISTS files)
    file(STRINGS "${file}" includes REGEX "^#include \"[^\"]+\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
      if(header MATCHES "/")
        string(REGEX REPLACE "/.*" "" used "${header}")
      else()
        set(used "${header}")
      endif()
      if(NOT used IN_LIST allowed_${layer})
        list(APPEND violations "${file}: ${header}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations)
  list(JOIN violations "\n  " text)
  message(FATAL_ERROR "check_layers: includes of layers that may not be used:\n  ${text}")
endif()
message(STATUS "check_layers: every include of ${SOURCE_DIR} keeps to the layers")
