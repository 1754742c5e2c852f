// The fixed regions of the E2 memory map. Offsets, slot sizes and slot counts are constants
// of the radio's image format; nothing in the image describes them.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace kavrel::e2 {

inline constexpr std::uint32_t kImageSize = 32768;

struct Region {
  std::string_view name;
  std::uint32_t offset;    // first byte of slot 0 in the image
  std::uint32_t slotSize;  // bytes of one slot, the size of the family's working record
  std::uint32_t slots;

  constexpr std::uint32_t End() const { return offset + slotSize * slots; }
};

// clang-format off
namespace regions {
inline constexpr Region kTxcvrPins{"transceiver pins", 4, 56, 1};
inline constexpr Region kTxcvrStatus{"transceiver status", 100, 120, 1};
inline constexpr Region kTxcvrSettings{"transceiver settings", 400, 284, 1};
inline constexpr Region kChannelLabels{"channel labels", 1000, 20, 128};
inline constexpr Region kSelcallInBox{"selcall history in box", 3560, 84, 30};
inline constexpr Region kSelcallOutBox{"selcall history out box", 6080, 84, 30};
inline constexpr Region kIDBookFirstBank{"ID book, entries 0 to 49", 8600, 28, 50};
inline constexpr Region kPhoneBook{"phone book", 10000, 44, 50};
inline constexpr Region kChannels{"channels", 12200, 16, 512};
inline constexpr Region kScanTables{"scan tables", 20392, 120, 8};
inline constexpr Region kExclusionZones{"exclusion zones", 21480, 8, 32};
inline constexpr Region kIDBookSecondBank{"ID book, entries 50 to 99", 21736, 28, 50};
}  // namespace regions

// Every region, in image order.
inline constexpr std::array kRegionTable{
    regions::kTxcvrPins,       regions::kTxcvrStatus,     regions::kTxcvrSettings,
    regions::kChannelLabels,   regions::kSelcallInBox,    regions::kSelcallOutBox,
    regions::kIDBookFirstBank, regions::kPhoneBook,       regions::kChannels,
    regions::kScanTables,      regions::kExclusionZones,  regions::kIDBookSecondBank,
};
// clang-format on

// Bytes of the image that no region holds; they travel unchanged through load and get.
consteval std::uint32_t UnassignedBytes() {
  std::uint32_t assigned = 0;
  for (const Region& region : kRegionTable) {
    assigned += region.End() - region.offset;
  }
  return kImageSize - assigned;
}

consteval bool RegionsAreOrderedAndDisjoint() {
  std::uint32_t previousEnd = 0;
  for (const Region& region : kRegionTable) {
    if (region.slots == 0 || region.slotSize == 0 || region.offset < previousEnd) {
      return false;
    }
    previousEnd = region.End();
  }
  return previousEnd <= kImageSize;
}

static_assert(RegionsAreOrderedAndDisjoint(), "the E2 regions overlap or leave the image");
static_assert(UnassignedBytes() == 10300, "the E2 regions leave 10,300 bytes unassigned");

}  // namespace kavrel::e2
