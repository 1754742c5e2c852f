#include "formats/rewritten_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace kavrel::tool {
namespace {

bool Digit(char c) { return c >= '0' && c <= '9'; }

bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return Digit(c); });
}

// Blanks as programs write them beside a sign: a space, or (LibreOffice in German, 50,00 %)
// a no-break space, in UTF-8.
constexpr std::array<std::string_view, 3> kBlanks{" ", "\xC2\xA0", "\xE2\x80\xAF"};

std::string_view Trimmed(std::string_view text) {
  for (bool trimmed = true; trimmed;) {
    trimmed = false;
    for (std::string_view blank : kBlanks) {
      if (text.starts_with(blank)) {
        text.remove_prefix(blank.size());
        trimmed = true;
      }
      if (text.ends_with(blank)) {
        text.remove_suffix(blank.size());
        trimmed = true;
      }
    }
  }
  return text;
}

// Strips `affix` from the front (or the back) of `text`, with the blanks beside it.
bool StripPrefix(std::string_view& text, std::string_view affix) {
  if (!text.starts_with(affix)) {
    return false;
  }
  text = Trimmed(text.substr(affix.size()));
  return true;
}
bool StripSuffix(std::string_view& text, std::string_view affix) {
  if (!text.ends_with(affix)) {
    return false;
  }
  text = Trimmed(text.substr(0, text.size() - affix.size()));
  return true;
}

// The currency signs that programs show before or after an amount ($5, 5 €), in UTF-8.
constexpr std::array<std::string_view, 4> kCurrencies{"$", "\xE2\x82\xAC", "\xC2\xA3", "\xC2\xA5"};

// One way a spreadsheet program reads a text as a number: its value, and what the text held
// beyond the plain form. A program in an English setting reads 1,000.5 (a comma between
// thousands, a decimal point), in a German one 1.000,5; each text is read both ways.
struct Reading {
  double value = 0;
  bool exponent = false;  // written in E notation
  // E notation's last digit: the value is known to within half of 10^resolution.
  int resolution = 0;
  bool leadingZeros = false;
  bool leadingPlus = false;
  bool parentheses = false;
  bool percent = false;
  bool currency = false;
  bool separators = false;     // thousands separators between the digits
  bool decimalComma = false;   // a comma read as the decimal separator
  bool trailingZeros = false;  // a fraction that ends with 0
};

// The digits of `text` with `thousands` between groups of three and `decimal` before a
// fraction, and an exponent; nullopt when it is no such number.
std::optional<Reading> ReadDigits(std::string_view text, char decimal, char thousands) {
  Reading reading;
  std::string plain;
  std::size_t i = 0;
  std::size_t integerDigits = 0;
  for (; i < text.size() && (Digit(text[i]) || (text[i] == thousands && integerDigits > 0)); ++i) {
    if (text[i] == thousands) {
      if (i + 3 >= text.size() || !Digit(text[i + 1]) || !Digit(text[i + 2]) || !Digit(text[i + 3]) ||
          (i + 4 < text.size() && Digit(text[i + 4]))) {
        return std::nullopt;  // a separator that separates no thousands
      }
      reading.separators = true;
      continue;
    }
    plain += text[i];
    ++integerDigits;
  }
  if (integerDigits == 0) {
    return std::nullopt;
  }
  reading.leadingZeros = integerDigits > 1 && plain.front() == '0';
  int fractionDigits = 0;
  if (i < text.size() && text[i] == decimal) {
    plain += '.';
    const std::size_t first = ++i;
    for (; i < text.size() && Digit(text[i]); ++i) {
      plain += text[i];
    }
    if (i == first) {
      return std::nullopt;
    }
    fractionDigits = static_cast<int>(i - first);
    reading.trailingZeros = text[i - 1] == '0';
    reading.decimalComma = decimal == ',';
  }
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    reading.exponent = true;
    std::string exponent;
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
      exponent += text[i++];
    }
    const std::size_t first = i;
    for (; i < text.size() && Digit(text[i]); ++i) {
      exponent += text[i];
    }
    if (i == first || i - first > 4) {
      return std::nullopt;
    }
    int power = 0;
    std::from_chars(exponent.data() + (exponent.front() == '+' ? 1 : 0), exponent.data() + exponent.size(), power);
    reading.resolution = power - fractionDigits;
    plain += 'e' + exponent;
  }
  if (i != text.size()) {
    return std::nullopt;
  }
  const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), reading.value);
  if (error != std::errc() || end != plain.data() + plain.size() || !std::isfinite(reading.value)) {
    return std::nullopt;
  }
  return reading;
}

// Every reading of `text` as a number: a sign or parentheses for a negative number, a
// currency sign before or after, a percent sign after, and the digits in either setting.
std::vector<Reading> NumberReadings(std::string_view text) {
  Reading outer;
  if (text.size() > 2 && text.front() == '(' && text.back() == ')') {
    outer.parentheses = true;
    text = text.substr(1, text.size() - 2);
  }
  bool negative = outer.parentheses;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = negative || text.front() == '-';
    outer.leadingPlus = text.front() == '+';
    text.remove_prefix(1);
  }
  for (std::string_view sign : kCurrencies) {
    outer.currency = outer.currency || StripPrefix(text, sign) || StripSuffix(text, sign);
  }
  outer.percent = StripSuffix(text, "%");
  std::vector<Reading> readings;
  for (const auto& [decimal, thousands] : {std::pair{'.', ','}, std::pair{',', '.'}}) {
    std::optional<Reading> digits = ReadDigits(text, decimal, thousands);
    if (!digits) {
      continue;
    }
    Reading reading = *digits;
    reading.value = (negative ? -reading.value : reading.value) / (outer.percent ? 100.0 : 1.0);
    reading.resolution -= outer.percent ? 2 : 0;
    reading.leadingPlus = outer.leadingPlus;
    reading.parentheses = outer.parentheses;
    reading.percent = outer.percent;
    reading.currency = outer.currency;
    readings.push_back(reading);
  }
  return readings;
}

