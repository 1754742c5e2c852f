// The ALE items as the documented layout gives them (tests/documented_layout/documented_layout.h),
// independently of the library's item tables: each item's group, item number, class code
// and data length, with the exports that append and extract it (from the catalog).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "documented_layout.h"

namespace kavrel::fuzz::ale {

// A table element or message: data byte 0 is its index. `length` is -1 for the message,
// whose appended length is data byte 1 + 2 and whose extraction accepts any length.
struct ElementItem {
  std::string_view name;
  std::uint16_t group;
  std::uint16_t item;
  std::uint8_t classCode;
  std::int32_t length;
  std::int32_t (*append)(const void* data);
  std::int32_t (*extract)(std::int32_t index, void* buffer);
};

// One setting of a settings group and its extraction.
struct Setting {
  std::string_view name;
  std::uint16_t group;
  std::uint16_t item;
  std::int32_t length;
  std::int32_t (*extract)(void* buffer);
};

// A settings group, appended as one block of its settings back to back.
struct SettingsBlock {
  std::string_view name;
  std::span<const Setting> settings;
  void (*append)(const void* data);

  std::int32_t BlockBytes() const;
};

inline constexpr std::uint8_t kSettingsClassCode = DOC_ALE_SETTINGS_CLASS_CODE;
inline constexpr std::uint8_t kFormatCode = DOC_ALE_FORMAT_CODE;

std::span<const ElementItem> ElementItems();
std::span<const SettingsBlock> SettingsBlocks();
// The 24 settings of the three blocks, in block order.
std::span<const Setting> AllSettings();

}  // namespace kavrel::fuzz::ale
