/*
 * Turns a written path into pointers to a family and an element, with a slot number between them
 * where the family has slots. ParsePath drives a PathReader, a cursor that moves only forward: it
 * takes the family key, then the slot's bracket, then the element, and may stop after any of these
 * with the later fields unset. The family's shape decides whether an element is implied, numbered
 * or named. Errors start with the quoted path, through Where.
 */
#include "values/element_path.h"

#include <cctype>
#include <charconv>

#include "messages/failure.h"
#include "messages/shown_input.h"
#include "messages/suggest.h"
#include "values/slot_index.h"

namespace kavrel::tool {
namespace {

// An empty text is refused, and so are signs and spaces. ParsePath relies on this: from_chars
// alone would read "5x" as 5.
bool IsDigits(const std::string& text) {
  if (text.empty()) {
    return false;
  }
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) {
      return false;
    }
  }
  return true;
}

// A bracketed part: [7] gives {"7", false}, ["name"] or ['name'] gives {"name", true}.
struct Bracket {
  std::string text;
  bool quoted;
};

// Keeps a reference, so the path must outlive the reader. Peek is for a position before the end;
// callers test AtEnd first.
class PathReader {
 public:
  explicit PathReader(const std::string& path) : path_(path) {}

  Failure Error(const std::string& what) const { return Failure(Where() + ": " + what); }
  std::string Where() const { return "path " + InQuotes(path_, 80); }

  bool AtEnd() const { return position_ == path_.size(); }
  char Peek() const { return path_[position_]; }

  std::string FamilyKey() {
    const std::size_t start = position_;
    while (!AtEnd() && Peek() != '[' && Peek() != '.') {
      ++position_;
    }
    return path_.substr(start, position_ - start);
  }

  Bracket ReadBracket() {
    ++position_;  // '['
    if (!AtEnd() && (Peek() == '"' || Peek() == '\'')) {
      const char quote = Peek();
      // The first matching quote ends the name, so a name may hold dots, "]" and the other kind of
      // quote, but not its own. In x["ab"] the closing quote is at 5, the text is the two
      // characters from 3, and the position becomes 7, the end.
      const std::size_t close = path_.find(quote, position_ + 1);
      if (close == std::string::npos || close + 1 >= path_.size() || path_[close + 1] != ']') {
        throw Error("a quoted name in brackets must end with " + std::string(1, quote) + "]");
      }
      Bracket bracket{path_.substr(position_ + 1, close - position_ - 1), true};
      position_ = close + 2;
      return bracket;
    }
    const std::size_t close = path_.find(']', position_);
    if (close == std::string::npos) {
      throw Error("a \"[\" has no \"]\"");
    }
    Bracket bracket{path_.substr(position_, close - position_), false};
    position_ = close + 1;
    return bracket;
  }

  std::string Remaining() const { return path_.substr(position_); }

  // The rest of the path after a dot: a whole element name.
  std::string Rest() {
    // Takes everything that is left, so selcallin[0].Time.hours gives "Time.hours" and no check
    // for trailing text is needed after it.
    ++position_;  // '.'
    std::string rest = path_.substr(position_);
    position_ = path_.size();
    return rest;
  }

 private:
  const std::string& path_;
  std::size_t position_ = 0;
};

}  // namespace

ElementPath ParsePath(const std::string& path) {
  PathReader reader(path);
  ElementPath result;
  const std::string key = reader.FamilyKey();
  try {
    result.family = &FamilyNamed(key);
  } catch (const Failure& failure) {
    // The lookup knows only the key, so its message is thrown again with the whole path in front.
    throw reader.Error(failure.what());
  }
  const Family& family = *result.family;

  if (family.Slotted()) {
    if (reader.AtEnd()) {
      return result;
    }
    if (reader.Peek() != '[') {
      throw reader.Error(family.key + " has slots: give an index such as " + family.key + "[0]");
    }
    const Bracket index = reader.ReadBracket();
    if (index.quoted) {
      throw reader.Error(InQuotes(index.text) + " is not a slot index");
    }
    result.slot = SlotNamed(family, index.text, reader.Where());
    // The slot itself is the value here, so the element is filled in although the path names none.
    if (family.shape == Shape::kText) {
      result.element = &family.elements.front();
      if (!reader.AtEnd()) {
        throw reader.Error("a " + family.key + " slot is one text and has no elements");
      }
      return result;
    }
  }

  if (reader.AtEnd()) {
    return result;
  }
  std::string name;
  if (reader.Peek() == '.') {
    name = reader.Rest();
  } else if (reader.Peek() == '[') {
    const Bracket bracket = reader.ReadBracket();
    // A bare bracket can number a list's value but cannot name a record's element. result.slot is
    // read only for a slotted family, where it was set above.
    if (!bracket.quoted && family.shape == Shape::kRecord) {
      throw reader.Error(family.Slotted()
                             ? "give an element name after the index, such as " + family.key + "[" +
                                   std::to_string(*result.slot) + "]." + family.elements.front().name
                             : family.key + " is a single record without slots; name an element, such as " +
                                   family.key + "." + family.elements.front().name);
    }
    name = bracket.text;
    if (!reader.AtEnd()) {
      throw reader.Error("unexpected text after the element: " + InQuotes(reader.Remaining()));
    }
  } else {
    // Reached only by text straight after a slot's bracket, as in channels[7]x, since FamilyKey
    // stops nowhere but at a dot, a "[" or the end.
    throw reader.Error("expected \".\" or \"[\" after " + family.key);
  }

  if (family.shape == Shape::kList) {
    if (!IsDigits(name)) {
      throw reader.Error("the values of a " + family.key + " entry are numbered 0 to " +
                         std::to_string(family.elements.size() - 1));
    }
    // A number too large for size_t sets error and gets the same message as one past the last
    // value. In scantables[2][5] the 2 is the slot and position 5 the sixth value.
    std::size_t position = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), position);
    if (error != std::errc() || position >= family.elements.size()) {
      throw reader.Error("position " + Shown(name, 40) + " is out of range: an entry of " + family.key + " has " +
                         std::to_string(family.elements.size()) + " values, 0 to " +
                         std::to_string(family.elements.size() - 1));
    }
    result.element = &family.elements[position];
    return result;
  }
  result.element = &ElementNamed(family, name, reader.Where());
  return result;
}

}  // namespace kavrel::tool
