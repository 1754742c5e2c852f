// The ALE settings groups: system (group 5), call (group 6) and sounding (group 7)
// settings. Each setting is one record keyed by group and item. A group is appended as one
// block, its settings back to back in the order of its rows below (not the order of the
// item numbers), one record per row; each setting is extracted on its own. Only the pair
// of group and item names a setting: item numbers repeat across groups.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace kavrel::ale {

// The class code of every settings record, in all three groups.
inline constexpr std::uint8_t kSettingsClassCode = 5;

struct SettingRow {
  std::string_view name;  // as in the Extract export
  std::uint16_t group;
  std::uint16_t item;
  std::uint8_t length;  // data bytes, and bytes of the block
};

// One group's rows in block order. Construction happens at compile time and fails the
// build when a row belongs to another group, has no bytes, or repeats an item or a name.
template <std::size_t RowCount>
class SettingsGroup {
 public:
  consteval SettingsGroup(std::string_view name, std::uint16_t group, const std::array<SettingRow, RowCount>& rows)
      : name_(name), group_(group), rows_(rows) {
    for (std::size_t i = 0; i < RowCount; ++i) {
      if (rows_[i].group != group_ || rows_[i].length == 0) {
        throw "a settings row belongs to another group or has no bytes";
      }
      for (std::size_t j = i + 1; j < RowCount; ++j) {
        if (rows_[i].item == rows_[j].item || rows_[i].name == rows_[j].name) {
          throw "two settings rows share an item or a name";
        }
      }
    }
  }

  constexpr std::string_view Name() const { return name_; }  // as in the Append export
  constexpr std::uint16_t Group() const { return group_; }
  constexpr std::span<const SettingRow, RowCount> Rows() const { return rows_; }

  // Bytes of the block: the settings' lengths, back to back.
  constexpr std::size_t BlockSize() const {
    std::size_t size = 0;
    for (const SettingRow& row : rows_) {
      size += row.length;
    }
    return size;
  }

  // The row of the named setting; a name not in the group fails the build.
  consteval SettingRow Row(std::string_view settingName) const {
    for (const SettingRow& row : rows_) {
      if (row.name == settingName) {
        return row;
      }
    }
    throw "no setting of that name in this group";
  }

 private:
  std::string_view name_;
  std::uint16_t group_;
  std::array<SettingRow, RowCount> rows_;
};

namespace settings_groups {

// clang-format off
inline constexpr SettingsGroup<18> kSystem{"SystemSettings", 5, {{
    //  name                            group  item  length
    {"ScanRate",                          5,    3,    1},
    {"ActivityTimeout",                   5,    5,    2},
    {"RetriesPerScanField",               5,    9,    1},
    {"CallRetryLimit",                    5,   11,    1},
    {"TxEnable",                          5,   13,    1},
    {"ListenBeforeTransmitTime",          5,   15,    1},
    {"AcceptAnycall",                     5,   17,    1},
    {"AcceptAllcall",                     5,   19,    1},
    {"AcceptWildcardcall",                5,   21,    1},
    {"AdditionalScanningCallLength",      5,   35,    1},
    {"LQAExchange",                       5,   47,    1},
    {"LQAExchangeMode",                   5,   53,    1},
    {"LQADecayInterval",                  5,   49,    1},
    {"LQAAveragingAlgorithm",             5,   51,    1},
    {"BERThreshold",                      5,   55,    1},
    {"SinadThreshold",                    5,   61,    1},
    {"SinadBERThresholdSelection",        5,   63,    1},
    {"AutomaticResponseMode",             5,   67,    1},
}}};

inline constexpr SettingsGroup<1> kCall{"CallSettings", 6, {{
    {"ScanListSelection",                 6,    9,    1},
}}};

inline constexpr SettingsGroup<5> kSounding{"SoundingSettings", 7, {{
    {"SoundingMode",                      7,    1,    1},
    {"TxSoundLength",                     7,    3,    1},
    {"GlobalSoundingAddress",             7,    9,    1},
    {"GlobalSoundingInterval",            7,   11,    4},
    {"GlobalNextSound",                   7,   13,    4},
}}};
// clang-format on

static_assert(kSystem.BlockSize() == 19 && kCall.BlockSize() == 1 && kSounding.BlockSize() == 11,
              "the blocks the host passes are 19, 1 and 11 bytes");

}  // namespace settings_groups
}  // namespace kavrel::ale
