// Phone book: 50 PhoneBookRecord entries of a label and a number, moved through one
// working record of its own.
#pragma once

#include <cstddef>
#include <cstdint>

#include "e2/region_table.h"
#include "e2/slot_rule.h"
#include "engine/field_table.h"

namespace kavrel::e2::phone_book {

inline constexpr std::size_t kRecordSize = 44;

// PhoneBookRecord. The label and the number adjoin with no byte between them, so the
// number starts at the odd offset 23; together they fill the record. Both are one byte
// wider than the sizes that the dimension queries report.
// clang-format off
inline constexpr FieldTable<kRecordSize, 2> kFields{{{
    //    name      offset  bytes
    Text("Label",        0,  23),
    Text("Number",      23,  21),
}}};
// clang-format on

inline constexpr SlotRule<kRecordSize> kSlots{{regions::kPhoneBook}};

}  // namespace kavrel::e2::phone_book
