# Cross-builds the library as a 32-bit Windows DLL with Debian's MinGW-w64 toolchain
# (package g++-mingw-w64-i686-win32); tests run under the 32-bit Wine loader (wine32:i386).
set(CMAKE_SYSTEM_PROCESSOR x86)
set(KAVREL_MINGW_TRIPLET i686-w64-mingw32)
set(KAVREL_WINE_NAMES wine)
include("${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake")
