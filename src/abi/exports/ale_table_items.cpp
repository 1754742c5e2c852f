// Exports: ALE table elements and transmit orderwire messages.
#include "KavrelDLL.h"
#include "ale/ale_items.h"

namespace ale = kavrel::ale;
namespace items = kavrel::ale::table_items;

// One line per export, kept as a table.
// clang-format off
int32_t AppendAddressTableElement(const void* data) { return ale::AppendTableItem<items::kAddressTable>(data); }
// The item is a template argument on the append side, so each export is bound to one table at
// compile time. No index is taken; only the extract side picks an element by number.
int32_t AppendNetworkTableElement(const void* data) { return ale::AppendTableItem<items::kNetworkTable>(data); }
int32_t AppendPresetEntryElement(const void* data) { return ale::AppendTableItem<items::kPresetEntry>(data); }
int32_t AppendScanListElement(const void* data) { return ale::AppendTableItem<items::kScanList>(data); }
// Orderwire messages go through the same template as the tables, with their own item to describe
// them.
int32_t AppendTxOrderwireMessageElement(const void* data) { return ale::AppendTableItem<items::kTxOrderwireMessage>(data); }

// The item is an ordinary argument here, followed by the element's index. The buffer comes without
// a size, and ConstADDRESSTABLE_DATALENGTH reports the dataLength of this same item.
int32_t ExtractAddressTableElement(int32_t index, void* buffer) { return ale::ExtractTableItem(items::kAddressTable, index, buffer); }
int32_t ExtractNetworkTableElement(int32_t index, void* buffer) { return ale::ExtractTableItem(items::kNetworkTable, index, buffer); }
int32_t ExtractPresetEntryElement(int32_t index, void* buffer) { return ale::ExtractTableItem(items::kPresetEntry, index, buffer); }
int32_t ExtractScanListElement(int32_t index, void* buffer) { return ale::ExtractTableItem(items::kScanList, index, buffer); }
int32_t ExtractTxOrderwireMessageElement(int32_t index, void* buffer) { return ale::ExtractTableItem(items::kTxOrderwireMessage, index, buffer); }
// clang-format on
