cmake_minimum_required(VERSION 3.25)
# Reads the export table of the DLL (objdump -p) and fails unless it is named KavrelDLL.dll
# and exports by name exactly the names of EXPORT_LIST, with no export reachable only by
# ordinal.
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/ExportListReader.cmake")

execute_process(COMMAND "${OBJDUMP}" -p "${DLL}" OUTPUT_VARIABLE dump RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} -p failed on ${DLL}")
endif()

if(NOT dump MATCHES "The Export Tables")
  message(FATAL_ERROR "${DLL} has no export table")
endif()
if(NOT dump MATCHES "\nName[ \t]+[0-9a-fA-F]+ KavrelDLL\\.dll\n")
  message(FATAL_ERROR "the export table of ${DLL} does not name the DLL KavrelDLL.dll")
endif()
if(NOT dump MATCHES "Number in:\n[ \t]*Export Address Table[ \t]+([0-9a-fA-F]+)")
  message(FATAL_ERROR "cannot read the number of exports of ${DLL}")
endif()
math(EXPR address_count "0x${CMAKE_MATCH_1}")

# The name pointer table: "[Ordinal/Name Pointer] Table" then one "\t[   n] name" line per
# exported name, up to the next blank line.
string(FIND "${dump}" "[Ordinal/Name Pointer] Table\n" start)
if(start EQUAL -1)
  message(FATAL_ERROR "${DLL} has no table of exported names")
endif()
string(SUBSTRING "${dump}" ${start} -1 table)
string(FIND "${table}" "\n\n" end)
string(SUBSTRING "${table}" 0 ${end} table)
string(REPLACE "\n" ";" lines "${table}")
set(actual "")
foreach(line IN LISTS lines)
  if(line MATCHES "^[ \t]*\\[[ 0-9]+\\] (.+)$")
    list(APPEND actual "${CMAKE_MATCH_1}")
  endif()
endforeach()

list(LENGTH actual name_count)
if(NOT name_count EQUAL address_count)
  message(FATAL_ERROR "${DLL} exports ${address_count} functions but names only ${name_count}")
endif()
kavrel_expect_export_list("${EXPORT_LIST}" "${actual}" "export table of ${DLL}")