// `found` holds the number `original` reads as, as a program writes it back: the same
// value, or in E notation the value to the last digit shown.
bool SameNumber(const Reading& original, const Reading& found) {
  const double tolerance = found.exponent ? 0.5 * std::pow(10.0, found.resolution) : 0.0;
  const double difference = std::fabs(original.value - found.value);
  return difference <= tolerance + 1e-12 * std::fabs(original.value);
}

// What a reading of the original text held beyond the number that `found` writes.
std::string HowRewritten(const Reading& original, const Reading& found) {
  if (found.exponent && !original.exponent) {
    return "written in E notation";
  }
  if (original.leadingZeros) {
    return "leading zeros dropped";
  }
  if (original.leadingPlus) {
    return "the leading + dropped";
  }
  if (original.parentheses) {
    return "parentheses made a minus sign";
  }
  if (original.percent && !found.percent) {
    return "a percentage made a fraction";
  }
  if (original.currency && !found.currency) {
    return "the currency sign dropped";
  }
  if (original.decimalComma != found.decimalComma && (original.decimalComma || original.separators)) {
    return "read with the other decimal separator";
  }
  if (original.separators) {
    return "the thousands separators dropped";
  }
  if (original.trailingZeros) {
    return "trailing zeros of the fraction dropped";
  }
  return "written as the program writes the number";
}

// The three letters are an English month's short name, in any letter case: its number.
int MonthNumber(std::string_view letters) {
  static constexpr std::array<std::string_view, 12> kMonths{"jan", "feb", "mar", "apr", "may", "jun",
                                                            "jul", "aug", "sep", "oct", "nov", "dec"};
  std::string lower(letters);
  for (char& c : lower) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  const auto found = std::find(kMonths.begin(), kMonths.end(), lower);
  return found == kMonths.end() ? 0 : static_cast<int>(found - kMonths.begin()) + 1;
}

// The numbers of a text that a program may take for a date (3/4, 4.3.27, 2024-01-05,
// Jan-05, 4-Mar): two or three groups of digits or a month's short name, between / - or .;
// empty when it is no such text.
std::vector<int> DateGroups(std::string_view text) {
  std::vector<int> groups;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != '/' && text[i] != '-' && text[i] != '.') {
      continue;
    }
    const std::string_view group = text.substr(start, i - start);
    int number = 0;
    if (AllDigits(group) && group.size() <= 4) {
      std::from_chars(group.data(), group.data() + group.size(), number);
    } else if (group.size() == 3 && (number = MonthNumber(group)) != 0) {
    } else {
      return {};
    }
    groups.push_back(number);
    start = i + 1;
  }
  return groups.size() == 2 || groups.size() == 3 ? groups : std::vector<int>{};
}

// `found` is the date a program made of `original`: each of the original's numbers is one
// of the date's (a year of two digits as the same year of four), and the date may add a year.
bool MadeIntoDate(std::string_view original, std::string_view found) {
  const std::vector<int> before = DateGroups(original);
  std::vector<int> after = DateGroups(found);
  if (before.empty() || after.size() < before.size()) {
    return false;
  }
  for (int number : before) {
    const auto same = std::find_if(after.begin(), after.end(), [&](int other) {
      return other == number || (other >= 1000 && other % 100 == number) || (number >= 1000 && number % 100 == other);
    });
    if (same == after.end()) {
      return false;
    }
    after.erase(same);
  }
  return true;
}

// A time of day, 12:30 or 12:30:00 PM: seconds since midnight, or -1 for no such text.
int TimeOfDay(std::string_view text) {
  bool afternoon = false;
  bool twelveHours = StripSuffix(text, "AM");
  if (!twelveHours && StripSuffix(text, "PM")) {
    twelveHours = afternoon = true;
  }
  int parts[3] = {0, 0, 0};
  std::size_t count = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != ':') {
      continue;
    }
    const std::string_view part = text.substr(start, i - start);
    if (count == 3 || !AllDigits(part) || part.size() > 2) {
      return -1;
    }
    std::from_chars(part.data(), part.data() + part.size(), parts[count++]);
    start = i + 1;
  }
  if (count < 2 || parts[1] > 59 || parts[2] > 59 || parts[0] > (twelveHours ? 12 : 23) ||
      (twelveHours && parts[0] == 0)) {
    return -1;
  }
  const int hours = twelveHours ? parts[0] % 12 + (afternoon ? 12 : 0) : parts[0];
  return (hours * 60 + parts[1]) * 60 + parts[2];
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
  if (const int time = TimeOfDay(original); time >= 0 && TimeOfDay(found) == time) {
    return "turned into a time of day";
  }
  const std::vector<Reading> before = NumberReadings(original);
  for (const Reading& after : NumberReadings(found)) {
    // A program writes no leading zeros or + of its own.
    if (after.leadingZeros || after.leadingPlus) {
      continue;
    }
    for (const Reading& reading : before) {
      if (SameNumber(reading, after)) {
        return HowRewritten(reading, after);
      }
    }
  }
  return std::nullopt;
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
