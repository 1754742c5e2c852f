// Exports: the ID book, 100 entries in two banks through one working record.
#include "KavrelDLL.h"
#include "e2/families/id_book.h"

namespace id_book = kavrel::e2::id_book;

int32_t _ReadIDBookEntry(int32_t index) { return id_book::Read(index); }
int32_t _WriteIDBookEntry(int32_t index) { return id_book::Write(index); }
int32_t _GetIDBookEntryElement(const char* name, void* value) { return id_book::GetElement(name, value); }
int32_t _SetIDBookEntryElement(const char* name, const void* value) { return id_book::SetElement(name, value); }
