# KAVREL_FUZZ builds the libFuzzer targets under fuzz/ (clang only). The library's objects
# are compiled with coverage instrumentation for the fuzzer and with AddressSanitizer and
# UndefinedBehaviorSanitizer, every report fatal; the targets link them directly.
option(KAVREL_FUZZ "Build the libFuzzer targets (needs clang)" OFF)
if(KAVREL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "KAVREL_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  add_compile_options(
    $<$<COMPILE_LANG_AND_ID:CXX,Clang>:-fsanitize=fuzzer-no-link,address,undefined>
    $<$<COMPILE_LANG_AND_ID:CXX,Clang>:-fno-sanitize-recover=all>
    $<$<COMPILE_LANG_AND_ID:CXX,Clang>:-fno-omit-frame-pointer>)
  add_link_options($<$<LINK_LANG_AND_ID:CXX,Clang>:-fsanitize=address,undefined>)
endif()
