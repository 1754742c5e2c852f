cmake_minimum_required(VERSION 3.25)
# Writes the Delphi declarations that the comment of KavrelDLL.h shows a host (the lines from
# "Delphi" to the next language) to OUTPUT as a Pascal include file, each line as the header
# has it without the comment's margin. The one change is the library's file name: LIBRARY
# in place of 'KavrelDLL.dll', since a Linux host links the library by the name KavrelDLL.
#
#   cmake -DHEADER=KavrelDLL.h -DLIBRARY=KavrelDLL -DOUTPUT=declarations.inc -P this file
file(STRINGS "${HEADER}" lines)
set(declarations "")
set(inside FALSE)
foreach(line IN LISTS lines)
  if(line MATCHES "^ \\*   Delphi  +(.*)$")
    set(inside TRUE)
    set(line "${CMAKE_MATCH_1}")
  elseif(inside AND line MATCHES "^ \\*   [^ ]")
    break()
  elseif(inside)
    string(REGEX REPLACE "^ \\* +" "" line "${line}")
  else()
    continue()
  endif()
  string(APPEND declarations "${line}\n")
endforeach()
if(NOT declarations MATCHES "'KavrelDLL\\.dll'")
  message(FATAL_ERROR "${HEADER} shows no Delphi declarations of KavrelDLL.dll")
endif()
string(REPLACE "'KavrelDLL.dll'" "'${LIBRARY}'" declarations "${declarations}")
file(CONFIGURE OUTPUT "${OUTPUT}" CONTENT "{ Made by the build from the Delphi declarations of KavrelDLL.h. }\n${declarations}" @ONLY)
