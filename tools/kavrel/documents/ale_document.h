// The ALE map as a JSON document, through the exports. A dump lists the map in order, one
// entry per record, and keeps every byte that no record an append writes stands for as raw
// bytes with the reason (ale_records.h), so that a build of any dump gives back the same
// bytes, for maps kavrel wrote and for damaged ones:
//
//   {"Records": [
//     {"ScanListElement": {"7": "<hex of data bytes 1 to 28>"}},
//     {"TxOrderwireMessageElement": {"0": "HELLO"}},
//     {"SystemSettings": {"ScanRate": 3, "ActivityTimeout": "0A00", ...}},
//     {"Raw": "\u00ff000400090402...\u0000", "Reason": "duplicate key: ..."}]}
//
// Table elements are keyed by their index (data byte 0), their other data bytes written in
// hexadecimal; a message is its text, one character per byte. A setting of one byte is a
// number, a longer one its bytes in hexadecimal in stored order; a group is appended whole.
// Raw bytes are a text of one character per byte (U+0000 to U+00FF); a build copies them
// into the map where they stand.
//
// A document written by hand may instead give the members at the top, each an object of
// any number of elements (or one group), without Records: a build then appends them in one
// fixed order (the tables, the messages, then the settings groups, each table by ascending
// index).
#pragma once

#include <string>

#include "input/input_files.h"
#include "values/element_values.h"

namespace kavrel::tool {

std::string AleDocumentHelp();

// The map file (at most the map's capacity) as a document. A non-empty file that holds no
// record of a known item (an E2 image, say) is refused unless `force` says it is meant.
Json DumpAleMap(const std::string& path, bool force);
// The same for the bytes of a map (at most its capacity); `name` names it in messages.
Json DumpAleBytes(const Bytes& map, const std::string& name, bool force);

// Checks one value as a member takes it (the element of index `key` of a table or the
// messages, or the setting named `key` of a group); a Failure naming `place` when it is not
// one the member takes.
void CheckAleValue(const std::string& member, const std::string& key, const Json& value, const std::string& place);

// How many entries of a dump are raw bytes.
std::size_t RawEntries(const Json& document);

// The map that the document describes; `source` names it in messages.
Bytes BuildAleMap(const Json& document, const std::string& source);

}  // namespace kavrel::tool
