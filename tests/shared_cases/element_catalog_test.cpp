// The JSON catalog that kavrel elements --json writes, checked against its contract
// (docs/element-catalog.schema.json), which the Python package's and the browser editor's
// tests check their catalog against too.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <valijson/adapters/nlohmann_json_adapter.hpp>
#include <valijson/schema.hpp>
#include <valijson/schema_parser.hpp>
#include <valijson/validator.hpp>

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

namespace {

using Json = nlohmann::json;

// Parsing throws when the file is missing or malformed, so a bad path fails the test instead of
// yielding an empty document.
Json ReadJson(const char* path) {
  std::ifstream file(path);
  return Json::parse(file);
}

// What the built kavrel writes.
Json Catalog() {
  // The single quotes make the shell take a tool path with spaces as one word.
  const std::string command = std::string("'") + KAVREL_TOOL + "' elements --json";
  // With pclose as its deleter the pipe is closed on every way out, also when the parse below
  // throws.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string text;
  std::array<char, 4096> chunk{};
  // A read may fill only part of the chunk, so just the n bytes received are appended; 0 ends the
  // loop.
  for (std::size_t n; (n = std::fread(chunk.data(), 1, chunk.size(), pipe.get())) > 0;) {
    text.append(chunk.data(), n);
  }
  return Json::parse(text);
}

// GoogleTest builds a new fixture for each test, so the schema is read and parsed afresh every
// time. The member initializer loads the document before SetUp turns it into the schema that
// Complaints validates against.
class CatalogContract : public testing::Test {
 protected:
  void SetUp() override {
    valijson::SchemaParser parser(valijson::SchemaParser::kDraft7);
    const valijson::adapters::NlohmannJsonAdapter adapter(schemaDocument_);
    parser.populateSchema(adapter, schema_);
  }

  // The contract's first complaints about `catalog`, one a line; empty when it holds.
  std::string Complaints(const Json& catalog) const {
    // Strong types keep a string from passing as a number, which the check of a width of "4" below
    // depends on.
    valijson::Validator validator(valijson::Validator::kStrongTypes);
    valijson::ValidationResults results;
    const valijson::adapters::NlohmannJsonAdapter adapter(catalog);
    validator.validate(schema_, adapter, &results);
    std::string complaints;
    valijson::ValidationResults::Error error;
    // At most eight errors are reported, which keeps a badly broken catalog readable. The limit is
    // tested first, so no further error is popped once it is reached.
    for (int shown = 0; shown < 8 && results.popError(error); ++shown) {
      for (const std::string& part : error.context) {
        complaints += part;
      }
      complaints += ": " + error.description + "\n";
    }
    return complaints;
  }

  Json schemaDocument_ = ReadJson(KAVREL_CATALOG_SCHEMA);
  valijson::Schema schema_;
};

TEST_F(CatalogContract, KavrelsCatalogHoldsToIt) {
  const Json catalog = Catalog();
  // Stops here with the first 200 characters of the output when the tool wrote something other
  // than a catalog.
  ASSERT_TRUE(catalog.contains("families")) << catalog.dump().substr(0, 200);
  EXPECT_EQ(Complaints(catalog), "");
}

// A consumer reads these fields by name: the contract requires each, at every level.
TEST_F(CatalogContract, RefusesACatalogThatLostAField) {
  const Json catalog = Catalog();
  // The empty pointer is the catalog itself. The others pick one sample per level by position, so
  // those positions must exist: a lookup beyond the end throws.
  const std::array<Json::json_pointer, 6> holders{Json::json_pointer(""),
                                                  Json::json_pointer("/families/4"),
                                                  Json::json_pointer("/families/4/elements/1"),
                                                  Json::json_pointer("/ale/items/4"),
                                                  Json::json_pointer("/ale/settings_groups/0"),
                                                  Json::json_pointer("/ale/settings_groups/0/settings/1")};
  for (const Json::json_pointer& holder : holders) {
    for (const auto& [field, value] : catalog.at(holder).items()) {
      // A fresh copy for each field, so that exactly one is missing and a complaint can come only
      // from that loss.
      Json changed = catalog;
      changed.at(holder).erase(field);
      EXPECT_NE(Complaints(changed), "") << holder.to_string() << " without " << field;
    }
  }
  Json wrongKind = catalog;
  wrongKind["families"][4]["elements"][1]["kind"] = "float";
  EXPECT_NE(Complaints(wrongKind), "");
  // Copied from the intact catalog, not from wrongKind, whose bad kind would already draw a
  // complaint and hide whether the width is checked.
  Json stringWidth = catalog;
  stringWidth["families"][4]["elements"][1]["width"] = "4";
  EXPECT_NE(Complaints(stringWidth), "");
}

}  // namespace
