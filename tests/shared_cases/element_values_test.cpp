// The value cases shared with the Python package's and the browser editor's tests
// (element_values.json): kavrel's value rules give the bytes or the refusal each case states.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

#include "values/element_values.h"

namespace kavrel::tool {
namespace {

Json SharedCases() {
  std::ifstream file(KAVREL_SHARED_VALUE_CASES);
  return Json::parse(file);
}

// A text's size comes from "width" and a number's from "bits", both into the same last member. Any
// kind other than text, byte or signed is taken as unsigned. The zeros do for every case, since
// the element stands alone and not in a record.
Element ElementOfShape(const Json& shape) {
  const std::string kind = shape.at("kind");
  if (kind == "text") {
    return Element{"value", FieldKind::kText, 0, 0, shape.at("width").get<std::uint8_t>()};
  }
  if (kind == "byte") {
    return Element{"value", FieldKind::kByte, 0, 0, 1};
  }
  return Element{"value", kind == "signed" ? FieldKind::kSigned : FieldKind::kUnsigned, 0, 0,
                 shape.at("bits").get<std::uint8_t>()};
}

std::string Hex(const Bytes& bytes) {
  std::string hex;
  for (std::uint8_t byte : bytes) {
    // Two digits and the terminating zero: byte 10 becomes "0a".
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02x", byte);
    hex += pair;
  }
  return hex;
}

// The bytes, or the refusal's message after "!".
std::string Outcome(const std::function<Bytes()>& convert) {
  try {
    return Hex(convert());
  } catch (const Failure& failure) {
    return std::string("!") + failure.what();
  }
}

TEST(SharedValueCases, KavrelGivesEachCasesBytesOrRefusal) {
  // Copied into a value, because the document that SharedCases returns is a temporary gone after
  // this statement.
  const Json cases = SharedCases().at("cases");
  ASSERT_FALSE(cases.empty());
  for (const Json& c : cases) {
    const Element element = ElementOfShape(c.at("element"));
    const Json& value = c.at("value");
    // A numeric value is tried twice, as JSON and as its printed text (12 as "12"), and both
    // outcomes must meet the same expectation.
    std::vector<std::string> outcomes{Outcome([&] { return ValueFromJson(element, value, false, "value"); })};
    if (value.is_number()) {
      outcomes.push_back(Outcome([&] { return NumberFromText(element, value.dump(), false, "value"); }));
    }
    for (const std::string& outcome : outcomes) {
      if (c.contains("bytes")) {
        EXPECT_EQ(outcome, c.at("bytes").get<std::string>()) << c.dump();
      } else {
        // Hex digits never include the mark, so a leading one proves that the conversion was
        // refused.
        EXPECT_EQ(outcome.rfind('!', 0), 0U) << c.dump() << " gave " << outcome;
        EXPECT_NE(outcome.find(c.at("refused").get<std::string>()), std::string::npos) << c.dump() << ": " << outcome;
      }
    }
  }
}

}  // namespace
}  // namespace kavrel::tool
