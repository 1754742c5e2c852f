// Exports: the dimensions of the E2 memory map that the host asks for. Slot and entry
// counts come from the region table and the families. The text sizes are the radio's own
// figures for each kind of text, and several differ from the field that holds the text:
// the scan table labels (21-byte fields), the ID and phone book labels (23) and the phone
// number (21) are reported one byte smaller, and the page call digits (64) are those of the
// selcall history "Data" field, not of the 32-byte last page call of the status record. The
// selcall history record holds no label at all. No operation of the library uses these
// sizes; each field keeps its own width.
#include "KavrelDLL.h"
#include "e2/families/channel_labels.h"
#include "e2/families/exclusion_zones.h"
#include "e2/families/scan_tables.h"
#include "e2/region_table.h"

namespace {
namespace e2 = kavrel::e2;
namespace regions = kavrel::e2::regions;
constexpr int32_t Slots(const e2::Region& region) { return static_cast<int32_t>(region.slots); }
}  // namespace

int32_t ConstCHANNEL_NUMBER() { return Slots(regions::kChannels); }
int32_t ConstLABEL_NUMBER() { return Slots(regions::kChannelLabels); }
int32_t ConstLABEL_LENGTH() { return e2::channel_labels::kLabelWidth; }
int32_t ConstSCANTABLE_NUMBER() { return Slots(regions::kScanTables); }
int32_t ConstSCANTABLESLOTS() { return e2::scan_tables::kEntries; }
int32_t ConstSCANLABEL_LENGTH() { return 20; }
int32_t ConstEXCLUSION_ZONE_NUMBER() { return Slots(regions::kExclusionZones); }
int32_t ConstEXCLUSION_ZONE_ELEMENTS() { return e2::exclusion_zones::kElementsPerZone; }
int32_t ConstSELHIST_IN_NUMBER() { return Slots(regions::kSelcallInBox); }
int32_t ConstSELHIST_OUT_NUMBER() { return Slots(regions::kSelcallOutBox); }
int32_t ConstSELHISTORY_LABELSIZE() { return 22; }
int32_t ConstIDLIST_NUMBER() { return Slots(regions::kIDBookFirstBank) + Slots(regions::kIDBookSecondBank); }
int32_t ConstPHONELIST_NUMBER() { return Slots(regions::kPhoneBook); }
int32_t ConstADDRESS_LABELSIZE() { return 22; }
int32_t ConstPHONENUMBER_DIGITS() { return 20; }
int32_t ConstTELCALLDIGITS() { return 20; }
int32_t ConstPAGECALLDIGITS() { return 64; }
int32_t ConstOEMPRIVACYKEYDIGITS() { return 8; }
