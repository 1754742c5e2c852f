#include "ale/ale_items.h"

#include "KavrelDLL.h"

namespace kavrel::fuzz::ale {
namespace {

const ElementItem kElementItems[] = {
    {"address table", 4, 5, 4, 47, AppendAddressTableElement, ExtractAddressTableElement},
    {"network table", 4, 11, 4, 33, AppendNetworkTableElement, ExtractNetworkTableElement},
    {"Tx orderwire message", 8, 25, 8, -1, AppendTxOrderwireMessageElement, ExtractTxOrderwireMessageElement},
    {"preset entry", 4, 7, 4, 22, AppendPresetEntryElement, ExtractPresetEntryElement},
    {"scan list", 4, 9, 4, 29, AppendScanListElement, ExtractScanListElement},
};

// All settings in block order: 18 system settings (in block order, not item order), the
// call setting, 5 sounding settings.
const Setting kSettings[] = {
    {"scan rate", 5, 3, 1, ExtractScanRate},
    {"activity timeout", 5, 5, 2, ExtractActivityTimeout},
    {"retries per scan field", 5, 9, 1, ExtractRetriesPerScanField},
    {"call retry limit", 5, 11, 1, ExtractCallRetryLimit},
    {"Tx enable", 5, 13, 1, ExtractTxEnable},
    {"listen before transmit time", 5, 15, 1, ExtractListenBeforeTransmitTime},
    {"accept anycall", 5, 17, 1, ExtractAcceptAnycall},
    {"accept allcall", 5, 19, 1, ExtractAcceptAllcall},
    {"accept wildcard call", 5, 21, 1, ExtractAcceptWildcardcall},
    {"additional scanning call length", 5, 35, 1, ExtractAdditionalScanningCallLength},
    {"LQA exchange", 5, 47, 1, ExtractLQAExchange},
    {"LQA exchange mode", 5, 53, 1, ExtractLQAExchangeMode},
    {"LQA decay interval", 5, 49, 1, ExtractLQADecayInterval},
    {"LQA averaging algorithm", 5, 51, 1, ExtractLQAAveragingAlgorithm},
    {"BER threshold", 5, 55, 1, ExtractBERThreshold},
    {"SINAD threshold", 5, 61, 1, ExtractSinadThreshold},
    {"SINAD or BER threshold selection", 5, 63, 1, ExtractSinadBERThresholdSelection},
    {"automatic response mode", 5, 67, 1, ExtractAutomaticResponseMode},
    {"scan list selection", 6, 9, 1, ExtractScanListSelection},
    {"sounding mode", 7, 1, 1, ExtractSoundingMode},
    {"Tx sound length", 7, 3, 1, ExtractTxSoundLength},
    {"global sounding address", 7, 9, 1, ExtractGlobalSoundingAddress},
    {"global sounding interval", 7, 11, 4, ExtractGlobalSoundingInterval},
    {"global next sound", 7, 13, 4, ExtractGlobalNextSound},
};

const SettingsBlock kBlocks[] = {
    {"system settings", std::span<const Setting>(kSettings).subspan(0, 18), AppendSystemSettings},
    {"call settings", std::span<const Setting>(kSettings).subspan(18, 1), AppendCallSettings},
    {"sounding settings", std::span<const Setting>(kSettings).subspan(19, 5), AppendSoundingSettings},
};

}  // namespace

std::int32_t SettingsBlock::BlockBytes() const {
  std::int32_t bytes = 0;
  for (const Setting& setting : settings) {
    bytes += setting.length;
  }
  return bytes;
}

std::span<const ElementItem> ElementItems() { return kElementItems; }
std::span<const SettingsBlock> SettingsBlocks() { return kBlocks; }
std::span<const Setting> AllSettings() { return kSettings; }

}  // namespace kavrel::fuzz::ale
