cmake_minimum_required(VERSION 3.25)
# Builds the consumer program SOURCE the way a host's makefile would, with the compiler
# C_COMPILER and the flags that `pkg-config --cflags --libs KavrelDLL` gives for the install
# tree STAGE, and runs it. The package must resolve to STAGE although it was configured for
# another prefix: its paths are relative to the .pc file. LIBDIR is the library directory
# relative to the prefix; EXTRA_FLAGS (a command line) go to the compiler as well.

set(ENV{PKG_CONFIG_PATH} "${STAGE}/${LIBDIR}/pkgconfig")
set(ENV{PKG_CONFIG_LIBDIR} "${STAGE}/${LIBDIR}/pkgconfig")

execute_process(COMMAND "${PKG_CONFIG}" --cflags --libs KavrelDLL
  OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "pkg-config does not find KavrelDLL in ${STAGE}/${LIBDIR}/pkgconfig")
endif()
message(STATUS "pkg-config --cflags --libs KavrelDLL: ${flags}")

execute_process(COMMAND "${PKG_CONFIG}" --variable=prefix KavrelDLL
  OUTPUT_VARIABLE prefix OUTPUT_STRIP_TRAILING_WHITESPACE)
file(REAL_PATH "${prefix}" prefix)
file(REAL_PATH "${STAGE}" stage)
if(NOT prefix STREQUAL stage)
  message(FATAL_ERROR "KavrelDLL.pc gives the prefix ${prefix}, not the install tree ${stage}")
endif()

get_filename_component(output_dir "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${output_dir}")
separate_arguments(flags UNIX_COMMAND "${flags}")
separate_arguments(extra UNIX_COMMAND "${EXTRA_FLAGS}")
execute_process(COMMAND "${C_COMPILER}" -std=c99 -Wall -Wextra -Wpedantic -Werror ${extra}
                        "${SOURCE}" -o "${OUTPUT}" ${flags}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the consumer does not compile and link with the pkg-config flags")
endif()

set(ENV{LD_LIBRARY_PATH} "${STAGE}/${LIBDIR}")
execute_process(COMMAND "${OUTPUT}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the consumer built with the pkg-config flags failed (${status})")
endif()
