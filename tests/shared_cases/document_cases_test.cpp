// The document cases shared with the Python package's and the browser editor's tests
// (document_cases.json): kavrel writes each place and reads it back, applies each image
// document, writes the differences of each pair of images, and builds and dumps each ALE
// value, as the cases state.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "catalog/ale_items.h"
#include "documents/ale_document.h"
#include "documents/image_diff.h"
#include "documents/image_document.h"
#include "values/element_path.h"

namespace kavrel::tool {
namespace {

// The JSON is parsed once per process, on the first call, and the returned reference stays valid
// because the static lives until exit. An empty section is recorded as a failure, since a loop
// over no cases would otherwise pass without checking anything.
const Json& Section(const std::string& name) {
  static const Json cases = [] {
    std::ifstream file(KAVREL_SHARED_DOCUMENT_CASES);
    return Json::parse(file);
  }();
  const Json& section = cases.at(name).at("cases");
  EXPECT_FALSE(section.empty()) << name;
  return section;
}

// The message of the Failure that `run` throws; empty when it throws none.
template <typename Run>
std::string Refusal(const Run& run) {
  // Only Failure counts as a refusal; any other exception passes through and fails the test that
  // called.
  try {
    run();
  } catch (const Failure& failure) {
    // The leading mark keeps a refusal with an empty message distinct from the empty string that
    // means success.
    return std::string("!") + failure.what();
  }
  return "";
}

void ExpectRefused(const std::string& outcome, const Json& c) {
  // Searching backwards from position 0 can match only at the start, so this asks whether the
  // outcome begins with the mark that Refusal puts there.
  EXPECT_EQ(outcome.rfind('!', 0), 0U) << c.dump() << " was taken";
  EXPECT_NE(outcome.find(c.at("refused").get<std::string>()), std::string::npos) << c.dump() << ": " << outcome;
}

TEST(SharedDocumentCases, EachPlaceIsWrittenAndReadBackAsItsElement) {
  for (const Json& c : Section("places")) {
    const Family& family = FamilyNamed(c.at("family"));
    const Element& element = ElementNamed(family, c.at("element"), "case");
    // A case without a slot counts as slot 0, and the parsed path is held to the same default
    // below, so such a place passes whether its path carries no slot or 0.
    const int slot = c.value("slot", 0);
    EXPECT_EQ(ElementPlace(family, slot, element), c.at("place").get<std::string>()) << c.dump();
    const ElementPath path = ParsePath(c.at("place"));
    // Family and element are compared by address: the parsed path must point to the very objects
    // that the lookups by name returned, and an equal copy would fail.
    EXPECT_EQ(path.family, &family) << c.dump();
    EXPECT_EQ(path.slot.value_or(0), slot) << c.dump();
    EXPECT_EQ(path.element, &element) << c.dump();
  }
}

TEST(SharedDocumentCases, EachImageDocumentGivesItsValuesOrItsRefusal) {
  for (const Json& c : Section("image_documents")) {
    // Each case starts from zeros, so that no value left by the case before can satisfy a read.
    LoadImage(Bytes(kImageSize, 0), "a blank image");
    const std::string outcome = Refusal([&] { ApplyDocument(c.at("document"), false, "document"); });
    if (c.contains("refused")) {
      ExpectRefused(outcome, c);
      continue;
    }
    // A fatal assertion ends the whole test, so the cases after an unexpected refusal are not run.
    ASSERT_EQ(outcome, "") << c.dump();
    // Each read is an array of family, slot, element and expected value; a null slot is passed on
    // as 0.
    for (const Json& read : c.at("reads")) {
      const Family& family = FamilyNamed(read.at(0));
      const int slot = read.at(1).is_null() ? 0 : read.at(1).get<int>();
      EXPECT_EQ(DumpElement(family, slot, ElementNamed(family, read.at(2), "case"), true), read.at(3))
          << c.dump() << " at " << read.dump();
    }
  }
}

// Goes through the one loaded image, which it blanks first. The two calls inside CompareImages may
// therefore run in either order without one document leaking into the other.
Bytes ImageOf(const Json& document) {
  LoadImage(Bytes(kImageSize, 0), "a blank image");
  ApplyDocument(document, false, "document");
  return TakeImage();
}

TEST(SharedDocumentCases, EachPairOfImagesDiffersByItsLines) {
  for (const Json& c : Section("differences")) {
    std::vector<std::string> lines;
    for (const Difference& difference : CompareImages(ImageOf(c.at("a")), ImageOf(c.at("b")))) {
      lines.push_back(DifferenceLine(difference, false));
    }
    std::vector<std::string> expected;
    for (const Json& difference : c.at("differences")) {
      expected.push_back(difference.at("line"));
    }
    // Comparing whole vectors checks the number and the order of the lines as well as their text.
    EXPECT_EQ(lines, expected) << c.dump();
  }
}

// A document of the one value: a table element or message alone, a setting within its group
// with every other setting zero (a group is appended whole).
Json MemberDocument(const Json& c) {
  const std::string member = c.at("member");
  Json values = Json::object();
  for (const catalog::AleSettingsGroup& group : catalog::AleSettingsGroups()) {
    if (group.name != member) {
      continue;
    }
    for (const catalog::AleSetting& setting : group.settings) {
      // A setting of length 1 gets the number 0, a longer one a string of two zero digits per unit
      // of length: length 3 gives "000000".
      const std::size_t length = setting.row.length;
      values[std::string(setting.row.name)] = length == 1 ? Json(0) : Json(std::string(2 * length, '0'));
    }
  }
  // Set after the zeros, so that the case's value replaces the zero of its own setting. When no
  // group bears the member's name, the loop adds nothing and this key stands alone.
  values[c.at("key").get<std::string>()] = c.at("value");
  return Json::object({{member, values}});
}

TEST(SharedDocumentCases, EachAleValueIsHeldAsItsDumpShowsItOrRefused) {
  for (const Json& c : Section("ale_values")) {
    Bytes map;
    const std::string outcome = Refusal([&] { map = BuildAleMap(MemberDocument(c), "document"); });
    if (c.contains("refused")) {
      ExpectRefused(outcome, c);
      continue;
    }
    ASSERT_EQ(outcome, "") << c.dump();
    const Json records = DumpAleBytes(map, "the built map", false).at("Records");
    // The document holds one member, so the map must dump as a single record; the assertion also
    // guards the index 0 below.
    ASSERT_EQ(records.size(), 1U) << records.dump();
    EXPECT_EQ(records[0].at(c.at("member").get<std::string>()).at(c.at("key").get<std::string>()), c.at("holds"))
        << c.dump();
  }
}

TEST(SharedDocumentCases, EachAleKeyIsTakenOrRefused) {
  for (const Json& c : Section("ale_keys")) {
    // The built map is dropped: these cases ask only whether the key is accepted, not what is
    // stored for it.
    const std::string outcome = Refusal([&] { BuildAleMap(MemberDocument(c), "document"); });
    if (c.contains("refused")) {
      ExpectRefused(outcome, c);
    } else {
      EXPECT_EQ(outcome, "") << c.dump();
    }
  }
}

}  // namespace
}  // namespace kavrel::tool
