# Warnings are errors in every build. The library itself is held to a stricter set than
# the tests, whose framework macros trip the conversion warnings.
add_library(kavrel_warnings INTERFACE)
target_compile_options(kavrel_warnings INTERFACE
  $<$<COMPILE_LANG_AND_ID:CXX,GNU,Clang>:-Wall -Wextra -Wpedantic -Werror -Wshadow>
  $<$<COMPILE_LANG_AND_ID:C,GNU,Clang>:-Wall -Wextra -Wpedantic -Werror -Wshadow>)

add_library(kavrel_strict_warnings INTERFACE)
target_link_libraries(kavrel_strict_warnings INTERFACE kavrel_warnings)
target_compile_options(kavrel_strict_warnings INTERFACE
  $<$<COMPILE_LANG_AND_ID:CXX,GNU,Clang>:-Wconversion -Wsign-conversion -Wold-style-cast
    -Wcast-align -Wnon-virtual-dtor -Wnull-dereference -Wdouble-promotion>)
