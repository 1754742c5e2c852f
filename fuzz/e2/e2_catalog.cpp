/*
 * Builds, once and on first use, the lists of E2 records, slots, elements and words that the
 * accessors at the end return as spans. Catalog families are paired by key with their documented
 * layouts and sorted by image offset, and Build then walks the pairs to fill the lists. An
 * in-place family gives one entry and nothing else; the others refer to a working record by its
 * index, share slot families where their slots coincide, and are listed again according to their
 * shape. The lists do not change afterwards, which keeps the spans valid.
 */
#include "e2/e2_catalog.h"

#include <algorithm>
#include <deque>
#include <stdexcept>
#include <string>

#include "documented_layout.h"

namespace kavrel::fuzz::e2 {

std::int32_t SlotFamily::SlotCount() const {
  std::int32_t count = 0;
  for (const Area& area : areas) {
    count += static_cast<std::int32_t>(area.slots);
  }
  return count;
}

// Treats the areas as one run of slots and returns the image offset of the slot, or -1 for an
// index outside them. With areas of 10 and 5 slots, index 12 passes the first area with 2
// remaining and gives the second area's offset plus 2 slot sizes; index 15 gives -1. The slot size
// comes from Records(), so this must not be called while Build is still running, as that would
// re-enter the initialization of the static lists.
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

// A catalog family with its documented layout: the catalog gives its exports, the
// documented layout its slots and elements.
struct Documented {
  // Borrowed from the catalog, and also captured by the slot functions that Build makes, so the
  // catalog's families must stay in place as long as the lists are used.
  const Family* family;
  const DocFamily* layout;

  std::uint32_t SlotSize() const { return layout->area->slotSize; }
  std::uint32_t FirstOffset() const { return layout->area->offset; }
};

// The catalog's families in image order (the order of their first slot as documented); the
// settings come before their menu locks, which share their slot.
std::vector<Documented> InImageOrder() {
  std::vector<Documented> families;
  for (const Family& family : catalog::Families()) {
    const DocFamily* layout = DocFamilyByKey(family.key.c_str());
    if (layout == nullptr) {
      throw std::logic_error("the documented layout has no family " + family.key);
    }
    families.push_back(Documented{&family, layout});
  }
  // The sort must be stable: families with the same first offset keep their catalog order, and
  // that order decides which of them Build meets first and lists.
  std::stable_sort(families.begin(), families.end(),
                   [](const Documented& a, const Documented& b) { return a.FirstOffset() < b.FirstOffset(); });
  return families;
}

FieldKind KindOf(DocKind kind) {
  switch (kind) {
    case DOC_UNSIGNED: return FieldKind::kUnsigned;
    case DOC_SIGNED: return FieldKind::kSigned;
    case DOC_TEXT: return FieldKind::kText;
    case DOC_LOCK: return FieldKind::kByte;
  }
  throw std::logic_error("an element of unknown kind in the documented layout");
}

struct Lists {
  std::vector<Record> records;
  std::vector<SlotFamily> slotFamilies;
  std::vector<NamedElements> named;
  std::vector<WholeText> wholeTexts;
  std::vector<NumberedWords> numbered;
  std::vector<InPlaceWords> inPlace;
  std::deque<std::vector<Field>> fields;  // the named families' elements, where they stay
};

// The number of the family's working record, added when it is the first family to use it.
int RecordOf(Lists& lists, const Documented& documented) {
  // Records are matched by name alone, and the size is taken from the first family met. The
  // returned number stays right as the list grows, where a pointer to the record might not.
  for (std::size_t i = 0; i < lists.records.size(); ++i) {
    if (lists.records[i].name == documented.family->record) {
      return static_cast<int>(i);
    }
  }
  lists.records.push_back(Record{documented.family->record, documented.SlotSize()});
  return static_cast<int>(lists.records.size() - 1);
}

// The documented elements that have a name, as the field model reads them.
std::span<const Field> NamedFields(Lists& lists, const DocFamily& layout) {
  // The vector is filled completely before the span over it is returned, since further growth
  // could move the fields away from under that span. Unnamed elements are skipped, so positions
  // here can differ from those in the documented layout.
  std::vector<Field>& fields = lists.fields.emplace_back();
  for (std::size_t i = 0; i < layout.elementCount; ++i) {
    const DocElement& element = layout.elements[i];
    if (element.name != nullptr) {
      fields.push_back(Field{element.name, KindOf(element.kind), static_cast<std::uint16_t>(element.offset),
                             static_cast<std::uint8_t>(element.firstBit), static_cast<std::uint8_t>(element.width)});
    }
  }
  return fields;
}

Lists Build() {
  Lists lists;
  for (const Documented& documented : InImageOrder()) {
    const Family* family = documented.family;
    const DocFamily& layout = *documented.layout;
    // In-place words are reached without a working record or slots, so neither is registered for
    // them.
    if (family->InPlace()) {
      lists.inPlace.push_back(InPlaceWords{documented.FirstOffset(), static_cast<std::int32_t>(DocSlotCount(&layout)),
                                           static_cast<std::int32_t>(layout.elementCount), family->exports.getInPlace,
                                           family->exports.setInPlace});
      continue;
    }
    const int record = RecordOf(lists, documented);
    // Two families that move the same slots (the settings and their menu locks) are one
    // slot family; two that reach the same elements (the selcall boxes) one named family.
    const bool slotsSeen =
        std::any_of(lists.slotFamilies.begin(), lists.slotFamilies.end(), [&](const SlotFamily& seen) {
          // The record and the first area's offset identify the slots; areas[0] exists because
          // every slot family is created with one area.
          return seen.record == record && seen.areas[0].offset == documented.FirstOffset();
        });
    if (!slotsSeen) {
      // The two functions capture the family pointer by value, so they outlast this pass of the
      // loop.
      SlotFamily slots{family->description,
                       record,
                       {Area{layout.area->offset, layout.area->slots}},
                       family->Slotted(),
                       [family](std::int32_t index) { return family->Read(index); },
                       [family](std::int32_t index) { return family->Write(index); }};
      if (layout.secondArea != nullptr) {
        slots.areas.push_back(Area{layout.secondArea->offset, layout.secondArea->slots});
      }
      lists.slotFamilies.push_back(std::move(slots));
    }
    // Runs even when the slots were already seen: families that share slots can still have
    // elements of their own to list.
    switch (family->shape) {
      case catalog::Shape::kRecord:
        // The getter's address tells whether two families reach the same elements, whatever their
        // descriptions say.
        if (std::none_of(lists.named.begin(), lists.named.end(),
                         [&](const NamedElements& seen) { return seen.get == family->exports.getNamed; })) {
          lists.named.push_back(NamedElements{family->description, record, NamedFields(lists, layout),
                                              family->exports.getNamed, family->exports.setNamed});
        }
        break;
      case catalog::Shape::kText:
        lists.wholeTexts.push_back(WholeText{family->description, record, documented.SlotSize(),
                                             family->exports.getText, family->exports.setText});
        break;
      case catalog::Shape::kList:
        lists.numbered.push_back(NumberedWords{family->description, record,
                                               static_cast<std::int32_t>(layout.elementCount), family->exports.getEntry,
                                               family->exports.setEntry});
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

// Joins the names family by family in list order. A name that occurs in several families is
// repeated, so a position here is not a count of distinct names.
std::span<const std::string_view> AllNames() {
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
