/*
 * Looks up exports by name through one library handle, which the first lookup opens and later
 * lookups reuse.
 */
#include "shared_library.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace kavrel::bench {
namespace {

void* Opened() {
  // The initializer of a local static runs once, even when first calls race, and nothing here
  // closes the handle.
  static void* const library = [] {
    void* handle = dlopen(KAVREL_SHARED_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
      std::fprintf(stderr, "bench: cannot open %s: %s\n", KAVREL_SHARED_LIBRARY, dlerror());
      std::exit(1);
    }
    return handle;
  }();
  return library;
}

}  // namespace

void* SharedLibraryExport(std::string_view name) {
  // dlsym needs a zero-terminated name, which a string_view does not guarantee.
  const std::string symbol(name);
  void* address = dlsym(Opened(), symbol.c_str());
  if (address == nullptr) {
    std::fprintf(stderr, "bench: %s exports no %s\n", KAVREL_SHARED_LIBRARY, symbol.c_str());
    std::exit(1);
  }
  return address;
}

}  // namespace kavrel::bench
