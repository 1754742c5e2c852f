// The library's whole interface: the 146 names a host resolves, typed here from the
// interface's documentation and compared with both the export list and the built library.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/export_list.h"

namespace {

// The names must match exactly, including case and the leading underscore that some have and
// others lack: "_SizeOfLong" stands beside "SizeofChannel". The list is a vector so that a name
// typed twice stays in it and can be detected. When an export is added or removed, this list, the
// export list and the count of 146 in the test below must change together.
const std::vector<std::string> kInterface{
    "_GetE2MemoryMap",
    "_SetE2MemoryMap",
    "SizeofEntireE2",
    "_ReadTxcvrPins",
    "_WriteTxcvrPins",
    "_ReadTxcvrStatus",
    "_WriteTxcvrStatus",
    "_ReadTxcvrSettings",
    "_WriteTxcvrSettings",
    "_ReadChannel",
    "_WriteChannel",
    "_ReadChannelLabel",
    "_WriteChannelLabel",
    "_ReadScanTable",
    "_WriteScanTable",
    "_ReadSelcallHistoryInBox",
    "_WriteSelcallHistoryInBox",
    "_ReadSelcallHistoryOutBox",
    "_WriteSelcallHistoryOutBox",
    "_ReadIDBookEntry",
    "_WriteIDBookEntry",
    "_ReadPhoneBookEntry",
    "_WritePhoneBookEntry",
    "_GetChannelElement",
    "_SetChannelElement",
    "_GetTxcvrPinsElement",
    "_SetTxcvrPinsElement",
    "_GetTxcvrStatusElement",
    "_SetTxcvrStatusElement",
    "_GetTxcvrSettingsElement",
    "_SetTxcvrSettingsElement",
    "_GetSelcallHistoryElement",
    "_SetSelcallHistoryElement",
    "_GetIDBookEntryElement",
    "_SetIDBookEntryElement",
    "_GetPhoneBookEntryElement",
    "_SetPhoneBookEntryElement",
    "_GetTxcvrSettingsMenuLockElement",
    "_SetTxcvrSettingsMenuLockElement",
    "_GetChannelLabel",
    "_SetChannelLabel",
    "_GetScanTableElement",
    "_SetScanTableElement",
    "_GetExclusionZoneElement",
    "_SetExclusionZoneElement",
    "_ClearALEMemoryMap",
    "_GetALEMemoryMap",
    "_SetALEMemoryMap",
    "ALEMM_rawdatasize_get",
    "AppendAddressTableElement",
    "AppendNetworkTableElement",
    "AppendPresetEntryElement",
    "AppendScanListElement",
    "AppendTxOrderwireMessageElement",
    "ExtractAddressTableElement",
    "ExtractNetworkTableElement",
    "ExtractPresetEntryElement",
    "ExtractScanListElement",
    "ExtractTxOrderwireMessageElement",
    "AppendSystemSettings",
    "AppendCallSettings",
    "AppendSoundingSettings",
    "ExtractScanRate",
    "ExtractActivityTimeout",
    "ExtractRetriesPerScanField",
    "ExtractCallRetryLimit",
    "ExtractTxEnable",
    "ExtractListenBeforeTransmitTime",
    "ExtractAcceptAnycall",
    "ExtractAcceptAllcall",
    "ExtractAcceptWildcardcall",
    "ExtractAdditionalScanningCallLength",
    "ExtractLQAExchange",
    "ExtractLQAExchangeMode",
    "ExtractLQADecayInterval",
    "ExtractLQAAveragingAlgorithm",
    "ExtractBERThreshold",
    "ExtractSinadThreshold",
    "ExtractSinadBERThresholdSelection",
    "ExtractAutomaticResponseMode",
    "ExtractScanListSelection",
    "ExtractSoundingMode",
    "ExtractTxSoundLength",
    "ExtractGlobalSoundingAddress",
    "ExtractGlobalSoundingInterval",
    "ExtractGlobalNextSound",
    "SizeofTxcvrPins",
    "SizeofTxcvrStatus",
    "SizeofTxcvrSettings",
    "SizeofChannel",
    "SizeofSelcallHistory",
    "_SizeOfLong",
    "ConstCHANNEL_NUMBER",
    "ConstLABEL_NUMBER",
    "ConstLABEL_LENGTH",
    "ConstSCANTABLE_NUMBER",
    "ConstSCANTABLESLOTS",
    "ConstSCANLABEL_LENGTH",
    "ConstEXCLUSION_ZONE_NUMBER",
    "ConstEXCLUSION_ZONE_ELEMENTS",
    "ConstSELHIST_IN_NUMBER",
    "ConstSELHIST_OUT_NUMBER",
    "ConstSELHISTORY_LABELSIZE",
    "ConstIDLIST_NUMBER",
    "ConstPHONELIST_NUMBER",
    "ConstADDRESS_LABELSIZE",
    "ConstPHONENUMBER_DIGITS",
    "ConstTELCALLDIGITS",
    "ConstPAGECALLDIGITS",
    "ConstOEMPRIVACYKEYDIGITS",
    "ConstALE_MEMORY_ALLOCATED",
    "ConstALELIST_STANDARD",
    "ConstNETWORKLIST_NUMBER",
    "ConstPRESET_NUMBER",
    "ConstPRESETMAP_NUMBER",
    "ConstMESSAGE_PRESET_NUMBER",
    "ConstMESSAGE_SLOT_PRESETS",
    "ConstADDRESSTABLE_DATALENGTH",
    "ConstNETWORKTABLE_DATALENGTH",
    "ConstPRESETENTRY_DATALENGTH",
    "ConstSCANLISTENTRY_DATALENGTH",
    "ConstTXORDERWIREMESSAGE_DATALENGTH",
    "ConstSCANRATE_DATALENGTH",
    "ConstACTIVITYTIMEOUT_DATALENGTH",
    "ConstRETRIESPERSCANFIELD_DATALENGTH",
    "ConstCALLRETRYLIMIT_DATALENGTH",
    "ConstTXENABLE_DATALENGTH",
    "ConstLISTENBEFORETRANSMITTIME_DATALENGTH",
    "ConstACCEPTANYCALL_DATALENGTH",
    "ConstACCEPTALLCALL_DATALENGTH",
    "ConstACCEPTWILDCARDCALL_DATALENGTH",
    "ConstADDITIONALSCANNINGCALLLENGTH_DATALENGTH",
    "ConstLQAEXCHANGE_DATALENGTH",
    "ConstLQAEXCHANGEMODE_DATALENGTH",
    "ConstLQADECAYINTERVAL_DATALENGTH",
    "ConstLQAAVERAGINGALGORITHM_DATALENGTH",
    "ConstBERTHRESHOLD_DATALENGTH",
    "ConstSINADTHRESHOLD_DATALENGTH",
    "ConstSINADBERTHRESHOLDSELECTION_DATALENGTH",
    "ConstAUTOMATICRESPONSEMODE_DATALENGTH",
    "ConstSCANLISTSELECTION_DATALENGTH",
    "ConstSOUNDINGMODE_DATALENGTH",
    "ConstTXSOUNDLENGTH_DATALENGTH",
    "ConstGLOBALSOUNDINGADDRESS_DATALENGTH",
    "ConstGLOBALSOUNDINGINTERVAL_DATALENGTH",
    "ConstGLOBALNEXTSOUND_DATALENGTH",
};

// The two sets are compared by one loop in each direction instead of a single equality, so that
// each missing or surplus name is reported by itself.
TEST(FullInterface, ExportListHoldsExactlyTheInterface) {
  const std::set<std::string> expected(kInterface.begin(), kInterface.end());
  // A set merges equal names, so 146 typed names with one repeated would give 145 here. The test
  // stops at this point, because comparing against a faulty reference would only produce
  // misleading messages.
  ASSERT_EQ(expected.size(), 146U) << "the typed interface repeats a name";
  const std::set<std::string> listed = kavrel::test::ExportList();
  for (const std::string& name : expected) {
    EXPECT_TRUE(listed.count(name)) << name << " is missing from the export list";
  }
  // This direction catches a name that was added to the export list without being entered in
  // kInterface.
  for (const std::string& name : listed) {
    EXPECT_TRUE(expected.count(name)) << name << " is in the export list but not in the interface";
  }
}

// The export list is only text, so this test loads the library itself and looks up each name at
// run time, as a host does. KAVREL_LIBRARY_FILE must be defined as a string when this file is
// compiled.
TEST(FullInterface, EveryNameResolvesInTheBuiltLibrary) {
  // RTLD_NOW resolves the library's undefined functions during the load, so one that cannot be
  // resolved fails here and not at a later call. RTLD_LOCAL keeps the library's symbols out of the
  // global scope; dlsym still finds them through the handle.
  void* library = dlopen(KAVREL_LIBRARY_FILE, RTLD_NOW | RTLD_LOCAL);
  // The test must stop on a null handle: with glibc, null means the default search scope, so the
  // lookups below would no longer be about this library. dlerror gives the loader's reason for the
  // failure.
  ASSERT_NE(library, nullptr) << dlerror();
  for (const std::string& name : kInterface) {
    // The lookup uses the plain name, so a function exported under a C++ mangled name is not
    // found. Only the presence of the symbol is checked, not its signature. A missing name does
    // not end the loop, so one run lists them all.
    EXPECT_NE(dlsym(library, name.c_str()), nullptr) << name;
  }
  dlclose(library);
}

}  // namespace
