// Exports: the selcall history in box and out box, through their one working record.
#include "KavrelDLL.h"
#include "e2/families/selcall_history.h"

namespace history = kavrel::e2::selcall_history;

int32_t _ReadSelcallHistoryInBox(int32_t index) { return history::ReadInBox(index); }
int32_t _WriteSelcallHistoryInBox(int32_t index) { return history::WriteInBox(index); }
int32_t _ReadSelcallHistoryOutBox(int32_t index) { return history::ReadOutBox(index); }
int32_t _WriteSelcallHistoryOutBox(int32_t index) { return history::WriteOutBox(index); }
int32_t _GetSelcallHistoryElement(const char* name, void* value) { return history::GetElement(name, value); }
int32_t _SetSelcallHistoryElement(const char* name, const void* value) { return history::SetElement(name, value); }
