# What the 32-bit and the 64-bit Windows cross builds share; the toolchain file of each
# sets CMAKE_SYSTEM_PROCESSOR, KAVREL_MINGW_TRIPLET and KAVREL_WINE_NAMES, then includes
# this file. The win32 thread variant of Debian's MinGW-w64 compilers is used: the library
# starts no threads, and this variant links no threading runtime at all, so the static link
# below leaves the DLL importing only DLLs that Windows ships.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${KAVREL_MINGW_TRIPLET}-gcc-win32)
set(CMAKE_CXX_COMPILER ${KAVREL_MINGW_TRIPLET}-g++-win32)
set(CMAKE_RC_COMPILER ${KAVREL_MINGW_TRIPLET}-windres)
set(CMAKE_OBJDUMP ${KAVREL_MINGW_TRIPLET}-objdump CACHE FILEPATH "objdump of the target")

set(CMAKE_FIND_ROOT_PATH /usr/${KAVREL_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# GCC's support library and the C++ standard library go into the DLL and the test programs
# themselves; the C library is Windows' own msvcrt.dll, which every Windows has.
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc")

# Test programs run under Wine on the build machine, with the loader of the target's word
# size. Debian keeps both loaders off PATH, in /usr/lib/wine.
find_program(KAVREL_WINE NAMES ${KAVREL_WINE_NAMES} PATHS /usr/lib/wine NO_DEFAULT_PATH
             NO_CMAKE_FIND_ROOT_PATH)
if(KAVREL_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${KAVREL_WINE}")
endif()
