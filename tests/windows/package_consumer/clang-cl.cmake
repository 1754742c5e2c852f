# Microsoft's toolchain as LLVM provides it on Linux: clang-cl and lld-link, for the word
# size KAVREL_CONSUMER_TARGET names (x86_64-pc-windows-msvc or i686-pc-windows-msvc). There
# is no Windows SDK or C runtime here, so the consumer is built freestanding, with no
# default libraries, and CMake's check that a program links is skipped.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER clang-cl-14)
set(CMAKE_C_COMPILER_TARGET ${KAVREL_CONSUMER_TARGET})
set(CMAKE_LINKER lld-link)
set(CMAKE_MT llvm-mt)
set(CMAKE_RC_COMPILER llvm-rc)
set(CMAKE_C_COMPILER_WORKS ON)
set(CMAKE_C_FLAGS_INIT "/clang:-ffreestanding /GS-")
set(CMAKE_EXE_LINKER_FLAGS_INIT "/nodefaultlib /entry:main /subsystem:console")
if(KAVREL_CONSUMER_TARGET MATCHES "^i686")
  # Every object of a 32-bit program must declare its exception handlers: the import
  # library for Microsoft's linker passes, MinGW-w64's would not.
  string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " /safeseh")
endif()
set(CMAKE_C_STANDARD_LIBRARIES "" CACHE STRING "no Windows SDK libraries here")
set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KAVREL_CONSUMER_TARGET)
