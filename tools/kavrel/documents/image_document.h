// The E2 image as a JSON document, through the exports: a dump reads every slot of every
// family and gets every element; an apply reads each slot that the document names, sets the
// elements whose value the document changes, and writes the slot back.
//
// Document shape: one member per family (catalog.h). A single record is an object of its
// elements; a slotted family is an array with one entry per slot, or an object whose keys
// are slot indexes ("7"), so that a document can name one slot alone. A list entry (a scan
// table, an exclusion zone) is an array of numbers or an object keyed by position; a
// channel label is a text. null stands for "leave as it is", which is how dumps show masked
// secrets.
//
// Bits that no element reaches keep their values through an apply, because the apply works
// on the image itself and the slot transfers carry those bits. That includes bytes after
// the first zero of a text field: a get never delivers them and a dump never shows them, so
// an apply leaves an unchanged text alone; a text set to a new value is stored as the
// library stores it, followed by zero bytes.
#pragma once

#include <string>

#include "input/input_files.h"
#include "values/element_values.h"
#include "values/families.h"

namespace kavrel::tool {

// Loads the E2 image file into the library; a Failure naming the file when it is missing or
// not exactly one image in size.
void LoadImageFile(const std::string& path);
// Loads an image of exactly the image size into the library; `source` names it in messages.
void LoadImage(const Bytes& image, const std::string& source);
// The library's E2 image.
Bytes TakeImage();

// How messages name a slot and an element: channels[7], channels[7].Mode, scantables[2][5].
std::string SlotPlace(const Family& family, int slot);
std::string ElementPlace(const Family& family, int slot, const Element& element);

// The value of one element, read through the family's slot read and element get.
Bytes GetValue(const Family& family, int slot, const Element& element);

Json DumpElement(const Family& family, int slot, const Element& element, bool showSecrets);
Json DumpSlot(const Family& family, int slot, bool showSecrets);
Json DumpFamily(const Family& family, bool showSecrets);
Json DumpImage(bool showSecrets);

// One element's new value for the set export.
struct Edit {
  const Element* element;
  Bytes value;
};

// Reads the slot, sets every edited element whose value differs, and writes the slot back.
void ApplyEdits(const Family& family, int slot, const std::vector<Edit>& edits);

// Applies a whole or partial document; `source` names the document in messages.
void ApplyDocument(const Json& document, bool truncate, const std::string& source);

}  // namespace kavrel::tool
