# KAVREL_SANITIZE builds the library, the tests and the examples with ASan and UBSan, and
# makes every UBSan report fatal so that a finding fails the test that caused it.
if(KAVREL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
