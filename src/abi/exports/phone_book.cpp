// Exports: the phone book, 50 entries through its own working record.
#include "KavrelDLL.h"
#include "e2/families/phone_book.h"

namespace phone_book = kavrel::e2::phone_book;

int32_t _ReadPhoneBookEntry(int32_t index) { return phone_book::Read(index); }
int32_t _WritePhoneBookEntry(int32_t index) { return phone_book::Write(index); }
int32_t _GetPhoneBookEntryElement(const char* name, void* value) { return phone_book::GetElement(name, value); }
int32_t _SetPhoneBookEntryElement(const char* name, const void* value) { return phone_book::SetElement(name, value); }
