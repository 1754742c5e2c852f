// The sample image and ALE map under examples/ are made from the JSON documents beside them,
// the image by kavrel apply onto a zero image and the map by kavrel ale build: the documents
// are the source, and the committed files must be exactly what they give.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "kavrel/kavrel_process.h"
#include "support/image_fixture.h"

namespace kavrel::test {
namespace {

std::vector<std::uint8_t> Committed(const std::string& name) {
  std::ifstream in(std::filesystem::path(KAVREL_EXAMPLES_DIR) / name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

constexpr const char* kRemake = "; write the samples again with scripts/make-samples";

TEST_F(KavrelTool, SampleImageIsItsDocumentAppliedOntoZeros) {
  const std::string document = std::string(KAVREL_EXAMPLES_DIR) + "/sample_image.json";
  const Outcome apply =
      Run({"apply", Write("zero.bin", Image(kImageBytes, 0)), document, "-o", PathOf("sample_image.bin")});
  ASSERT_EQ(apply.status, 0) << apply.err;
  EXPECT_TRUE(Read("sample_image.bin") == Committed("sample_image.bin"))
      << "examples/sample_image.bin differs from examples/sample_image.json" << kRemake;
}

TEST_F(KavrelTool, SampleAleMapIsItsDocumentBuilt) {
  const std::string document = std::string(KAVREL_EXAMPLES_DIR) + "/sample_ale.json";
  const Outcome build = Run({"ale", "build", document, "-o", PathOf("sample_ale.bin")});
  ASSERT_EQ(build.status, 0) << build.err;
  EXPECT_TRUE(Read("sample_ale.bin") == Committed("sample_ale.bin"))
      << "examples/sample_ale.bin differs from examples/sample_ale.json" << kRemake;
}

}  // namespace
}  // namespace kavrel::test
