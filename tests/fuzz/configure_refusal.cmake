cmake_minimum_required(VERSION 3.25)
# Configures SOURCE_DIR in the empty directory BINARY_DIR with KAVREL_FUZZ and the tests on,
# with the compiler of the build under test, and expects the configure to fail with one
# message that names the options to use: the other targets off under clang, clang otherwise.

file(REMOVE_RECURSE "${BINARY_DIR}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${BINARY_DIR}" -G "${GENERATOR}"
          -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DCMAKE_C_COMPILER=${C_COMPILER}
          -DKAVREL_FUZZ=ON -DKAVREL_BUILD_TESTS=ON -DKAVREL_BUILD_TOOLS=OFF
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(REMOVE_RECURSE "${BINARY_DIR}")

if(COMPILER_ID STREQUAL "Clang")
  set(expected "configure with -DKAVREL_BUILD_TESTS=OFF,")
else()
  set(expected "configure with -DCMAKE_CXX_COMPILER=clang++")
endif()
# CMake wraps its messages; compare with the line breaks and indents taken out.
string(REGEX REPLACE "\n +" " " message "${err}")
if(status EQUAL 0)
  message(FATAL_ERROR "a fuzzing configure with the tests on was accepted")
endif()
string(FIND "${message}" "${expected}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the refusal does not say \"${expected}\":\n${err}")
endif()
