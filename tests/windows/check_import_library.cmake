cmake_minimum_required(VERSION 3.25)
# Reads the import symbols (__imp_NAME) of an import library with the target's nm and fails
# unless they name exactly the functions of EXPORT_LIST, so that a host linking the library
# finds every function and no other. DECORATION is what the C compiler puts before a C name:
# "_" for 32-bit Windows, nothing for 64-bit.
#
#   cmake -DLIBRARY=KavrelDLL.lib -DNM=x86_64-w64-mingw32-nm -DEXPORT_LIST=exports.txt
#         -DDECORATION= -P check_import_library.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/ExportListReader.cmake")

execute_process(COMMAND "${NM}" "${LIBRARY}" OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} failed on ${LIBRARY}")
endif()
string(REGEX MATCHALL "__imp_${DECORATION}[A-Za-z0-9_]+" imports "${symbols}")
set(names "")
string(LENGTH "__imp_${DECORATION}" prefix)
foreach(symbol IN LISTS imports)
  string(SUBSTRING "${symbol}" ${prefix} -1 name)
  list(APPEND names "${name}")
endforeach()
kavrel_expect_export_list("${EXPORT_LIST}" "${names}" "import symbols of ${LIBRARY}")
