#include "catalog/ale_items.h"

#include <array>

namespace kavrel::catalog {
namespace {

namespace items = ale::table_items;
namespace groups = ale::settings_groups;

constexpr std::array<AleTableItem, 5> kTableItems{{
    {"address_table", &items::kAddressTable, KAVREL_EXPORT(AppendAddressTableElement),
     KAVREL_EXPORT(ExtractAddressTableElement)},
    {"network_table", &items::kNetworkTable, KAVREL_EXPORT(AppendNetworkTableElement),
     KAVREL_EXPORT(ExtractNetworkTableElement)},
    {"preset_entry", &items::kPresetEntry, KAVREL_EXPORT(AppendPresetEntryElement),
     KAVREL_EXPORT(ExtractPresetEntryElement)},
    {"scan_list", &items::kScanList, KAVREL_EXPORT(AppendScanListElement), KAVREL_EXPORT(ExtractScanListElement)},
    {"tx_orderwire_message", &items::kTxOrderwireMessage, KAVREL_EXPORT(AppendTxOrderwireMessageElement),
     KAVREL_EXPORT(ExtractTxOrderwireMessageElement)},
}};

// Whether an export's name is `verb` followed by `subject`: "AppendScanListElement" is the
// append of the item "ScanListElement".
consteval bool Names(std::string_view exportName, std::string_view verb, std::string_view subject) {
  return exportName.size() == verb.size() + subject.size() && exportName.starts_with(verb) &&
         exportName.ends_with(subject);
}

// The catalog lists the items in the order of the library's table, so that a dump lists
// them in that order, each with the append and extract of its own name.
consteval bool ItemsFollowTheTable() {
  for (std::size_t i = 0; i < kTableItems.size(); ++i) {
    const AleTableItem& entry = kTableItems[i];
    if (entry.item->name != items::kAll[i].name || !Names(entry.append.name, "Append", entry.item->name) ||
        !Names(entry.extract.name, "Extract", entry.item->name)) {
      return false;
    }
  }
  return kTableItems.size() == items::kAll.size();
}
static_assert(ItemsFollowTheTable(), "the catalog's table items differ from the library's");

// The setting of the group that the export extracts: the row whose name is the export's name
// without "Extract". An export of no row of the group fails the build.
template <std::size_t Rows>
consteval AleSetting Setting(const ale::SettingsGroup<Rows>& group, Export<decltype(ExtractScanRate)> extract) {
  std::size_t offset = 0;
  for (const ale::SettingRow& row : group.Rows()) {
    if (Names(extract.name, "Extract", row.name)) {
      return AleSetting{row, offset, extract};
    }
    offset += row.length;
  }
  throw "no setting of that name in the group";
}

// The settings in block order, each once: a row left out or given twice fails the build.
template <std::size_t Rows>
consteval bool InBlockOrder(const ale::SettingsGroup<Rows>& group, const std::array<AleSetting, Rows>& settings) {
  for (std::size_t i = 0; i < Rows; ++i) {
    if (settings[i].row.name != group.Rows()[i].name) {
      return false;
    }
  }
  return true;
}

constexpr std::array<AleSetting, 18> kSystem{{
    Setting(groups::kSystem, KAVREL_EXPORT(ExtractScanRate)),
    Setting(groups::kSystem, KAVREL_EXPORT(ExtractActivityTimeout)),
    Setting(groups::kSystem, KAVREL_EXPORT(ExtractRetriesPerScanField)),
    Setting(groups::kSystem, KAVREL_EXPORT(ExtractCallRetryLimit)),
    Setting(groups::kSystem, KAVREL_EXPORT(ExtractTxEnable)),
    Setting(groups::kSystem, KAVREL_EXPORT(ExtractListenBeforeTransmitTime)),
    Setting(groups::kSystem, KAVREL_EXPORT(ExtractAcceptAnycall)),
    Setting(groups::kSystem, KAVREL_EXPORT(ExtractAcceptAllcall)),
    Setting(groups::kSystem, KAVREL_EXPORT(ExtractAcceptWildcardcall)),
    Setting(groups::kSystem, KAVREL_EXPORT(ExtractAdditionalScanningCallLength)),
    Setting(groups::kSystem, KAVREL_EXPORT(ExtractLQAExchange)),
    Setting(groups::kSystem, KAVREL_EXPORT(ExtractLQAExchangeMode)),
    Setting(groups::kSystem, KAVREL_EXPORT(ExtractLQADecayInterval)),
    Setting(groups::kSystem, KAVREL_EXPORT(ExtractLQAAveragingAlgorithm)),
    Setting(groups::kSystem, KAVREL_EXPORT(ExtractBERThreshold)),
    Setting(groups::kSystem, KAVREL_EXPORT(ExtractSinadThreshold)),
    Setting(groups::kSystem, KAVREL_EXPORT(ExtractSinadBERThresholdSelection)),
    Setting(groups::kSystem, KAVREL_EXPORT(ExtractAutomaticResponseMode)),
}};
constexpr std::array<AleSetting, 1> kCall{{
    Setting(groups::kCall, KAVREL_EXPORT(ExtractScanListSelection)),
}};
constexpr std::array<AleSetting, 5> kSounding{{
    Setting(groups::kSounding, KAVREL_EXPORT(ExtractSoundingMode)),
    Setting(groups::kSounding, KAVREL_EXPORT(ExtractTxSoundLength)),
    Setting(groups::kSounding, KAVREL_EXPORT(ExtractGlobalSoundingAddress)),
    Setting(groups::kSounding, KAVREL_EXPORT(ExtractGlobalSoundingInterval)),
    Setting(groups::kSounding, KAVREL_EXPORT(ExtractGlobalNextSound)),
}};
static_assert(InBlockOrder(groups::kSystem, kSystem) && InBlockOrder(groups::kCall, kCall) &&
                  InBlockOrder(groups::kSounding, kSounding),
              "the catalog's settings differ from the library's groups");

// A group with its settings and the export that appends its block, the one named after
// the group.
template <std::size_t Rows>
consteval AleSettingsGroup Group(std::string_view key, const ale::SettingsGroup<Rows>& group,
                                 const std::array<AleSetting, Rows>& settings,
                                 Export<decltype(AppendSystemSettings)> append) {
  if (!Names(append.name, "Append", group.Name())) {
    throw "the append export is not the group's";
  }
  return AleSettingsGroup{key, group.Name(), group.Group(), group.BlockSize(), settings, group.Rows(), append};
}

constexpr std::array<AleSettingsGroup, 3> kGroups{{
    Group("system", groups::kSystem, kSystem, KAVREL_EXPORT(AppendSystemSettings)),
    Group("call", groups::kCall, kCall, KAVREL_EXPORT(AppendCallSettings)),
    Group("sounding", groups::kSounding, kSounding, KAVREL_EXPORT(AppendSoundingSettings)),
}};

}  // namespace

std::span<const AleTableItem> AleTableItems() { return kTableItems; }
std::span<const AleSettingsGroup> AleSettingsGroups() { return kGroups; }

}  // namespace kavrel::catalog
