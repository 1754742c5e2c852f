# Warnings of every build, and errors only where we ask for them: KAVREL_WERROR turns every
# warning into an error. It is off for a consumer's plain configure, so that a compiler newer
# than ours cannot break a packager's build with a warning we have not seen; every script of
# ours and CI turn it on. The library itself is held to a stricter set than the tests, whose
# framework macros trip the conversion warnings.
option(KAVREL_WERROR "Treat compiler warnings as errors (our scripts and CI turn it on)" OFF)

add_library(kavrel_warnings INTERFACE)
target_compile_options(kavrel_warnings INTERFACE
  $<$<COMPILE_LANG_AND_ID:CXX,GNU,Clang>:-Wall -Wextra -Wpedantic -Wshadow>
  $<$<COMPILE_LANG_AND_ID:C,GNU,Clang>:-Wall -Wextra -Wpedantic -Wshadow>)
if(KAVREL_WERROR)
  target_compile_options(kavrel_warnings INTERFACE $<$<COMPILE_LANG_AND_ID:CXX,GNU,Clang>:-Werror>
    $<$<COMPILE_LANG_AND_ID:C,GNU,Clang>:-Werror>)
endif()

add_library(kavrel_strict_warnings INTERFACE)
target_link_libraries(kavrel_strict_warnings INTERFACE kavrel_warnings)
target_compile_options(kavrel_strict_warnings INTERFACE
  $<$<COMPILE_LANG_AND_ID:CXX,GNU,Clang>:-Wconversion -Wsign-conversion -Wold-style-cast
    -Wcast-align -Wnon-virtual-dtor -Wnull-dereference -Wdouble-promotion>)
