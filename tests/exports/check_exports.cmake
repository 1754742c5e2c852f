cmake_minimum_required(VERSION 3.25)
# Compares the defined dynamic symbols of LIBRARY with the names of EXPORT_LIST and fails
# on any name that is missing or extra.
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/ExportListReader.cmake")

execute_process(COMMAND "${NM}" -D --defined-only "${LIBRARY}"
  OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()

string(REPLACE "\n" ";" lines "${symbols}")
set(actual "")
foreach(line IN LISTS lines)
  # "address type name[@version]"; version nodes appear as absolute (A) symbols.
  if(line MATCHES "^[0-9a-fA-F]* ([A-Za-z]) ([^@ ]+)")
    if(NOT CMAKE_MATCH_1 STREQUAL "A")
      list(APPEND actual "${CMAKE_MATCH_2}")
    endif()
  endif()
endforeach()

kavrel_expect_export_list("${EXPORT_LIST}" "${actual}" "dynamic symbol table of ${LIBRARY}")
