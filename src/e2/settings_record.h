// The one settings working record, shared by the settings elements and the menu locks.
#pragma once

#include "e2/families/settings.h"
#include "e2/single_record.h"

namespace kavrel::txcvr::settings {

using SettingsRecord = SingleRecord<e2::regions::kTxcvrSettings, kFields>;

namespace detail {
inline constinit SettingsRecord workingRecord;
}  // namespace detail

// The working record of the whole 284-byte settings slot, menu lock map included. Inline,
// so that the menu lock calls reach it without a call of their own.
inline SettingsRecord& WorkingRecord() { return detail::workingRecord; }

}  // namespace kavrel::txcvr::settings
