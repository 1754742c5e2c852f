#include "ale/ale_items.h"

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "KavrelDLL.h"
#include "documented_layout.h"

namespace kavrel::fuzz::ale {
namespace {

// The exports of each item and setting. Groups, item numbers, class codes and lengths come
// from the documented layout (tests/layout), matched by name.
struct ItemExports {
  const char* name;
  std::int32_t (*append)(const void* data);
  std::int32_t (*extract)(std::int32_t index, void* buffer);
};

const ItemExports kItemExports[] = {
    {"AddressTableElement", AppendAddressTableElement, ExtractAddressTableElement},
    {"NetworkTableElement", AppendNetworkTableElement, ExtractNetworkTableElement},
    {"TxOrderwireMessageElement", AppendTxOrderwireMessageElement, ExtractTxOrderwireMessageElement},
    {"PresetEntryElement", AppendPresetEntryElement, ExtractPresetEntryElement},
    {"ScanListElement", AppendScanListElement, ExtractScanListElement},
};

struct SettingExport {
  const char* name;
  std::int32_t (*extract)(void* buffer);
};

const SettingExport kSettingExports[] = {
    {"ScanRate", ExtractScanRate},
    {"ActivityTimeout", ExtractActivityTimeout},
    {"RetriesPerScanField", ExtractRetriesPerScanField},
    {"CallRetryLimit", ExtractCallRetryLimit},
    {"TxEnable", ExtractTxEnable},
    {"ListenBeforeTransmitTime", ExtractListenBeforeTransmitTime},
    {"AcceptAnycall", ExtractAcceptAnycall},
    {"AcceptAllcall", ExtractAcceptAllcall},
    {"AcceptWildcardcall", ExtractAcceptWildcardcall},
    {"AdditionalScanningCallLength", ExtractAdditionalScanningCallLength},
    {"LQAExchange", ExtractLQAExchange},
    {"LQAExchangeMode", ExtractLQAExchangeMode},
    {"LQADecayInterval", ExtractLQADecayInterval},
    {"LQAAveragingAlgorithm", ExtractLQAAveragingAlgorithm},
    {"BERThreshold", ExtractBERThreshold},
    {"SinadThreshold", ExtractSinadThreshold},
    {"SinadBERThresholdSelection", ExtractSinadBERThresholdSelection},
    {"AutomaticResponseMode", ExtractAutomaticResponseMode},
    {"ScanListSelection", ExtractScanListSelection},
    {"SoundingMode", ExtractSoundingMode},
    {"TxSoundLength", ExtractTxSoundLength},
    {"GlobalSoundingAddress", ExtractGlobalSoundingAddress},
    {"GlobalSoundingInterval", ExtractGlobalSoundingInterval},
    {"GlobalNextSound", ExtractGlobalNextSound},
};

struct BlockExport {
  const char* name;
  void (*append)(const void* data);
};

const BlockExport kBlockExports[] = {
    {"SystemSettings", AppendSystemSettings},
    {"CallSettings", AppendCallSettings},
    {"SoundingSettings", AppendSoundingSettings},
};

template <typename Row, std::size_t N>
const Row& Named(const Row (&rows)[N], const char* name) {
  for (const Row& row : rows) {
    if (std::strcmp(row.name, name) == 0) {
      return row;
    }
  }
  throw std::logic_error(std::string("no exports for the documented ALE item ") + name);
}

// The items in the documented order, which the committed inputs' choices depend on.
struct Items {
  std::vector<ElementItem> elements;
  std::vector<Setting> settings;  // in block order, group after group
  std::vector<SettingsBlock> blocks;

  Items() {
    for (std::size_t i = 0; i < kDocAleItemCount; ++i) {
      const DocAleItem& item = kDocAleItems[i];
      const ItemExports& calls = Named(kItemExports, item.name);
      const std::int32_t length = item.isMessage != 0 ? -1 : static_cast<std::int32_t>(item.dataLength);
      elements.push_back({item.name, item.group, item.item, item.classCode, length, calls.append, calls.extract});
    }
    for (std::size_t g = 0; g < kDocSettingsGroupCount; ++g) {
      const DocSettingsGroup& group = kDocSettingsGroups[g];
      for (std::size_t r = 0; r < group.rowCount; ++r) {
        const DocSettingRow& row = group.rows[r];
        settings.push_back({row.name, group.group, row.item, static_cast<std::int32_t>(row.length),
                            Named(kSettingExports, row.name).extract});
      }
    }
    std::size_t first = 0;
    for (std::size_t g = 0; g < kDocSettingsGroupCount; ++g) {
      const DocSettingsGroup& group = kDocSettingsGroups[g];
      blocks.push_back({group.name, std::span<const Setting>(settings).subspan(first, group.rowCount),
                        Named(kBlockExports, group.name).append});
      first += group.rowCount;
    }
  }
};

const Items& All() {
  static const Items items;
  return items;
}

}  // namespace

std::int32_t SettingsBlock::BlockBytes() const {
  std::int32_t bytes = 0;
  for (const Setting& setting : settings) {
    bytes += setting.length;
  }
  return bytes;
}

std::span<const ElementItem> ElementItems() { return All().elements; }
std::span<const SettingsBlock> SettingsBlocks() { return All().blocks; }
std::span<const Setting> AllSettings() { return All().settings; }

}  // namespace kavrel::fuzz::ale
