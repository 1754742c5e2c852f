// An exported function together with the name under which the library exports it.
// KAVREL_EXPORT(_ReadChannel) makes both from the one token, so the name cannot drift from
// the function, and the function's type comes from the public header: a name the header
// lacks, or a function of the wrong signature for its place, fails the build. Consumers
// that reach the library by name (the element catalog for the Python package and the
// browser editor) take the names from here; code that calls the library takes the pointer.
#pragma once

#include <cstdint>
#include <string_view>

namespace kavrel::catalog {

template <class Function>
struct Export {
  Function* function = nullptr;
  std::string_view name;

  // Behaves as the function pointer: called, compared with nullptr, stored as one.
  constexpr operator Function*() const { return function; }
};

}  // namespace kavrel::catalog

#define KAVREL_EXPORT(function) (::kavrel::catalog::Export<decltype(function)>{&(function), #function})
