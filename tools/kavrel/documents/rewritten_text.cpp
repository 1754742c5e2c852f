#include "documents/rewritten_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace kavrel::tool {
namespace {

bool Digit(char c) { return c >= '0' && c <= '9'; }

// A number as a spreadsheet reads one from a text: a sign or parentheses for a negative
// number, digits with thousands separators, a fraction, an exponent. What the text holds
// beyond the plain form is collected in `how`.
struct ReadNumber {
  double value = 0;
  bool exponent = false;
  std::string how;
};

std::optional<ReadNumber> SpreadsheetNumber(std::string_view text) {
  ReadNumber number;
  std::string plain;
  bool negative = false;
  if (text.size() > 2 && text.front() == '(' && text.back() == ')') {
    negative = true;
    text = text.substr(1, text.size() - 2);
    number.how = "parentheses made a minus sign";
  }
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = negative || text.front() == '-';
    if (text.front() == '+') {
      number.how = "the leading + dropped";
    }
    text.remove_prefix(1);
  }
  std::size_t i = 0;
  std::size_t integerDigits = 0;
  for (; i < text.size() && (Digit(text[i]) || (text[i] == ',' && integerDigits > 0)); ++i) {
    if (text[i] == ',') {
      if (i + 3 >= text.size() || !Digit(text[i + 1]) || !Digit(text[i + 2]) || !Digit(text[i + 3]) ||
          (i + 4 < text.size() && Digit(text[i + 4]))) {
        return std::nullopt;  // a comma that separates no thousands
      }
      number.how = "the thousands separators dropped";
      continue;
    }
    plain += text[i];
    ++integerDigits;
  }
  if (integerDigits == 0) {
    return std::nullopt;
  }
  if (integerDigits > 1 && plain.front() == '0') {
    number.how = "leading zeros dropped";
  }
  // The digits from i on, copied to the plain form; false when there is none.
  const auto takeDigits = [&] {
    const std::size_t first = i;
    for (; i < text.size() && Digit(text[i]); ++i) {
      plain += text[i];
    }
    return i > first;
  };
  if (i < text.size() && text[i] == '.') {
    plain += text[i++];
    if (!takeDigits()) {
      return std::nullopt;
    }
    if (text[i - 1] == '0') {
      number.how = "trailing zeros of the fraction dropped";
    }
  }
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    number.exponent = true;
    plain += 'e';
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
      plain += text[i++];
    }
    if (!takeDigits()) {
      return std::nullopt;
    }
  }
  if (i != text.size()) {
    return std::nullopt;
  }
  const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), number.value);
  if (error != std::errc() || end != plain.data() + plain.size()) {
    return std::nullopt;
  }
  number.value = negative ? -number.value : number.value;
  return number;
}

// A number as a spreadsheet writes one: an optional minus sign, digits without leading
// zeros, a fraction without trailing zeros, or E notation.
bool WrittenBySpreadsheet(std::string_view text) {
  if (!text.empty() && text.front() == '-') {
    text.remove_prefix(1);
  }
  const std::size_t exponent = text.find_first_of("Ee");
  const std::string_view mantissa = text.substr(0, exponent);
  const std::size_t point = mantissa.find('.');
  const std::string_view integer = mantissa.substr(0, point);
  if (integer.empty() || (integer.size() > 1 && integer.front() == '0')) {
    return false;
  }
  for (char c : integer) {
    if (!Digit(c)) {
      return false;
    }
  }
  if (point != std::string_view::npos) {
    const std::string_view fraction = mantissa.substr(point + 1);
    if (fraction.empty() || fraction.back() == '0' ||
        fraction.find_first_not_of("0123456789") != std::string_view::npos) {
      return false;
    }
  }
  return true;
}

// Digits between separators (/ or -, or two dots: 4.3.27): what a program may take for a
// date. The count of separators, or 0 when the text is no such form.
std::size_t DateSeparators(std::string_view text) {
  std::size_t separators = 0;
  std::size_t dots = 0;
  bool digitBefore = false;
  for (char c : text) {
    if (Digit(c)) {
      digitBefore = true;
    } else if ((c == '/' || c == '-' || c == '.') && digitBefore) {
      ++separators;
      dots += c == '.' ? 1 : 0;
      digitBefore = false;
    } else {
      return 0;
    }
  }
  const bool fits = digitBefore && (separators == 1 || separators == 2) && (dots == 0 || dots == 2);
  return fits ? separators : 0;
}

