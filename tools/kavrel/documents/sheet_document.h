// The E2 image as sheets: one sheet per family, as CSV (one slotted family) or as a
// workbook (every family). The header row's first cell is the family's key, its other cells
// element names; each further row is one slot, its first cell the slot's index (0 for a
// single record, which has one row).
//
//   channels,ChannelNumber,RXFrequency,TXFrequency,...,ChannelLabel
//   0,1,14250000,14250000,...,"Harbour"
//
// Numbers are decimal; a text is its characters, one byte each, a control byte as _xHHHH_
// (text_codec.h). A dump writes every text in quotes (a workbook: as a
// text cell of a text column) and leaves secrets out unless asked. An applied sheet may hold
// any subset of the columns and rows: an empty number cell leaves the element as it is,
// an empty text cell is the empty text, as a dump writes it.
#pragma once

#include <string>
#include <vector>

#include "documents/sheet_cells.h"
#include "formats/sheet_output.h"
#include "formats/table.h"
#include "formats/table_bound.h"
#include "values/families.h"

namespace kavrel::tool {

// The family's sheet. Secret elements are left out unless `showSecrets`.
OutputSheet FamilySheet(const Family& family, bool showSecrets);

// The sheet of every family, in the catalog's order; `secretsLeftOut` gets the number of
// secret columns left out.
std::vector<OutputSheet> ImageSheets(bool showSecrets, std::size_t* secretsLeftOut);

// A slotted family as CSV.
std::string DumpCsv(const Family& family);

// True when the document is CSV rather than JSON (its first visible character is neither
// "{" nor "[").
bool LooksLikeCsv(const std::string& document);

// The family that the table's header names; a Failure naming the header's first cell.
const Family& TableFamily(const Table& table);

// The rows a table of the family that `first` names may hold after its header: one a slot
// (a table_bound.h limit for the readers).
RowLimit FamilyRows(const std::string& first);

// Applies one table (a CSV document or a workbook's sheet); its source names it in messages.
// Every bad cell is named (bad_cells.h) and then nothing is applied.
void ApplyTable(const Table& table, const SheetRules& rules);

// Applies a CSV document; `source` names it in messages.
void ApplyCsv(const std::string& document, const SheetRules& rules, const std::string& source);

}  // namespace kavrel::tool
