/*
 * Sorts the catalog's families into lists by the way their elements are reached. Build() walks
 * them in image order: in-place families go straight to their own list, while the others are tied
 * to a working record, given a slot family unless one already covers their slots, and listed once
 * more by shape. Records are referred to by their index in the record list. The lists are built on
 * first use and stay unchanged, so the spans returned remain valid.
 */
#include "e2/e2_catalog.h"

#include <algorithm>

namespace kavrel::fuzz::e2 {

std::int32_t SlotFamily::SlotCount() const {
  std::int32_t count = 0;
  for (const Area& area : areas) {
    count += static_cast<std::int32_t>(area.slots);
  }
  return count;
}

// Walks the areas, taking off the slots of each one passed. With areas of 3 and 5 slots, index 4
// leaves 1 in the second area: its offset plus one slot size. Negative indexes are refused first,
// since they would pass the `remaining < area.slots` test and give an offset before the area. It
// reads Records(), so Build() must not call it: the static in All() would be entered again during
// its own initialization.
std::int64_t SlotFamily::SlotOffset(std::int32_t index) const {
  if (index < 0) {
    return -1;
  }
  const std::uint32_t slotSize = Records()[static_cast<std::size_t>(record)].size;
  std::int64_t remaining = index;
  for (const Area& area : areas) {
    if (remaining < area.slots) {
      return area.offset + remaining * slotSize;
    }
    remaining -= area.slots;
  }
  return -1;
}

namespace {

using catalog::Family;

// The catalog's families in image order (the order of their first slot); the settings come
// before their menu locks, which share their slot.
std::vector<const Family*> InImageOrder() {
  std::vector<const Family*> families;
  for (const Family& family : catalog::Families()) {
    families.push_back(&family);
  }
  // Stable, so that families with the same first offset keep their catalog order; Build() takes
  // the name and calls of a shared slot family from whichever comes first. Each family needs at
  // least one area here.
  std::stable_sort(families.begin(), families.end(),
                   [](const Family* a, const Family* b) { return a->areas[0].offset < b->areas[0].offset; });
  return families;
}

struct Lists {
  std::vector<Record> records;
  std::vector<SlotFamily> slotFamilies;
  std::vector<NamedElements> named;
  std::vector<WholeText> wholeTexts;
  std::vector<NumberedWords> numbered;
  std::vector<InPlaceWords> inPlace;
};

// The number of the family's working record, added when it is the first family to use it.
int RecordOf(Lists& lists, const Family& family) {
  // Records are matched by name alone, and the size kept is that of the first family to name the
  // record.
  for (std::size_t i = 0; i < lists.records.size(); ++i) {
    if (lists.records[i].name == family.record) {
      return static_cast<int>(i);
    }
  }
  lists.records.push_back(Record{family.record, family.recordSize});
  return static_cast<int>(lists.records.size() - 1);
}

Lists Build() {
  Lists lists;
  for (const Family* family : InImageOrder()) {
    // Handled before RecordOf(), so that these families add neither a working record nor a slot
    // family.
    if (family->InPlace()) {
      lists.inPlace.push_back(InPlaceWords{family->areas[0].offset, family->slots,
                                           static_cast<std::int32_t>(family->elements.size()),
                                           family->exports.getInPlace, family->exports.setInPlace});
      continue;
    }
    const int record = RecordOf(lists, *family);
    // Two families that move the same slots (the settings and their menu locks) are one
    // slot family; two that reach the same elements (the selcall boxes) one named family.
    const bool slotsSeen =
        std::any_of(lists.slotFamilies.begin(), lists.slotFamilies.end(), [&](const SlotFamily& seen) {
          return seen.record == record && seen.areas[0].offset == family->areas[0].offset;
        });
    if (!slotsSeen) {
      // The lambdas copy the pointer, not the loop variable, so the catalog's family objects must
      // outlive these lists.
      SlotFamily slots{family->description,
                       record,
                       {},
                       family->Slotted(),
                       [family](std::int32_t index) { return family->Read(index); },
                       [family](std::int32_t index) { return family->Write(index); }};
      for (const catalog::Area& area : family->areas) {
        slots.areas.push_back(Area{area.offset, area.slots});
      }
      lists.slotFamilies.push_back(std::move(slots));
    }
    // Runs even when the slots were already listed: a family sharing them can still bring elements
    // of its own.
    switch (family->shape) {
      case catalog::Shape::kRecord:
        // The same getter means the same elements, so the first family with it stands for the
        // others.
        if (std::none_of(lists.named.begin(), lists.named.end(),
                         [&](const NamedElements& seen) { return seen.get == family->exports.getNamed; })) {
          lists.named.push_back(NamedElements{family->description, record, family->fields, family->exports.getNamed,
                                              family->exports.setNamed});
        }
        break;
      case catalog::Shape::kText:
        lists.wholeTexts.push_back(WholeText{family->description, record, family->recordSize, family->exports.getText,
                                             family->exports.setText});
        break;
      case catalog::Shape::kList:
        lists.numbered.push_back(NumberedWords{family->description, record,
                                               static_cast<std::int32_t>(family->elements.size()),
                                               family->exports.getEntry, family->exports.setEntry});
        break;
    }
  }
  return lists;
}

const Lists& All() {
  static const Lists lists = Build();
  return lists;
}

}  // namespace

std::span<const Record> Records() { return All().records; }
std::span<const SlotFamily> SlotFamilies() { return All().slotFamilies; }
std::span<const NamedElements> NamedFamilies() { return All().named; }
std::span<const WholeText> WholeTexts() { return All().wholeTexts; }
std::span<const NumberedWords> NumberedFamilies() { return All().numbered; }
std::span<const InPlaceWords> InPlaceFamilies() { return All().inPlace; }

std::span<const std::string_view> AllNames() {
  // Built from the finished named list. A name that occurs in several families is kept each time,
  // and the views point to the catalog's own text.
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> all;
    for (const NamedElements& family : NamedFamilies()) {
      for (const Field& field : family.fields) {
        all.push_back(field.name);
      }
    }
    return all;
  }();
  return names;
}

}  // namespace kavrel::fuzz::e2
