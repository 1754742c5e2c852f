// Exports: the sizes of the working records, which are the slot sizes of their regions.
#include "KavrelDLL.h"
#include "e2/region_table.h"

namespace regions = kavrel::e2::regions;

int32_t SizeofTxcvrPins() { return static_cast<int32_t>(regions::kTxcvrPins.slotSize); }
int32_t SizeofTxcvrStatus() { return static_cast<int32_t>(regions::kTxcvrStatus.slotSize); }
int32_t SizeofTxcvrSettings() { return static_cast<int32_t>(regions::kTxcvrSettings.slotSize); }
int32_t SizeofChannel() { return static_cast<int32_t>(regions::kChannels.slotSize); }
int32_t SizeofSelcallHistory() { return static_cast<int32_t>(regions::kSelcallInBox.slotSize); }
