// Exports: the phone book, 50 entries through its own working record.
#include "KavrelDLL.h"
#include "e2/working_records.h"

namespace e2 = kavrel::e2;
using e2::records::phoneBook;

// The element calls below take no index, so they concern whichever entry the record holds. Reading
// another entry before writing this one back replaces the changes made to the record.
int32_t _ReadPhoneBookEntry(int32_t index) { return phoneBook.Read(e2::phone_book::kSlots, index); }
int32_t _WritePhoneBookEntry(int32_t index) { return phoneBook.Write(e2::phone_book::kSlots, index); }
int32_t _GetPhoneBookEntryElement(const char* name, void* value) {
  return phoneBook.Get<e2::phone_book::kFields>(name, value);
}
int32_t _SetPhoneBookEntryElement(const char* name, const void* value) {
  return phoneBook.Set<e2::phone_book::kFields>(name, value);
}
