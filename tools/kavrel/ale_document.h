// The ALE map as a JSON document, through the exports: a dump loads the map and extracts
// every table element and message by index (0 to 255) and every setting of the three
// groups; a build clears the map and appends what the document holds.
//
//   {"AddressTableElement": {"3": "<hex of data bytes 1 to 46>"}, ...,
//    "TxOrderwireMessageElement": {"0": "HELLO"},
//    "SystemSettings": {"ScanRate": 3, "ActivityTimeout": "0A00", ...}, ...}
//
// Table elements are keyed by their index (data byte 0), their other data bytes written in
// hexadecimal; a message is its text, one character per byte. A setting of one byte is a
// number, a longer one its bytes in hexadecimal in stored order. A build appends in one fixed
// order (the tables, the messages, then the settings groups, each table by ascending index),
// so a map built here and dumped builds again to the same bytes.
#pragma once

#include <string>

#include "element_values.h"
#include "files.h"

namespace kavrel::tool {

std::string AleDocumentHelp();

// The map file (at most the map's capacity) as a document.
Json DumpAleMap(const std::string& path);

// The map that the document describes; `source` names it in messages.
Bytes BuildAleMap(const Json& document, const std::string& source);

}  // namespace kavrel::tool
