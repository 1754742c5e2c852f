cmake_minimum_required(VERSION 3.25)
# Reads the import table of the DLL (objdump -p) and fails on any imported DLL but
# KERNEL32.dll and msvcrt.dll, the two that every Windows has in its system folder: msvcrt.dll
# is Windows' own C runtime, which MinGW-w64 programs call for the C library, while GCC's
# support library and the C++ standard library are linked into the DLL. A DLL that imports
# nothing else loads on a machine that has nothing but Windows.
set(allowed_dlls kernel32.dll msvcrt.dll)

execute_process(COMMAND "${OBJDUMP}" -p "${DLL}" OUTPUT_VARIABLE dump RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} -p failed on ${DLL}")
endif()

string(REGEX MATCHALL "DLL Name: [^\n]+" entries "${dump}")
set(imports "")
set(foreign "")
foreach(entry IN LISTS entries)
  string(REGEX REPLACE "^DLL Name: " "" name "${entry}")
  string(STRIP "${name}" name)
  list(APPEND imports "${name}")
  string(TOLOWER "${name}" lower)
  if(NOT lower IN_LIST allowed_dlls)
    list(APPEND foreign "${name}")
  endif()
endforeach()

if(NOT imports)
  message(FATAL_ERROR "cannot read the import table of ${DLL}")
endif()
if(foreign)
  message(FATAL_ERROR "${DLL} imports ${foreign}; it may import only ${allowed_dlls}")
endif()
message(STATUS "${DLL} imports only ${imports}")
