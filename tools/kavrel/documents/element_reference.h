// The element reference: every element of every family of the E2 image with its place in
// the record, and the items of the ALE map, taken from the library's own layout tables
// through the catalog. Three forms of the same rows: a table for people, a JSON catalog that
// the other consumers (the Python package, the browser editor) generate their code from,
// and the Markdown page for host authors (docs/elements.md, checked by a test to be current).
#pragma once

#include <string>

#include "values/element_values.h"
#include "values/families.h"

namespace kavrel::tool {

// The key under which the reference lists the ALE map beside the families.
inline constexpr const char* kAleReferenceKey = "ale";

// The JSON catalog, version 1: a contract with the other consumers, whose fields and rule of
// change docs/element-catalog.md states (add fields, never rename or remove one).
Json ElementCatalog();

// The table for people, of one family (nullptr: every family, then the ALE items).
std::string ElementTable(const Family* family);
// The table of the ALE map's items and settings.
std::string AleItemTable();

// The Markdown page for host authors.
std::string ElementReferencePage();

}  // namespace kavrel::tool
