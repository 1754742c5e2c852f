// The one settings working record, shared by the settings elements and the menu locks.
#pragma once

#include "txcvr/settings.h"
#include "txcvr/single_record.h"

namespace kavrel::txcvr::settings {

using SettingsRecord = SingleRecord<e2::regions::kTxcvrSettings, kFields>;

// The working record of the whole 284-byte settings slot, menu lock map included.
SettingsRecord& WorkingRecord();

}  // namespace kavrel::txcvr::settings
