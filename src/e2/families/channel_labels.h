// Channel labels: 128 slots of ChannelLabelRecord, each one fixed text field of 20 bytes.
// The record has no element names; the whole record is the label.
#pragma once

#include <cstdint>

namespace kavrel::e2::channel_labels {

inline constexpr std::size_t kRecordSize = 20;
inline constexpr std::int32_t kLabelWidth = 20;

std::int32_t Read(std::int32_t index);
std::int32_t Write(std::int32_t index);
// Delivers the label into exactly 20 bytes of text.
std::int32_t GetLabel(void* text);
// Replaces the label from a text of up to 20 bytes.
std::int32_t SetLabel(const void* text);

}  // namespace kavrel::e2::channel_labels
