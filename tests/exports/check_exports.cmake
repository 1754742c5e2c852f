cmake_minimum_required(VERSION 3.25)
# Compares the defined dynamic symbols of LIBRARY with the names of EXPORT_LIST and fails
# on any name that is missing or extra. With VERSION_NODE given, every export must also be
# bound (as its default version) to that version node.
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/ExportListReader.cmake")

execute_process(COMMAND "${NM}" -D --defined-only "${LIBRARY}"
  OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()

string(REPLACE "\n" ";" lines "${symbols}")
set(actual "")
set(unversioned "")
foreach(line IN LISTS lines)
  # "address type name[@version]"; version nodes appear as absolute (A) symbols.
  if(line MATCHES "^[0-9a-fA-F]* ([A-Za-z]) ([^@ ]+)(@*)([^ ]*)")
    if(NOT CMAKE_MATCH_1 STREQUAL "A")
      list(APPEND actual "${CMAKE_MATCH_2}")
      if(DEFINED VERSION_NODE AND NOT (CMAKE_MATCH_3 STREQUAL "@@" AND CMAKE_MATCH_4 STREQUAL VERSION_NODE))
        list(APPEND unversioned "${CMAKE_MATCH_2}")
      endif()
    endif()
  endif()
endforeach()

kavrel_expect_export_list("${EXPORT_LIST}" "${actual}" "dynamic symbol table of ${LIBRARY}")
if(unversioned)
  message(FATAL_ERROR "exports not bound to version node ${VERSION_NODE}: ${unversioned}")
endif()
