/*
 * Turns bytes of a fuzz input into an element name and looks up the field that a name denotes.
 * ChooseName reads a byte for the source, builds the name in a string that Mutate may edit, and
 * stores it with its terminating zero. The reads and their order are the input format, so changing
 * them changes what existing inputs decode to.
 */
#include "e2/name_choice.h"

#include <cstring>
#include <string>

namespace kavrel::fuzz::e2 {
namespace {

std::string_view AnyName(ByteReader& input) {
  const auto names = AllNames();
  return names[input.U16() % names.size()];
}

// Kind, position and character are read even when the chosen kind ignores them, so a mutation
// takes three bytes, or five when kind 6 appends a second name.
void Mutate(std::string& name, ByteReader& input) {
  const std::uint8_t kind = input.Byte() % 8;
  const std::uint8_t where = input.Byte();
  const auto byte = static_cast<char>(input.Byte());
  const std::size_t at = name.empty() ? 0 : where % name.size();
  switch (kind) {
    case 0:  // the other letter case
      if (!name.empty()) {
        const char c = name[at];
        name[at] = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : (c >= 'A' && c <= 'Z' ? c + 32 : c));
      }
      break;
    case 1:  // cut short
      name.resize(where % (name.size() + 1));
      break;
    case 2: name.push_back(byte); break;
    case 3: name.insert(name.begin() + static_cast<std::ptrdiff_t>(where % (name.size() + 1)), byte); break;
    case 4:
      if (!name.empty()) {
        name[at] = byte;
      }
      break;
    case 5:
      if (!name.empty()) {
        name.erase(at, 1);
      }
      break;
    case 6:  // two names run together, or a name with a trailing blank
      name += (byte & 1) != 0 ? std::string(AnyName(input)) : std::string(" ");
      break;
    case 7: {  // the dotted prefix of a name
      const std::size_t dot = name.find('.', at);
      // The search starts at the chosen position and keeps the dot it finds: in "ab.cd.e" position
      // 3 gives "ab.cd.". With no dot from there on, the name stays whole.
      name.resize(dot == std::string::npos ? name.size() : dot + 1);
      break;
    }
  }
}

}  // namespace

std::string_view ChosenName::Text() const {
  const auto* start = reinterpret_cast<const char*>(bytes.data());
  return {start, std::strlen(start)};
}

ChosenName ChooseName(ByteReader& input, const NamedElements& family) {
  std::string name;
  switch (static_cast<NameSource>(input.Byte() % static_cast<std::uint8_t>(NameSource::kCount))) {
    case NameSource::kOwn: name = family.fields[input.Byte() % family.fields.size()].name; break;
    case NameSource::kOther: name = AnyName(input); break;
    case NameSource::kMutated: {
      name = AnyName(input);
      const int mutations = 1 + input.Byte() % 4;
      for (int i = 0; i < mutations; ++i) {
        Mutate(name, input);
      }
      break;
    }
    case NameSource::kRaw:
    // The modulo above never yields kCount; it is listed so that the switch names each enumerator.
    case NameSource::kCount: {
      const std::vector<std::uint8_t> raw = input.Bytes(input.Byte() % 80);
      name.assign(raw.begin(), raw.end());
      break;
    }
  }
  // The name's bytes and its terminating zero in one allocation.
  const auto* text = reinterpret_cast<const std::uint8_t*>(name.c_str());
  ChosenName chosen;
  chosen.bytes.assign(text, text + name.size() + 1);
  return chosen;
}

const Field* FindField(const NamedElements& family, std::string_view name) {
  for (const Field& field : family.fields) {
    if (field.name == name) {
      return &field;
    }
  }
  return nullptr;
}

}  // namespace kavrel::fuzz::e2
