// Exports: the selcall history in box and out box, through their one working record.
#include "KavrelDLL.h"
#include "e2/working_records.h"

namespace e2 = kavrel::e2;
namespace history = kavrel::e2::selcall_history;
using e2::records::selcallHistory;

// Both boxes share the record, so a read from either replaces what the other left there. The box
// is chosen only by the slots constant passed here, and the element calls cannot tell which box
// the record came from.
int32_t _ReadSelcallHistoryInBox(int32_t index) { return selcallHistory.Read(history::kInBox, index); }
int32_t _WriteSelcallHistoryInBox(int32_t index) { return selcallHistory.Write(history::kInBox, index); }
int32_t _ReadSelcallHistoryOutBox(int32_t index) { return selcallHistory.Read(history::kOutBox, index); }
int32_t _WriteSelcallHistoryOutBox(int32_t index) { return selcallHistory.Write(history::kOutBox, index); }
int32_t _GetSelcallHistoryElement(const char* name, void* value) {
  return selcallHistory.Get<history::kFields>(name, value);
}
int32_t _SetSelcallHistoryElement(const char* name, const void* value) {
  return selcallHistory.Set<history::kFields>(name, value);
}
