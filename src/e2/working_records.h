// The working record of every record family, zero at load. Inline, so that every export
// reaches its record without a call of its own.
#pragma once

#include "e2/families/channel_labels.h"
#include "e2/families/channels.h"
#include "e2/families/id_book.h"
#include "e2/families/phone_book.h"
#include "e2/families/pins.h"
#include "e2/families/scan_tables.h"
#include "e2/families/selcall_history.h"
#include "e2/families/settings.h"
#include "e2/families/status.h"
#include "e2/working_record.h"

namespace kavrel::e2::records {

inline constinit WorkingRecord<pins::kRecordSize> pins;
inline constinit WorkingRecord<status::kRecordSize> status;
// The whole settings slot, menu lock map included: the settings elements and the menu
// locks are two tables over this one record, and its read and write carry both.
inline constinit WorkingRecord<settings::kRecordSize> settings;
inline constinit WorkingRecord<channels::kRecordSize> channel;
inline constinit WorkingRecord<channel_labels::kRecordSize> channelLabel;
inline constinit WorkingRecord<scan_tables::kRecordSize> scanTable;
// One record serves both boxes: reading one box and writing the other copies an entry
// across.
inline constinit WorkingRecord<selcall_history::kRecordSize> selcallHistory;
inline constinit WorkingRecord<id_book::kRecordSize> idBook;
inline constinit WorkingRecord<phone_book::kRecordSize> phoneBook;

}  // namespace kavrel::e2::records
