// With KAVREL_FUZZ_TRACE set in the environment, a target prints every call it makes, so
// that the sequence that led to a finding can be read when the finding is reproduced.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace kavrel::fuzz {

inline bool TraceEnabled() {
  static const bool enabled = std::getenv("KAVREL_FUZZ_TRACE") != nullptr;
  return enabled;
}

__attribute__((format(printf, 1, 2))) inline void Trace(const char* format, ...) {
  if (!TraceEnabled()) {
    return;
  }
  std::va_list arguments;
  va_start(arguments, format);
  std::vfprintf(stderr, format, arguments);
  va_end(arguments);
  std::fputc('\n', stderr);
}

}  // namespace kavrel::fuzz
