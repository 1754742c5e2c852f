#include "documents/image_document.h"

#include <set>

#include "KavrelDLL.h"
#include "formats/json_reader.h"
#include "messages/failure.h"
#include "messages/shown_input.h"
#include "values/slot_index.h"

namespace kavrel::tool {
namespace {

void Expect(std::int32_t result, const std::string& what) {
  if (result != 1) {
    throw Failure("the library refused " + what);
  }
}

void ReadSlot(const Family& family, int slot) { Expect(family.Read(slot), "to read " + SlotPlace(family, slot)); }

Json DumpReadSlot(const Family& family, int slot, bool showSecrets) {
  const auto valueOf = [&](const Element& element) -> Json {
    if (element.secret && !showSecrets) {
      return nullptr;
    }
    Bytes value(element.ValueSize());
    Expect(family.Get(slot, family.IndexOf(element), value.data()), "to get " + ElementPlace(family, slot, element));
    return ValueToJson(element, value);
  };
  switch (family.shape) {
    case Shape::kRecord: {
      Json record = Json::object();
      for (const Element& element : family.elements) {
        record[element.name] = valueOf(element);
      }
      return record;
    }
    case Shape::kList: {
      Json list = Json::array();
      for (const Element& element : family.elements) {
        list.push_back(valueOf(element));
      }
      return list;
    }
    case Shape::kText: return valueOf(family.elements.front());
  }
  return nullptr;
}

// A member of an array (by position) or of an object keyed by index, with its index and
// the index as the document wrote it.
struct IndexedMember {
  long long index;
  std::string written;
  const Json* value;
};

// The members of an array or of an object keyed by index. Two keys that name the same index
// ("7" and "07") are refused like any other duplicate key.
std::vector<IndexedMember> IndexedMembers(const Json& json, const std::string& where, const std::string& expected) {
  std::vector<IndexedMember> members;
  if (json.is_array()) {
    for (std::size_t i = 0; i < json.size(); ++i) {
      members.push_back(IndexedMember{static_cast<long long>(i), std::to_string(i), &json[i]});
    }
  } else if (json.is_object()) {
    std::set<long long> seen;
    for (const auto& [key, value] : json.items()) {
      const std::optional<long long> index = ParseIndex(key);
      if (!index) {
        throw Failure(where + ": " + InQuotes(key) + " is not an index (write a number such as \"7\")");
      }
      if (!seen.insert(*index).second) {
        throw Failure(MemberPath(where, key) + ": index " + Shown(key, 40) +
                      " appears a second time; each may appear once");
      }
      members.push_back(IndexedMember{*index, key, &value});
    }
  } else {
    throw Failure(where + ": expected " + expected + ", found " + Shown(json.dump(-1, ' ', true), 40));
  }
  return members;
}

void ApplySlotJson(const Family& family, int slot, const Json& json, bool truncate, const std::string& source) {
  if (json.is_null()) {
    return;
  }
  const std::string where = source + ": " + SlotPlace(family, slot);
  std::vector<Edit> edits;
  const auto add = [&](const Element& element, const Json& value) {
    if (!value.is_null()) {
      edits.push_back(
          Edit{&element, ValueFromJson(element, value, truncate, source + ": " + ElementPlace(family, slot, element))});
    }
  };
  switch (family.shape) {
    case Shape::kRecord:
      if (!json.is_object()) {
        throw Failure(where + ": expected an object of elements, found " + Shown(json.dump(-1, ' ', true), 40));
      }
      for (const auto& [name, value] : json.items()) {
        add(ElementNamed(family, name, where), value);
      }
      break;
    case Shape::kList:
      for (const auto& [position, written, value] : IndexedMembers(json, where, "an array of numbers")) {
        if (position < 0 || position >= static_cast<long long>(family.elements.size())) {
          throw Failure(where + ": position " + Shown(written, 40) + " is out of range: an entry of " + family.key +
                        " has " + std::to_string(family.elements.size()) + " values, 0 to " +
                        std::to_string(family.elements.size() - 1));
        }
        add(family.elements[static_cast<std::size_t>(position)], *value);
      }
      break;
    case Shape::kText: add(family.elements.front(), json); break;
  }
  ApplyEdits(family, slot, edits);
}

}  // namespace

std::string SlotPlace(const Family& family, int slot) {
  return family.Slotted() ? family.key + "[" + std::to_string(slot) + "]" : family.key;
}

std::string ElementPlace(const Family& family, int slot, const Element& element) {
  const std::string place = SlotPlace(family, slot);
  switch (family.shape) {
    case Shape::kRecord: return place + "." + element.name;
    case Shape::kList: return place + "[" + element.name + "]";
    case Shape::kText: return place;
  }
  return place;
}

void LoadImageFile(const std::string& path) { LoadImage(ReadSizedFile(path, kImageSize, true, "an E2 image"), path); }

void LoadImage(const Bytes& image, const std::string& source) {
  Expect(_SetE2MemoryMap(image.data()), "the image " + source);
}

Bytes TakeImage() {
  Bytes image(kImageSize);
  Expect(_GetE2MemoryMap(image.data()), "to hand back the image");
  return image;
}

Bytes GetValue(const Family& family, int slot, const Element& element) {
  ReadSlot(family, slot);
  Bytes value(element.ValueSize());
  Expect(family.Get(slot, family.IndexOf(element), value.data()), "to get " + ElementPlace(family, slot, element));
  return value;
}

Json DumpElement(const Family& family, int slot, const Element& element, bool showSecrets) {
  if (element.secret && !showSecrets) {
    return nullptr;
  }
  return ValueToJson(element, GetValue(family, slot, element));
}

Json DumpSlot(const Family& family, int slot, bool showSecrets) {
  ReadSlot(family, slot);
  return DumpReadSlot(family, slot, showSecrets);
}

Json DumpFamily(const Family& family, bool showSecrets) {
  if (!family.Slotted()) {
    return DumpSlot(family, 0, showSecrets);
  }
  Json slots = Json::array();
  for (int slot = 0; slot < family.slots; ++slot) {
    slots.push_back(DumpSlot(family, slot, showSecrets));
  }
  return slots;
}

Json DumpImage(bool showSecrets) {
  Json document = Json::object();
  for (const Family& family : catalog::Families()) {
    document[family.key] = DumpFamily(family, showSecrets);
  }
  return document;
}

void ApplyEdits(const Family& family, int slot, const std::vector<Edit>& edits) {
  if (edits.empty()) {
    return;
  }
  ReadSlot(family, slot);
  for (const Edit& edit : edits) {
    const std::size_t index = family.IndexOf(*edit.element);
    Bytes current(edit.element->ValueSize());
    Expect(family.Get(slot, index, current.data()), "to get " + ElementPlace(family, slot, *edit.element));
    // An unchanged value is not set again: a text set would clear the bytes after the
    // text's first zero, which belong to no element and must keep their values.
    if (current != edit.value) {
      Expect(family.Set(slot, index, edit.value.data()), "to set " + ElementPlace(family, slot, *edit.element));
    }
  }
  Expect(family.Write(slot), "to write " + SlotPlace(family, slot));
}

void ApplyDocument(const Json& document, bool truncate, const std::string& source) {
  if (!document.is_object()) {
    throw Failure(source + ": expected an object with one member per family (" + FamilyKeys().front() +
                  ", ...), found " + Shown(document.dump(-1, ' ', true), 40));
  }
  for (const auto& [key, value] : document.items()) {
    const Family* family = nullptr;
    try {
      family = &FamilyNamed(key);
    } catch (const Failure& failure) {
      throw Failure(source + ": " + failure.what());
    }
    if (!family->Slotted()) {
      ApplySlotJson(*family, 0, value, truncate, source);
      continue;
    }
    for (const auto& [slot, written, entry] :
         IndexedMembers(value, source + ": " + key, "an array or an object of slots")) {
      CheckSlot(*family, slot, source + ": " + key, written);
      ApplySlotJson(*family, static_cast<int>(slot), *entry, truncate, source);
    }
  }
}

}  // namespace kavrel::tool
