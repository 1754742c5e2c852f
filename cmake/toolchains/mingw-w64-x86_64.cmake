# Cross-builds the library as a 64-bit Windows DLL with Debian's MinGW-w64 toolchain
# (package g++-mingw-w64-x86-64-win32); tests run under the 64-bit Wine loader (wine64).
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(KAVREL_MINGW_TRIPLET x86_64-w64-mingw32)
set(KAVREL_WINE_NAMES wine64)
include("${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake")
