// Random sequences of every export that changes the ALE map (clear, load, every append) and
// every extraction, each answer compared with the model of the map that the ALE fuzz target
// uses (fuzz/ale/ale_model.h), which follows the documented rules independently of the
// library, over the items of the documented layout. The loaded maps mix well-formed records
// with duplicate keys, wrong data lengths, lower-case and damaged text, stray bytes (markers
// and terminators among them), records cut off at the end, and maps with thousands of
// marker bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "KavrelDLL.h"
#include "ale/ale_items.h"
#include "ale/ale_model.h"
#include "ale_fixture.h"

namespace kavrel::test {
namespace {

using fuzz::ale::AleModel;
using fuzz::ale::ElementItem;
using fuzz::ale::Setting;
using fuzz::ale::SettingsBlock;

constexpr std::size_t kCapacity = 32768;
constexpr std::int32_t kAnyLength = -1;

class Sequence {
 public:
  explicit Sequence(unsigned seed) : random_(seed) {}

  // One random operation, checked against the model; a description of it for the trace.
  std::string Step() {
    const unsigned kind = Below(100);
    if (kind < 2) {
      _ClearALEMemoryMap();
      model_.Clear();
      return "clear";
    }
    if (kind < 6) {
      const Bytes map = RandomMap();
      LoadMap(map);
      model_.Load(map.data(), static_cast<std::uint32_t>(map.size()));
      return "load of " + std::to_string(map.size()) + " bytes";
    }
    if (kind < 8) {
      // Appends until the map is full, the last record cut off at its end, and a few more
      // that store nothing.
      int appends = 0;
      for (int more = 3; more > 0 && appends < 3000; ++appends) {
        Append();
        more -= SizeInUse() == static_cast<std::int32_t>(kCapacity) ? 1 : 0;
      }
      return std::to_string(appends) + " appends until the map is full";
    }
    if (kind < 35) {
      return Append();
    }
    if (kind < 75) {
      return ExtractElement();
    }
    return ExtractSetting();
  }

  void ExpectSameMap() const {
    EXPECT_EQ(ALEMM_rawdatasize_get(), SizeInUse());
    EXPECT_EQ(TakeMap(), Bytes(model_.Storage(), model_.Storage() + model_.WritePosition()));
  }

  std::int32_t SizeInUse() const { return static_cast<std::int32_t>(model_.WritePosition()); }

 private:
  unsigned Below(unsigned n) { return static_cast<unsigned>(random_() % n); }
  std::uint8_t AnyByte() { return static_cast<std::uint8_t>(random_()); }
  template <class Row>
  const Row& Pick(std::span<const Row> rows) {
    return rows[Below(static_cast<unsigned>(rows.size()))];
  }
  // Few distinct indexes, so that keys repeat; 4, 5 and 8 also come out of a cut-off
  // header completed by the characters of an appended record.
  std::uint8_t SomeIndex() {
    static constexpr std::array<std::uint8_t, 7> kIndexes{0, 1, 4, 5, 7, 8, 255};
    return kIndexes[Below(kIndexes.size())];
  }

  std::string Append() {
    if (Below(6) == 0) {
      const SettingsBlock& group = Pick(fuzz::ale::SettingsBlocks());
      Bytes block(static_cast<std::size_t>(group.BlockBytes()));
      for (std::uint8_t& b : block) {
        b = AnyByte();
      }
      group.append(block.data());
      std::size_t at = 0;
      for (const Setting& setting : group.settings) {
        model_.WriteRecord(setting.group, setting.item, fuzz::ale::kSettingsClassCode, fuzz::ale::kFormatCode,
                           block.data() + at, setting.length);
        at += static_cast<std::size_t>(setting.length);
      }
      return "append of the " + std::string(group.name);
    }
    const ElementItem& table = Pick(fuzz::ale::ElementItems());
    Bytes data(257);
    for (std::uint8_t& b : data) {
      b = AnyByte();
    }
    data[0] = SomeIndex();
    if (table.length == kAnyLength && Below(2) == 0) {
      data[1] = static_cast<std::uint8_t>(Below(91));  // a message that fits the host's buffers
    }
    const std::size_t length = table.length == kAnyLength ? data[1] + 2U : static_cast<std::size_t>(table.length);
    EXPECT_EQ(table.append(data.data()), static_cast<std::int32_t>(length)) << table.name;
    model_.WriteRecord(table.group, table.item, table.classCode, fuzz::ale::kFormatCode, data.data(),
                       static_cast<std::int32_t>(length));
    EXPECT_EQ(ALEMM_rawdatasize_get(), SizeInUse()) << "after an append of a " << table.name;
    return "append of a " + std::string(table.name) + " with index " + std::to_string(data[0]);
  }

  std::string ExtractElement() {
    const ElementItem& table = Pick(fuzz::ale::ElementItems());
    const std::uint8_t index = SomeIndex();
    // Only the low 8 bits of the argument count.
    const std::int32_t argument = index + 256 * static_cast<std::int32_t>(Below(3)) - (Below(4) == 0 ? 512 : 0);
    std::array<std::uint8_t, 300> fromLibrary{};
    std::array<std::uint8_t, 300> fromModel{};
    fromLibrary.fill(0xEE);
    fromModel.fill(0xEE);
    const std::int32_t expected = model_.FindElement(table.group, table.item, index, fromModel.data(), table.length);
    EXPECT_EQ(table.extract(argument, fromLibrary.data()), expected) << table.name << " " << argument;
    EXPECT_EQ(fromLibrary, fromModel) << table.name << " " << argument;
    return "extraction of a " + std::string(table.name) + " with index " + std::to_string(argument);
  }

