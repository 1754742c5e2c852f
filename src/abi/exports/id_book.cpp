// Exports: the ID book, 100 entries in two banks through one working record.
#include "KavrelDLL.h"
#include "e2/working_records.h"

namespace e2 = kavrel::e2;
using e2::records::idBook;

int32_t _ReadIDBookEntry(int32_t index) { return idBook.Read(e2::id_book::kSlots, index); }
int32_t _WriteIDBookEntry(int32_t index) { return idBook.Write(e2::id_book::kSlots, index); }
int32_t _GetIDBookEntryElement(const char* name, void* value) { return idBook.Get<e2::id_book::kFields>(name, value); }
int32_t _SetIDBookEntryElement(const char* name, const void* value) {
  return idBook.Set<e2::id_book::kFields>(name, value);
}
