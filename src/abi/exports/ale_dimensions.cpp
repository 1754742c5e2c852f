// Exports: dimension queries of the ALE memory map, each the value of its item table.
#include "KavrelDLL.h"
#include "ale/ale_buffer.h"
#include "ale/settings_groups.h"
#include "ale/table_items.h"

namespace ale = kavrel::ale;
namespace items = kavrel::ale::table_items;
namespace groups = kavrel::ale::settings_groups;

// One line per export, kept as a table.
// clang-format off
int32_t ConstALE_MEMORY_ALLOCATED() { return static_cast<int32_t>(ale::kMapCapacity); }
// The counts in this block are returned without a cast. The capacity above needs one because
// kMapCapacity is a std::uint32_t, the type of the buffer positions, while the host receives a
// signed int32_t.
int32_t ConstALELIST_STANDARD() { return items::kStandardListEntries; }
int32_t ConstNETWORKLIST_NUMBER() { return items::kNetworkListEntries; }
int32_t ConstPRESET_NUMBER() { return items::kPresets; }
int32_t ConstPRESETMAP_NUMBER() { return items::kPresetMapEntries; }
int32_t ConstMESSAGE_PRESET_NUMBER() { return items::kMessagePresets; }
int32_t ConstMESSAGE_SLOT_PRESETS() { return items::kPresetsPerMessageSlot; }

// Element lengths are read from the same item objects that the Append and Extract exports of
// ale_table_items.cpp hand on. Changing dataLength in an item therefore changes the answer the
// host gets here, with no second figure to keep in step.
int32_t ConstADDRESSTABLE_DATALENGTH() { return items::kAddressTable.dataLength; }
int32_t ConstNETWORKTABLE_DATALENGTH() { return items::kNetworkTable.dataLength; }
int32_t ConstPRESETENTRY_DATALENGTH() { return items::kPresetEntry.dataLength; }
// The item behind this export is kScanList, the one AppendScanListElement and
// ExtractScanListElement use.
int32_t ConstSCANLISTENTRY_DATALENGTH() { return items::kScanList.dataLength; }
int32_t ConstTXORDERWIREMESSAGE_DATALENGTH() { return items::kTxOrderwireMessage.dataLength; }

// Setting lengths are looked up by row name within a group, and the matching Extract export passes
// the same row. The string is the row's key in its own mixed-case spelling, so renaming a row
// means changing it both here and in ale_settings_groups.cpp.
int32_t ConstSCANRATE_DATALENGTH() { return groups::kSystem.Row("ScanRate").length; }
int32_t ConstACTIVITYTIMEOUT_DATALENGTH() { return groups::kSystem.Row("ActivityTimeout").length; }
int32_t ConstRETRIESPERSCANFIELD_DATALENGTH() { return groups::kSystem.Row("RetriesPerScanField").length; }
// CallRetryLimit is a row of kSystem, not of kCall, so the wording of a setting does not tell
// which group holds it.
int32_t ConstCALLRETRYLIMIT_DATALENGTH() { return groups::kSystem.Row("CallRetryLimit").length; }
int32_t ConstTXENABLE_DATALENGTH() { return groups::kSystem.Row("TxEnable").length; }
int32_t ConstLISTENBEFORETRANSMITTIME_DATALENGTH() { return groups::kSystem.Row("ListenBeforeTransmitTime").length; }
int32_t ConstACCEPTANYCALL_DATALENGTH() { return groups::kSystem.Row("AcceptAnycall").length; }
int32_t ConstACCEPTALLCALL_DATALENGTH() { return groups::kSystem.Row("AcceptAllcall").length; }
int32_t ConstACCEPTWILDCARDCALL_DATALENGTH() { return groups::kSystem.Row("AcceptWildcardcall").length; }
int32_t ConstADDITIONALSCANNINGCALLLENGTH_DATALENGTH() { return groups::kSystem.Row("AdditionalScanningCallLength").length; }
int32_t ConstLQAEXCHANGE_DATALENGTH() { return groups::kSystem.Row("LQAExchange").length; }
// LQAExchange and LQAExchangeMode are separate rows although one name begins with the other, so
// the full name has to be given.
int32_t ConstLQAEXCHANGEMODE_DATALENGTH() { return groups::kSystem.Row("LQAExchangeMode").length; }
int32_t ConstLQADECAYINTERVAL_DATALENGTH() { return groups::kSystem.Row("LQADecayInterval").length; }
int32_t ConstLQAAVERAGINGALGORITHM_DATALENGTH() { return groups::kSystem.Row("LQAAveragingAlgorithm").length; }
int32_t ConstBERTHRESHOLD_DATALENGTH() { return groups::kSystem.Row("BERThreshold").length; }
int32_t ConstSINADTHRESHOLD_DATALENGTH() { return groups::kSystem.Row("SinadThreshold").length; }
int32_t ConstSINADBERTHRESHOLDSELECTION_DATALENGTH() { return groups::kSystem.Row("SinadBERThresholdSelection").length; }
int32_t ConstAUTOMATICRESPONSEMODE_DATALENGTH() { return groups::kSystem.Row("AutomaticResponseMode").length; }
// This is the one length taken from kCall; the line after it moves on to kSounding.
int32_t ConstSCANLISTSELECTION_DATALENGTH() { return groups::kCall.Row("ScanListSelection").length; }
// The five sounding lengths come from kSounding. A row moved to another group needs its group
// changed here and in its Extract export together.
int32_t ConstSOUNDINGMODE_DATALENGTH() { return groups::kSounding.Row("SoundingMode").length; }
int32_t ConstTXSOUNDLENGTH_DATALENGTH() { return groups::kSounding.Row("TxSoundLength").length; }
int32_t ConstGLOBALSOUNDINGADDRESS_DATALENGTH() { return groups::kSounding.Row("GlobalSoundingAddress").length; }
int32_t ConstGLOBALSOUNDINGINTERVAL_DATALENGTH() { return groups::kSounding.Row("GlobalSoundingInterval").length; }
int32_t ConstGLOBALNEXTSOUND_DATALENGTH() { return groups::kSounding.Row("GlobalNextSound").length; }
// clang-format on
