#include "catalog/ale_items.h"

#include <array>

namespace kavrel::catalog {
namespace {

namespace items = ale::table_items;
namespace groups = ale::settings_groups;

constexpr std::array<AleTableItem, 5> kTableItems{{
    {"address_table", &items::kAddressTable, AppendAddressTableElement, ExtractAddressTableElement},
    {"network_table", &items::kNetworkTable, AppendNetworkTableElement, ExtractNetworkTableElement},
    {"preset_entry", &items::kPresetEntry, AppendPresetEntryElement, ExtractPresetEntryElement},
    {"scan_list", &items::kScanList, AppendScanListElement, ExtractScanListElement},
    {"tx_orderwire_message", &items::kTxOrderwireMessage, AppendTxOrderwireMessageElement,
     ExtractTxOrderwireMessageElement},
}};

// The catalog lists the items in the order of the library's table, so that a dump lists
// them in that order.
consteval bool ItemsFollowTheTable() {
  for (std::size_t i = 0; i < kTableItems.size(); ++i) {
    if (kTableItems[i].item->name != items::kAll[i].name) {
      return false;
    }
  }
  return kTableItems.size() == items::kAll.size();
}
static_assert(ItemsFollowTheTable(), "the catalog's table items differ from the library's");

// A setting of the group found by name, paired with the export that extracts it; the name
// is the export's name without "Extract". A name the group lacks fails the build.
template <std::size_t Rows>
consteval AleSetting Setting(const ale::SettingsGroup<Rows>& group, std::string_view name,
                             decltype(&ExtractScanRate) extract) {
  std::size_t offset = 0;
  for (const ale::SettingRow& row : group.Rows()) {
    if (row.name == name) {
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
    Setting(groups::kSystem, "ScanRate", ExtractScanRate),
    Setting(groups::kSystem, "ActivityTimeout", ExtractActivityTimeout),
    Setting(groups::kSystem, "RetriesPerScanField", ExtractRetriesPerScanField),
    Setting(groups::kSystem, "CallRetryLimit", ExtractCallRetryLimit),
    Setting(groups::kSystem, "TxEnable", ExtractTxEnable),
    Setting(groups::kSystem, "ListenBeforeTransmitTime", ExtractListenBeforeTransmitTime),
    Setting(groups::kSystem, "AcceptAnycall", ExtractAcceptAnycall),
    Setting(groups::kSystem, "AcceptAllcall", ExtractAcceptAllcall),
    Setting(groups::kSystem, "AcceptWildcardcall", ExtractAcceptWildcardcall),
    Setting(groups::kSystem, "AdditionalScanningCallLength", ExtractAdditionalScanningCallLength),
    Setting(groups::kSystem, "LQAExchange", ExtractLQAExchange),
    Setting(groups::kSystem, "LQAExchangeMode", ExtractLQAExchangeMode),
    Setting(groups::kSystem, "LQADecayInterval", ExtractLQADecayInterval),
    Setting(groups::kSystem, "LQAAveragingAlgorithm", ExtractLQAAveragingAlgorithm),
    Setting(groups::kSystem, "BERThreshold", ExtractBERThreshold),
    Setting(groups::kSystem, "SinadThreshold", ExtractSinadThreshold),
    Setting(groups::kSystem, "SinadBERThresholdSelection", ExtractSinadBERThresholdSelection),
    Setting(groups::kSystem, "AutomaticResponseMode", ExtractAutomaticResponseMode),
}};
constexpr std::array<AleSetting, 1> kCall{{
    Setting(groups::kCall, "ScanListSelection", ExtractScanListSelection),
}};
constexpr std::array<AleSetting, 5> kSounding{{
    Setting(groups::kSounding, "SoundingMode", ExtractSoundingMode),
    Setting(groups::kSounding, "TxSoundLength", ExtractTxSoundLength),
    Setting(groups::kSounding, "GlobalSoundingAddress", ExtractGlobalSoundingAddress),
    Setting(groups::kSounding, "GlobalSoundingInterval", ExtractGlobalSoundingInterval),
    Setting(groups::kSounding, "GlobalNextSound", ExtractGlobalNextSound),
}};
static_assert(InBlockOrder(groups::kSystem, kSystem) && InBlockOrder(groups::kCall, kCall) &&
                  InBlockOrder(groups::kSounding, kSounding),
              "the catalog's settings differ from the library's groups");

template <std::size_t Rows>
constexpr AleSettingsGroup Group(std::string_view key, const ale::SettingsGroup<Rows>& group,
                                 const std::array<AleSetting, Rows>& settings, decltype(&AppendSystemSettings) append) {
  return AleSettingsGroup{key, group.Name(), group.Group(), group.BlockSize(), settings, group.Rows(), append};
}

constexpr std::array<AleSettingsGroup, 3> kGroups{{
    Group("system", groups::kSystem, kSystem, AppendSystemSettings),
    Group("call", groups::kCall, kCall, AppendCallSettings),
    Group("sounding", groups::kSounding, kSounding, AppendSoundingSettings),
}};

}  // namespace

std::span<const AleTableItem> AleTableItems() { return kTableItems; }
std::span<const AleSettingsGroup> AleSettingsGroups() { return kGroups; }

}  // namespace kavrel::catalog
