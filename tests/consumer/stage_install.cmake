cmake_minimum_required(VERSION 3.25)
# Installs the build tree BUILD_DIR (configuration CONFIG) into the empty directory STAGE and
# checks the installed tree: the header as shipped, the versioned library file with its
# soname links, the soname itself, and the CMake and pkg-config package files.
# LIBDIR and INCLUDEDIR are the install directories relative to the prefix.

file(REMOVE_RECURSE "${STAGE}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${STAGE}" --config "${CONFIG}"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()

set(problems "")
set(lib "${STAGE}/${LIBDIR}")

execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${HEADER}" "${STAGE}/${INCLUDEDIR}/KavrelDLL.h"
  RESULT_VARIABLE header_differs)
if(NOT header_differs EQUAL 0)
  string(APPEND problems "\n  ${INCLUDEDIR}/KavrelDLL.h is not the public header")
endif()

if(NOT EXISTS "${lib}/libKavrelDLL.so.1.0.0" OR IS_SYMLINK "${lib}/libKavrelDLL.so.1.0.0")
  string(APPEND problems "\n  ${LIBDIR}/libKavrelDLL.so.1.0.0 is not a file")
endif()
foreach(link_and_target IN ITEMS "libKavrelDLL.so.1=libKavrelDLL.so.1.0.0" "libKavrelDLL.so=libKavrelDLL.so.1")
  string(REPLACE "=" ";" pair "${link_and_target}")
  list(GET pair 0 link)
  list(GET pair 1 target)
  set(points_to "")
  if(IS_SYMLINK "${lib}/${link}")
    file(READ_SYMLINK "${lib}/${link}" points_to)
  endif()
  if(NOT points_to STREQUAL target)
    string(APPEND problems "\n  ${LIBDIR}/${link} is not a link to ${target}")
  endif()
endforeach()

execute_process(COMMAND "${OBJDUMP}" -p "${lib}/libKavrelDLL.so.1.0.0" OUTPUT_VARIABLE dynamic RESULT_VARIABLE status)
set(soname "")
if(status EQUAL 0 AND dynamic MATCHES "SONAME +([^\n ]+)")
  set(soname "${CMAKE_MATCH_1}")
endif()
if(NOT soname STREQUAL "libKavrelDLL.so.1")
  string(APPEND problems "\n  the soname is '${soname}', not libKavrelDLL.so.1")
endif()

foreach(file IN ITEMS cmake/KavrelDLL/KavrelDLLConfig.cmake cmake/KavrelDLL/KavrelDLLConfigVersion.cmake
                      cmake/KavrelDLL/KavrelDLLTargets.cmake pkgconfig/KavrelDLL.pc)
  if(NOT EXISTS "${lib}/${file}")
    string(APPEND problems "\n  ${LIBDIR}/${file} is missing")
  endif()
endforeach()

if(problems)
  message(FATAL_ERROR "the installed tree in ${STAGE} is wrong:${problems}")
endif()
message(STATUS "installed into ${STAGE}: header, libKavrelDLL.so.1.0.0 with soname libKavrelDLL.so.1 and its links, package files")
