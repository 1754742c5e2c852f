// Each LAYOUT_CASE but 0 declares a table that the compiler must refuse.
#include "engine/field_table.h"

using namespace kavrel;

#if LAYOUT_CASE == 0  // sound: adjoining fields, a text, a byte
constexpr FieldTable<12, 4> kTable{
    {{UnsignedBits("A", 0, 0, 4), SignedBits("B", 0, 4, 28), Text("C", 4, 7), LockByte("D", 11)}}};
#elif LAYOUT_CASE == 1   // two fields share bit 3
constexpr FieldTable<8, 2> kTable{{{UnsignedBits("A", 0, 0, 4), UnsignedBits("B", 0, 3, 2)}}};
#elif LAYOUT_CASE == 2   // a field crosses its word boundary
constexpr FieldTable<8, 1> kTable{{{UnsignedBits("A", 0, 30, 4)}}};
#elif LAYOUT_CASE == 3   // two fields share a name
constexpr FieldTable<8, 2> kTable{{{UnsignedBits("A", 0, 0, 1), UnsignedBits("A", 4, 0, 1)}}};
#elif LAYOUT_CASE == 4   // a text runs past the end of the record
constexpr FieldTable<8, 1> kTable{{{Text("A", 4, 5)}}};
#elif LAYOUT_CASE == 5   // a text overlaps a word's bits
constexpr FieldTable<8, 2> kTable{{{Word("A", 0), Text("B", 3, 2)}}};
#elif LAYOUT_CASE == 6   // the stated field count is larger than the rows given
constexpr FieldTable<8, 3> kTable{{{Word("A", 0), Word("B", 4)}}};
#elif LAYOUT_CASE == 7   // a field outside the byte range the table owns
constexpr FieldTable<8, 1> kTable{{{LockByte("A", 2)}}, 4, 8};
#elif LAYOUT_CASE == 8   // a bit-field's word at an offset that is not a multiple of 4
constexpr FieldTable<8, 1> kTable{{{UnsignedBits("A", 2, 0, 4)}}};
#elif LAYOUT_CASE == 9   // a signed field of 1 bit, which could hold only its sign
constexpr FieldTable<8, 1> kTable{{{SignedBits("A", 0, 0, 1)}}};
#elif LAYOUT_CASE == 10  // a bit-field of no bits
constexpr FieldTable<8, 1> kTable{{{UnsignedBits("A", 0, 5, 0)}}};
#elif LAYOUT_CASE == 11  // a text of no bytes
constexpr FieldTable<8, 1> kTable{{{Text("A", 2, 0)}}};
#elif LAYOUT_CASE == 12  // a name of 49 bytes, one more than the index keeps
constexpr FieldTable<8, 1> kTable{{{Word("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvw", 0)}}};
#elif LAYOUT_CASE == 13  // two names of 34 bytes that differ only in byte 16, where no probe reaches
constexpr FieldTable<8, 2> kTable{
    {{Word("AAAAAAAAAAAAAAAAxBBBBBBBBBBBBBBBBB", 0), Word("AAAAAAAAAAAAAAAAyBBBBBBBBBBBBBBBBB", 4)}}};
#elif LAYOUT_CASE == 14  // sound: a name of exactly 48 bytes
constexpr FieldTable<8, 1> kTable{{{Word("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuv", 0)}}};
#endif

int main() { return kTable.Fields().empty() ? 1 : 0; }
