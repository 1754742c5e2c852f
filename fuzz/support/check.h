// A finding: a property that the library must keep was broken. The message names the
// operation and what differed; abort() makes libFuzzer keep the input as a crash artifact.
#pragma once

#include <cstdio>
#include <cstdlib>

#define KAVREL_FUZZ_CHECK(condition, ...)                            \
  do {                                                               \
    if (!(condition)) {                                              \
      std::fprintf(stderr, "finding (%s:%d): ", __FILE__, __LINE__); \
      std::fprintf(stderr, __VA_ARGS__);                             \
      std::fprintf(stderr, "\n");                                    \
      std::abort();                                                  \
    }                                                                \
  } while (false)
