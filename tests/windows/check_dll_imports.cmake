cmake_minimum_required(VERSION 3.25)
# Reads the import table of the DLL (objdump -p) and fails on any imported DLL that is not
# part of Windows itself: the C and C++ runtimes must be linked into the DLL, so that it
# loads on a machine that has nothing but Windows.
set(system_dlls kernel32.dll msvcrt.dll ntdll.dll ucrtbase.dll)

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
  # The universal C runtime is also reached through its api-ms-win-crt-* forwarders.
  if(NOT lower IN_LIST system_dlls AND NOT lower MATCHES "^api-ms-win-crt-[a-z0-9-]+\\.dll$")
    list(APPEND foreign "${name}")
  endif()
endforeach()

if(NOT imports)
  message(FATAL_ERROR "cannot read the import table of ${DLL}")
endif()
if(foreign)
  message(FATAL_ERROR "${DLL} imports DLLs that Windows does not ship: ${foreign}")
endif()
message(STATUS "${DLL} imports only ${imports}")
