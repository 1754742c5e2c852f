#include "values/slot_index.h"

#include <charconv>
#include <limits>

#include "messages/failure.h"
#include "messages/shown_input.h"

namespace kavrel::tool {

std::optional<long long> ParseIndex(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  const std::string_view digits = negative ? text.substr(1) : text;
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  unsigned long long magnitude = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
  constexpr auto kMost = static_cast<unsigned long long>(std::numeric_limits<long long>::max());
  if (error != std::errc() || end != digits.data() + digits.size() || magnitude > kMost) {
    return negative ? std::numeric_limits<long long>::min() : std::numeric_limits<long long>::max();
  }
  const auto value = static_cast<long long>(magnitude);
  return negative ? -value : value;
}

int SlotNamed(const Family& family, const std::string& written, const std::string& where) {
  const std::optional<long long> slot = ParseIndex(written);
  if (!slot) {
    throw Failure(where + ": " + InQuotes(written) + " is not a slot index (write a number such as \"7\")");
  }
  CheckSlot(family, *slot, where, written);
  return static_cast<int>(*slot);
}

void CheckSlot(const Family& family, long long slot, const std::string& where, const std::string& written) {
  if (slot < 0 || slot >= family.slots) {
    throw Failure(where + ": index " + (written.empty() ? std::to_string(slot) : Shown(written, 40)) +
                  " is out of range: " + family.key + " has " + std::to_string(family.slots) + " slots, 0 to " +
                  std::to_string(family.slots - 1));
  }
}

}  // namespace kavrel::tool
