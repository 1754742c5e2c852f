// The ALE table and message items: each element of the four tables, and each transmit
// orderwire message, is one record keyed by group, item and element index (its first data
// byte). This table is the one place that names them; the appends, the extractions and
// the data-length queries all read it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kavrel::ale {

enum class DataLengthRule : std::uint8_t {
  // Appends write exactly dataLength bytes; extractions accept exactly dataLength bytes.
  kFixed,
  // Appends write data byte 1 + 2 bytes (the index, the message length, the message);
  // extractions accept a record of any length and store at most dataLength bytes of it.
  kMessage,
};

struct TableItem {
  std::string_view name;  // as in the Append and Extract exports
  std::uint16_t group;
  std::uint16_t item;
  std::uint8_t classCode;
  std::int32_t dataLength;  // bytes of one element; for a message, the host's buffer size
  DataLengthRule rule;
};

namespace table_items {

// clang-format off
//                                             name                     group  item class  length  rule
inline constexpr TableItem kAddressTable{      "AddressTableElement",       4,    5,    4,     47, DataLengthRule::kFixed};
inline constexpr TableItem kNetworkTable{      "NetworkTableElement",       4,   11,    4,     33, DataLengthRule::kFixed};
inline constexpr TableItem kPresetEntry{       "PresetEntryElement",        4,    7,    4,     22, DataLengthRule::kFixed};
inline constexpr TableItem kScanList{          "ScanListElement",           4,    9,    4,     29, DataLengthRule::kFixed};
inline constexpr TableItem kTxOrderwireMessage{"TxOrderwireMessageElement", 8,   25,    8,     92, DataLengthRule::kMessage};
// clang-format on

inline constexpr std::array<TableItem, 5> kAll{kAddressTable, kNetworkTable, kPresetEntry, kScanList,
                                               kTxOrderwireMessage};

namespace detail {
consteval bool NamesAndKeysDiffer() {
  for (std::size_t i = 0; i < kAll.size(); ++i) {
    for (std::size_t j = i + 1; j < kAll.size(); ++j) {
      const bool sameKey = kAll[i].group == kAll[j].group && kAll[i].item == kAll[j].item;
      if (sameKey || kAll[i].name == kAll[j].name) {
        return false;
      }
    }
  }
  return true;
}
}  // namespace detail
static_assert(detail::NamesAndKeysDiffer(), "two table items share a name or a group and item");

// Entry counts by which the host sizes its lists. No operation tests an index against
// them: any index 0 to 255 is stored and found.
inline constexpr std::int32_t kStandardListEntries = 100;
inline constexpr std::int32_t kNetworkListEntries = 20;
inline constexpr std::int32_t kPresets = 100;
inline constexpr std::int32_t kPresetMapEntries = 100;
inline constexpr std::int32_t kMessagePresets = 18;
inline constexpr std::int32_t kPresetsPerMessageSlot = 2;

}  // namespace table_items
}  // namespace kavrel::ale
