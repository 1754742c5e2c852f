// The built shared library opened as a host opens it (dlopen), and its exports resolved by
// name (dlsym): calls through these pointers cross into the library as a host's calls do.
// The library opened here keeps state of its own, apart from the objects that the benchmark
// binary links.
#pragma once

#include <string_view>

namespace kavrel::bench {

// The export of the shared library named `name`; exits with a message when the library or
// the name cannot be found.
void* SharedLibraryExport(std::string_view name);

template <class Function>
Function* SharedLibraryFunction(std::string_view name) {
  return reinterpret_cast<Function*>(SharedLibraryExport(name));
}

}  // namespace kavrel::bench
