// Channel labels: 128 slots of ChannelLabelRecord, each one fixed text field of 20 bytes.
// The record has no element names; the whole record is the label.
#pragma once

#include <cstddef>
#include <cstdint>

#include "e2/region_table.h"
#include "e2/slot_rule.h"

namespace kavrel::e2::channel_labels {

inline constexpr std::size_t kRecordSize = 20;
inline constexpr std::int32_t kLabelWidth = 20;
static_assert(kLabelWidth == kRecordSize, "the label fills its whole record");

inline constexpr SlotRule<kRecordSize> kSlots{{regions::kChannelLabels}};

}  // namespace kavrel::e2::channel_labels
