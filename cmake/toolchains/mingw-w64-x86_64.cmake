# Cross-builds the library as a 64-bit Windows DLL with Debian's MinGW-w64 toolchain
# (package g++-mingw-w64-x86-64). The win32 thread variant of the compilers is used: the
# library starts no threads, and this variant links no threading runtime at all, so the
# static link below leaves the DLL importing only DLLs that Windows ships.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KAVREL_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KAVREL_MINGW_TRIPLET}-gcc-win32)
set(CMAKE_CXX_COMPILER ${KAVREL_MINGW_TRIPLET}-g++-win32)
set(CMAKE_RC_COMPILER ${KAVREL_MINGW_TRIPLET}-windres)
set(CMAKE_OBJDUMP ${KAVREL_MINGW_TRIPLET}-objdump CACHE FILEPATH "objdump of the target")

set(CMAKE_FIND_ROOT_PATH /usr/${KAVREL_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C and C++ runtimes go into the DLL and the test program themselves.
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc")

# Test programs run under Wine on the build machine. Debian keeps the 64-bit loader off
# PATH, in /usr/lib/wine.
find_program(KAVREL_WINE64 NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(KAVREL_WINE64)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${KAVREL_WINE64}")
endif()