  std::string ExtractSetting() {
    const Setting& setting = Pick(fuzz::ale::AllSettings());
    std::array<std::uint8_t, 16> fromLibrary{};
    std::array<std::uint8_t, 16> fromModel{};
    fromLibrary.fill(0xEE);
    fromModel.fill(0xEE);
    const std::int32_t expected = model_.FindSetting(setting.group, setting.item, fromModel.data(), setting.length);
    EXPECT_EQ(setting.extract(fromLibrary.data()), expected) << setting.name;
    EXPECT_EQ(fromLibrary, fromModel) << setting.name;
    return "extraction of " + std::string(setting.name);
  }

  // A map to load: records of the items with repeated keys, some of the wrong length or
  // in lower case, stray bytes between them, a few bytes damaged afterwards, and often cut
  // off inside its last record. Now and then a map of thousands of markers, or one longer
  // than the map holds.
  Bytes RandomMap() {
    Bytes map;
    const unsigned shape = Below(10);
    if (shape == 0) {
      // More markers than the library's index of record places holds (4,096).
      map.assign(4200 + Below(3000), 0xFF);
      for (std::size_t i = 0; i < map.size(); i += 1 + Below(12)) {
        map[i] = static_cast<std::uint8_t>("0123456789ABCDEF\x00G"[Below(18)]);
      }
    }
    const std::size_t records = shape == 1 ? 2000 : Below(60);
    for (std::size_t r = 0; r < records && map.size() < kCapacity; ++r) {
      AddRecord(map);
      if (Below(4) == 0) {
        for (unsigned n = Below(5); n > 0; --n) {
          map.push_back(
              static_cast<std::uint8_t>("\xFF\x00"
                                        "0A7fz "[Below(7)]));
        }
      }
    }
    for (unsigned n = Below(4); n > 0 && !map.empty(); --n) {
      map[Below(static_cast<unsigned>(map.size()))] = AnyByte();
    }
    if (!map.empty() && Below(2) == 0) {
      map.resize(map.size() - Below(static_cast<unsigned>(std::min<std::size_t>(map.size(), 30))));
    }
    if (shape == 2) {
      map.resize(kCapacity + Below(3000), '0');  // longer than the map holds
    }
    if (Below(3) == 0) {
      // A last record cut off inside its key characters, for the appends to complete.
      Bytes record;
      AddRecord(record);
      record.resize(1 + Below(14));
      map.insert(map.end(), record.begin(), record.end());
    }
    return map;
  }

  void AddRecord(Bytes& map) {
    std::uint16_t group = 0;
    std::uint16_t item = 0;
    std::size_t length = 0;
    Bytes data;
    if (Below(4) == 0) {
      const Setting& setting = Pick(fuzz::ale::AllSettings());
      group = setting.group;
      item = setting.item;
      length = static_cast<std::size_t>(setting.length);
    } else {
      const ElementItem& table = Pick(fuzz::ale::ElementItems());
      group = table.group;
      item = table.item;
      length = table.length == kAnyLength ? 2 + Below(120) : static_cast<std::size_t>(table.length);
    }
    if (Below(8) == 0) {
      length = Below(50);  // the wrong length, or none at all
    }
    data.resize(length);
    for (std::uint8_t& b : data) {
      b = AnyByte();
    }
    if (!data.empty()) {
      data[0] = SomeIndex();
    }
    char header[13];
    std::snprintf(header, sizeof header, "%04X%04X%02X02", group, item, Below(256));
    Bytes record = Record(header, data);
    if (Below(8) == 0) {
      for (std::uint8_t& c : record) {
        if (c >= 'A' && c <= 'F') {
          c = static_cast<std::uint8_t>(c - 'A' + 'a');
        }
      }
    }
    if (Below(10) == 0) {
      record.pop_back();  // no terminator
    }
    map.insert(map.end(), record.begin(), record.end());
  }

  std::mt19937 random_;
  AleModel model_;
};

class AleSearchDifferential : public ::testing::TestWithParam<unsigned> {};

// Each seed starts in a fresh process, from the map that was never cleared or loaded.
TEST_P(AleSearchDifferential, EveryAnswerAgreesWithTheModel) {
  Sequence sequence(GetParam());
  for (int step = 0; step < 1500; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    const std::string what = sequence.Step();
    EXPECT_EQ(ALEMM_rawdatasize_get(), sequence.SizeInUse());
    if (step % 100 == 0) {
      sequence.ExpectSameMap();
    }
    if (HasFailure()) {
      FAIL() << "the step that failed: " << what;
    }
  }
  sequence.ExpectSameMap();
}

INSTANTIATE_TEST_SUITE_P(Seeds, AleSearchDifferential, ::testing::Values(1U, 2U, 3U, 4U));

}  // namespace
}  // namespace kavrel::test
