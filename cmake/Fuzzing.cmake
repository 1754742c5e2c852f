# KAVREL_FUZZ builds the libFuzzer targets under fuzz/ (clang only). The library's objects
# are compiled with coverage instrumentation for the fuzzer and with AddressSanitizer and
# UndefinedBehaviorSanitizer, every report fatal; the targets link them directly.
# The shared library cannot be linked with the fuzzer's instrumentation (its link refuses the
# sanitizer runtime's symbols), so a fuzzing build makes the fuzz targets and nothing that
# loads or links the library: the tests, examples, tools and benchmarks are off by default
# there, and a configure that turns one on is refused.
if(KAVREL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "KAVREL_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang")
  endif()
  set(kavrel_not_with_fuzz "")
  foreach(option IN ITEMS KAVREL_BUILD_TESTS KAVREL_BUILD_EXAMPLES KAVREL_BUILD_TOOLS KAVREL_BUILD_BENCHMARKS
                          KAVREL_BUILD_WINDOWS_TESTS KAVREL_SANITIZE)
    if(${option})
      list(APPEND kavrel_not_with_fuzz "-D${option}=OFF")
    endif()
  endforeach()
  if(kavrel_not_with_fuzz)
    list(JOIN kavrel_not_with_fuzz " " kavrel_not_with_fuzz)
    message(FATAL_ERROR "KAVREL_FUZZ builds the fuzz targets only (they carry their own sanitizers); "
                        "configure with ${kavrel_not_with_fuzz}, or in a build directory of its own")
  endif()
  add_compile_options(
    $<$<COMPILE_LANG_AND_ID:CXX,Clang>:-fsanitize=fuzzer-no-link,address,undefined>
    $<$<COMPILE_LANG_AND_ID:CXX,Clang>:-fno-sanitize-recover=all>
    $<$<COMPILE_LANG_AND_ID:CXX,Clang>:-fno-omit-frame-pointer>)
  add_link_options($<$<LINK_LANG_AND_ID:CXX,Clang>:-fsanitize=address,undefined>)
endif()
