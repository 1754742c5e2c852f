cmake_minimum_required(VERSION 3.25)
# Installs the build tree BUILD_DIR (configuration CONFIG) into the empty directory STAGE and
# checks the installed tree: the header as shipped, the versioned library file with its
# soname links, the soname itself, the CMake and pkg-config package files, and that each of
# them, the header's version macros and `kavrel --version` carry the project's VERSION.
# LIBDIR and INCLUDEDIR are the install directories relative to the prefix; C_COMPILER
# preprocesses the header and PKG_CONFIG reads the .pc file.

file(REMOVE_RECURSE "${STAGE}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${STAGE}" --config "${CONFIG}"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()

set(problems "")
set(lib "${STAGE}/${LIBDIR}")
string(REGEX MATCH "^[0-9]+" major "${VERSION}")
set(library_file "libKavrelDLL.so.${VERSION}")
set(soname_file "libKavrelDLL.so.${major}")

execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${HEADER}" "${STAGE}/${INCLUDEDIR}/KavrelDLL.h"
  RESULT_VARIABLE header_differs)
if(NOT header_differs EQUAL 0)
  string(APPEND problems "\n  ${INCLUDEDIR}/KavrelDLL.h is not the public header")
endif()

if(NOT EXISTS "${lib}/${library_file}" OR IS_SYMLINK "${lib}/${library_file}")
  string(APPEND problems "\n  ${LIBDIR}/${library_file} is not a file")
endif()
foreach(link_and_target IN ITEMS "${soname_file}=${library_file}" "libKavrelDLL.so=${soname_file}")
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

execute_process(COMMAND "${OBJDUMP}" -p "${lib}/${library_file}" OUTPUT_VARIABLE dynamic RESULT_VARIABLE status)
set(soname "")
if(status EQUAL 0 AND dynamic MATCHES "SONAME +([^\n ]+)")
  set(soname "${CMAKE_MATCH_1}")
endif()
if(NOT soname STREQUAL soname_file)
  string(APPEND problems "\n  the soname is '${soname}', not ${soname_file}")
endif()

foreach(file IN ITEMS cmake/KavrelDLL/KavrelDLLConfig.cmake cmake/KavrelDLL/KavrelDLLConfigVersion.cmake
                      cmake/KavrelDLL/KavrelDLLTargets.cmake pkgconfig/KavrelDLL.pc)
  if(NOT EXISTS "${lib}/${file}")
    string(APPEND problems "\n  ${LIBDIR}/${file} is missing")
  endif()
endforeach()

# The version as each installed part states it, read the way its users read it.
include("${lib}/cmake/KavrelDLL/KavrelDLLConfigVersion.cmake")
set(versions "CMake package=${PACKAGE_VERSION}")

set(ENV{PKG_CONFIG_LIBDIR} "${lib}/pkgconfig")
execute_process(COMMAND "${PKG_CONFIG}" --modversion KavrelDLL OUTPUT_VARIABLE version OUTPUT_STRIP_TRAILING_WHITESPACE)
list(APPEND versions "pkg-config file=${version}")

execute_process(COMMAND "${C_COMPILER}" -E -dM -x c "${STAGE}/${INCLUDEDIR}/KavrelDLL.h" OUTPUT_VARIABLE macros)
set(version "")
foreach(part IN ITEMS MAJOR MINOR PATCH)
  string(REGEX MATCH "#define KAVREL_VERSION_${part} ([^\n]*)" ignored "${macros}")
  list(APPEND version "${CMAKE_MATCH_1}")
endforeach()
list(JOIN version "." version)
list(APPEND versions "header macros=${version}")

if(WITH_KAVREL)
  # No library path: the installed kavrel must find the library of its own tree.
  execute_process(COMMAND "${STAGE}/bin/kavrel" --version OUTPUT_VARIABLE version OUTPUT_STRIP_TRAILING_WHITESPACE)
  list(APPEND versions "kavrel --version=${version}")
endif()

foreach(entry IN LISTS versions)
  string(REGEX REPLACE "=.*" "" what "${entry}")
  string(REGEX REPLACE "^[^=]*=(kavrel )?" "" version "${entry}")
  if(NOT version STREQUAL VERSION)
    string(APPEND problems "\n  ${what}: version '${version}', not ${VERSION}")
  endif()
endforeach()

if(problems)
  message(FATAL_ERROR "the installed tree in ${STAGE} is wrong:${problems}")
endif()
message(STATUS "installed into ${STAGE}: header, ${library_file} with soname ${soname_file} and its links, package files, kavrel, all of version ${VERSION}")
