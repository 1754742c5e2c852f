// Exports: ALE settings groups, appended a block at a time and extracted one by one.
#include "KavrelDLL.h"
#include "ale/ale_items.h"

namespace ale = kavrel::ale;
namespace groups = kavrel::ale::settings_groups;

// One line per export, kept as a table.
// clang-format off
void AppendSystemSettings(const void* data) { ale::AppendSettingsGroup<groups::kSystem>(data); }
// The group is a template argument, so it is fixed at compile time for each export and the host
// cannot choose it. The call takes no length either: the caller has to pass a block laid out as
// the chosen group expects.
void AppendCallSettings(const void* data) { ale::AppendSettingsGroup<groups::kCall>(data); }
// Like the other two group appends this returns nothing, whereas the table element appends return
// an int32_t to the host.
void AppendSoundingSettings(const void* data) { ale::AppendSettingsGroup<groups::kSounding>(data); }

// Extraction works on one row, while the append above takes a whole group: the block passed to
// AppendSystemSettings is read back setting by setting. The row is an ordinary argument here, not
// a template argument, so one ExtractSetting function can serve rows of every group. The buffer
// comes without a size; ConstSCANRATE_DATALENGTH reports the length held in this same row, and the
// other settings have a matching export each.
int32_t ExtractScanRate(void* buffer) { return ale::ExtractSetting(groups::kSystem.Row("ScanRate"), buffer); }
int32_t ExtractActivityTimeout(void* buffer) { return ale::ExtractSetting(groups::kSystem.Row("ActivityTimeout"), buffer); }
int32_t ExtractRetriesPerScanField(void* buffer) { return ale::ExtractSetting(groups::kSystem.Row("RetriesPerScanField"), buffer); }
// The row is looked up in kSystem, the group that ConstCALLRETRYLIMIT_DATALENGTH also uses. Both
// must name the same group, or the reported length would no longer describe the row extracted
// here.
int32_t ExtractCallRetryLimit(void* buffer) { return ale::ExtractSetting(groups::kSystem.Row("CallRetryLimit"), buffer); }
int32_t ExtractTxEnable(void* buffer) { return ale::ExtractSetting(groups::kSystem.Row("TxEnable"), buffer); }
int32_t ExtractListenBeforeTransmitTime(void* buffer) { return ale::ExtractSetting(groups::kSystem.Row("ListenBeforeTransmitTime"), buffer); }
int32_t ExtractAcceptAnycall(void* buffer) { return ale::ExtractSetting(groups::kSystem.Row("AcceptAnycall"), buffer); }
int32_t ExtractAcceptAllcall(void* buffer) { return ale::ExtractSetting(groups::kSystem.Row("AcceptAllcall"), buffer); }
int32_t ExtractAcceptWildcardcall(void* buffer) { return ale::ExtractSetting(groups::kSystem.Row("AcceptWildcardcall"), buffer); }
int32_t ExtractAdditionalScanningCallLength(void* buffer) { return ale::ExtractSetting(groups::kSystem.Row("AdditionalScanningCallLength"), buffer); }
int32_t ExtractLQAExchange(void* buffer) { return ale::ExtractSetting(groups::kSystem.Row("LQAExchange"), buffer); }
int32_t ExtractLQAExchangeMode(void* buffer) { return ale::ExtractSetting(groups::kSystem.Row("LQAExchangeMode"), buffer); }
int32_t ExtractLQADecayInterval(void* buffer) { return ale::ExtractSetting(groups::kSystem.Row("LQADecayInterval"), buffer); }
int32_t ExtractLQAAveragingAlgorithm(void* buffer) { return ale::ExtractSetting(groups::kSystem.Row("LQAAveragingAlgorithm"), buffer); }
int32_t ExtractBERThreshold(void* buffer) { return ale::ExtractSetting(groups::kSystem.Row("BERThreshold"), buffer); }
int32_t ExtractSinadThreshold(void* buffer) { return ale::ExtractSetting(groups::kSystem.Row("SinadThreshold"), buffer); }
// The selection has its own row beside BERThreshold and SinadThreshold, so reading all three takes
// three calls.
int32_t ExtractSinadBERThresholdSelection(void* buffer) { return ale::ExtractSetting(groups::kSystem.Row("SinadBERThresholdSelection"), buffer); }
int32_t ExtractAutomaticResponseMode(void* buffer) { return ale::ExtractSetting(groups::kSystem.Row("AutomaticResponseMode"), buffer); }

// ScanListSelection is the only setting extracted from kCall, the group that AppendCallSettings
// appends.
int32_t ExtractScanListSelection(void* buffer) { return ale::ExtractSetting(groups::kCall.Row("ScanListSelection"), buffer); }

// The remaining settings belong to kSounding and pair with AppendSoundingSettings.
int32_t ExtractSoundingMode(void* buffer) { return ale::ExtractSetting(groups::kSounding.Row("SoundingMode"), buffer); }
int32_t ExtractTxSoundLength(void* buffer) { return ale::ExtractSetting(groups::kSounding.Row("TxSoundLength"), buffer); }
int32_t ExtractGlobalSoundingAddress(void* buffer) { return ale::ExtractSetting(groups::kSounding.Row("GlobalSoundingAddress"), buffer); }
int32_t ExtractGlobalSoundingInterval(void* buffer) { return ale::ExtractSetting(groups::kSounding.Row("GlobalSoundingInterval"), buffer); }
int32_t ExtractGlobalNextSound(void* buffer) { return ale::ExtractSetting(groups::kSounding.Row("GlobalNextSound"), buffer); }
// clang-format on
