/*
 * Turns command words into edits and applies them in two phases. The words are split into paths
 * and values, each path is resolved and each value converted, and the edits are gathered by slot.
 * ApplyEdits runs only after the last conversion has succeeded.
 */
#include "documents/assignments.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <utility>

#include "documents/image_document.h"
#include "formats/text_codec.h"
#include "messages/failure.h"
#include "messages/shown_input.h"
#include "values/element_path.h"
#include "values/element_values.h"

namespace kavrel::tool {
namespace {

// The (path, value) pairs that the words write.
std::vector<std::pair<std::string, std::string>> Pairs(const std::vector<std::string>& words) {
  // The two-word form applies only when the first word has no '='; the value may contain one. With
  // '=' in the first word, both words are read as separate assignments.
  if (words.size() == 2 && words[0].find('=') == std::string::npos) {
    return {{words[0], words[1]}};
  }
  std::vector<std::pair<std::string, std::string>> pairs;
  for (const std::string& word : words) {
    const std::size_t equals = word.find('=');
    if (equals == std::string::npos) {
      throw Failure("assignment " + InQuotes(word) +
                    ": write PATH=VALUE, such as channels[7].Mode=2 (or one PATH and its VALUE as two words)");
    }
    // Splits at the first '=', so A=B=C assigns B=C to A.
    pairs.emplace_back(word.substr(0, equals), word.substr(equals + 1));
  }
  return pairs;
}

}  // namespace

void ApplyAssignments(const std::vector<std::string>& words, bool truncate) {
  // The edits of each slot, slots in the order in which the assignments first name them.
  std::vector<std::pair<std::pair<const Family*, int>, std::vector<Edit>>> slots;
  // Holds resolved elements, not texts, so two spellings of one path would count as the same
  // element.
  std::set<std::tuple<const Family*, int, const Element*>> assigned;
  for (const auto& [text, value] : Pairs(words)) {
    const ElementPath path = ParsePath(text);
    const std::string place = "path " + InQuotes(text, 80);
    if (path.element == nullptr) {
      throw Failure(place + ": names " + (path.slot ? "a slot" : "a family") +
                    ", not one element; set takes an element such as channels[7].RXFrequency");
    }
    // A path that gives no slot is applied to slot 0.
    const int slot = path.slot.value_or(0);
    if (!assigned.insert({path.family, slot, path.element}).second) {
      throw Failure(place + ": the element is assigned a second time; assign each element once");
    }
    const std::string where = "value for " + Shown(text, 80);
    Bytes bytes = path.element->kind == FieldKind::kText
                      ? TextValue(*path.element, EscapedTextToBytes(value, where), truncate, where)
                      : NumberFromText(*path.element, value, truncate, where);
    const std::pair<const Family*, int> key{path.family, slot};
    // A search through the vector keeps the slots in the order of first mention; a map keyed by
    // family pointer would sort them by address.
    auto found = std::find_if(slots.begin(), slots.end(), [&](const auto& entry) { return entry.first == key; });
    if (found == slots.end()) {
      found = slots.insert(slots.end(), {key, {}});
    }
    found->second.push_back(Edit{path.element, std::move(bytes)});
  }
  for (const auto& [key, edits] : slots) {
    ApplyEdits(*key.first, key.second, edits);
  }
}

}  // namespace kavrel::tool
