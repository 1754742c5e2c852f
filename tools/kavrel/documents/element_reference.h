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

// The JSON catalog, version 1. Its field names are a contract with the other consumers: add
// fields, never rename or remove one.
//   format "kavrel-elements", version 1, image_size 32768,
//   families: in dump order, each
//     key (as in paths and documents), description, slots (0: one record without an index),
//     record_size (bytes of a slot and of the working record),
//     areas: [{image_offset, slots}] in slot order (the ID book has two),
//     shape: "record" (named elements), "list" (numbered 32-bit entries "0", "1", ...) or
//            "text" (the whole slot is one text),
//     elements: [{name, kind ("unsigned", "signed", "text", "byte"), byte (record offset of
//       the word, text or byte), bit (first bit in the little-endian word; 0 otherwise),
//       bits (width; 8 per byte for texts and bytes), width (bytes one get delivers and one
//       set reads), secret (masked in dumps unless --show-secrets)}],
//     exports: the names of the exports that reach the family: read, write (a slot's
//       transfer, taking the slot's index, or nothing for a single record; absent for a
//       family edited in place), get, set (an element: by name for a record, the whole
//       text for a text, by entry number for a list; in place, by slot and entry number);
//   ale: capacity, items: [{key (the document member), group, item, class_code,
//     format_code, data_length (the data-length query), max_data_length (the most an
//     extraction stores), rule ("fixed"; "message": appends write data byte 1 + 2 bytes),
//     append, extract (export names)}],
//     settings_groups: [{key, group, class_code, block_length, append, settings: [{name,
//       group, item, offset (in the block), length, extract}]}].
Json ElementCatalog();

// The table for people, of one family (nullptr: every family, then the ALE items).
std::string ElementTable(const Family* family);
// The table of the ALE map's items and settings.
std::string AleItemTable();

// The Markdown page for host authors.
std::string ElementReferencePage();

}  // namespace kavrel::tool
