#include "e2/e2_catalog.h"

#include "KavrelDLL.h"
#include "e2/channels.h"

namespace kavrel::fuzz::e2 {

std::int32_t SlotFamily::SlotCount() const {
  std::int32_t count = 0;
  for (const Area& area : areas) {
    count += static_cast<std::int32_t>(area.slots);
  }
  return count;
}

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

enum RecordId : int { kChannel, kChannelLabel };

const Record kRecords[] = {
    {"ChannelRecord", 16},
    {"ChannelLabelRecord", 20},
};

const std::vector<SlotFamily>& SlotFamilyList() {
  static const std::vector<SlotFamily> families{
      {"channels", kChannel, {{12200, 512}}, true, _ReadChannel, _WriteChannel},
      {"channel labels", kChannelLabel, {{1000, 128}}, true, _ReadChannelLabel, _WriteChannelLabel},
  };
  return families;
}

const NamedElements kNamed[] = {
    {"channels", kChannel, kavrel::e2::channels::kFields.fields(), _GetChannelElement,
     _SetChannelElement},
};

const WholeText kWholeTexts[] = {
    {"channel labels", kChannelLabel, 20, _GetChannelLabel, _SetChannelLabel},
};

}  // namespace

std::span<const Record> Records() { return kRecords; }
std::span<const SlotFamily> SlotFamilies() { return SlotFamilyList(); }
std::span<const NamedElements> NamedFamilies() { return kNamed; }
std::span<const WholeText> WholeTexts() { return kWholeTexts; }
std::span<const NumberedWords> NumberedFamilies() { return {}; }
std::span<const InPlaceWords> InPlaceFamilies() { return {}; }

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