bool FourDigits(std::string_view text) {
  std::size_t run = 0;
  for (char c : text) {
    run = Digit(c) ? run + 1 : 0;
    if (run == 4) {
      return true;
    }
  }
  return false;
}

// The three letters are an English month's short name, in any letter case, as programs
// show a date's month (4-Mar).
bool IsMonthName(std::string_view letters) {
  static constexpr std::array<std::string_view, 12> kMonths{"jan", "feb", "mar", "apr", "may", "jun",
                                                            "jul", "aug", "sep", "oct", "nov", "dec"};
  std::string lower(letters);
  for (char& c : lower) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return std::find(kMonths.begin(), kMonths.end(), lower) != kMonths.end();
}

// `found` is the date a program made of `original`: a month's name (4-Mar, Mar-27), a
// year written out, or another count of separators (3/4 shown as 04/03/2027).
bool MadeIntoDate(std::string_view original, std::string_view found) {
  const std::size_t before = DateSeparators(original);
  if (before == 0) {
    return false;
  }
  std::size_t letters = 0;
  std::size_t digits = 0;
  std::size_t firstLetter = found.size();
  for (std::size_t i = 0; i < found.size(); ++i) {
    const bool letter = std::isalpha(static_cast<unsigned char>(found[i])) != 0;
    letters += letter ? 1 : 0;
    digits += Digit(found[i]) ? 1 : 0;
    firstLetter = letter && firstLetter == found.size() ? i : firstLetter;
  }
  if (letters == 3 && digits > 0 && found.find('-') != std::string_view::npos && letters + digits + 2 >= found.size() &&
      IsMonthName(found.substr(firstLetter, 3))) {
    return true;
  }
  const std::size_t after = DateSeparators(found);
  return after != 0 && (after != before || (FourDigits(found) && !FourDigits(original)));
}

}  // namespace

std::optional<std::string> SpreadsheetRewrite(const std::string& original, const std::string& found) {
  if (original == found) {
    return std::nullopt;
  }
  if (original.size() > 1 && original.front() == '=' && !found.empty() && found.front() != '=') {
    return "a formula the program worked out";
  }
  if (MadeIntoDate(original, found)) {
    return "turned into a date";
  }
  const std::optional<ReadNumber> before = SpreadsheetNumber(original);
  const std::optional<ReadNumber> after = SpreadsheetNumber(found);
  if (!before || !after || !WrittenBySpreadsheet(found)) {
    return std::nullopt;
  }
  if (after->exponent && !before->exponent) {
    // E notation keeps about 6 significant digits.
    const double scale = std::fabs(before->value);
    return std::fabs(after->value - before->value) <= scale * 1e-5 ? std::optional<std::string>("written in E notation")
                                                                   : std::nullopt;
  }
  if (after->value != before->value) {
    return std::nullopt;
  }
  return before->how.empty() ? "written as the program writes the number" : before->how;
}

std::optional<std::string> SpreadsheetForm(const std::string& text) {
  std::string_view rest = text;
  std::string form;
  if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
    form = rest.front() == '-' ? "-" : "";
    rest.remove_prefix(1);
  }
  const std::size_t point = rest.find('.');
  std::string_view integer = rest.substr(0, point);
  std::string_view fraction = point == std::string_view::npos ? std::string_view() : rest.substr(point + 1);
  const auto digits = [](std::string_view part) {
    return part.find_first_not_of("0123456789") == std::string_view::npos;
  };
  if (integer.empty() || !digits(integer) || !digits(fraction) ||
      (point != std::string_view::npos && fraction.empty())) {
    return std::nullopt;
  }
  while (integer.size() > 1 && integer.front() == '0') {
    integer.remove_prefix(1);
  }
  while (!fraction.empty() && fraction.back() == '0') {
    fraction.remove_suffix(1);
  }
  form.append(integer);
  if (!fraction.empty()) {
    form += '.';
    form.append(fraction);
  }
  if (form == "-0") {
    form = "0";
  }
  return form == text ? std::nullopt : std::optional<std::string>(form);
}

}  // namespace kavrel::tool
