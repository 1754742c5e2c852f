# KAVREL_SANITIZE builds the library, the tests and the examples with ASan and UBSan, and
# makes every UBSan report fatal so that a finding fails the test that caused it.
# KAVREL_SANITIZE_FLAGS holds the flags for programs built outside this project (the
# consumer test), which must carry the same runtime as the library they load.
set(KAVREL_SANITIZE_FLAGS "")
if(KAVREL_SANITIZE)
  set(KAVREL_SANITIZE_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${KAVREL_SANITIZE_FLAGS})
  add_link_options(-fsanitize=address,undefined)
endif()
