// Random sequences of every export that changes the ALE map (clear, load, every append) and
// every extraction, each answer compared with a model of the map that follows the
// documented rules literally: it writes records character by character, and each search
// reads the bytes in use one at a time from the read position, circularly, as the byte
// reader does. The loaded maps mix well-formed records with duplicate keys, wrong data
// lengths, lower-case and damaged text, stray bytes (markers and terminators among them),
// records cut off at the end, and maps with thousands of marker bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "KavrelDLL.h"
#include "ale_fixture.h"

namespace kavrel::test {
namespace {

constexpr std::size_t kCapacity = 32768;
constexpr std::int32_t kAnyLength = -1;
constexpr std::size_t kMessageRoom = 92;

// The map as the documented rules describe it.
class MapModel {
 public:
  void Clear() {
    attached_ = true;
    bytes_.clear();
    read_ = 0;
  }
  void Load(const Bytes& data) {
    Clear();
    for (std::uint8_t byte : data) {
      Put(byte);
    }
  }
  void WriteRecord(std::uint16_t group, std::uint16_t item, std::uint8_t classCode, const std::uint8_t* data,
                   std::size_t length) {
    Put(0xFF);
    for (std::uint8_t b :
         {static_cast<std::uint8_t>(group >> 8), static_cast<std::uint8_t>(group & 0xFF),
          static_cast<std::uint8_t>(item >> 8), static_cast<std::uint8_t>(item & 0xFF), classCode, std::uint8_t{2}}) {
      PutHex(b);
    }
    for (std::size_t i = 0; i < length; ++i) {
      PutHex(data[i]);
    }
    Put(0x00);
  }

  // The circular search; index absent for a setting.
  std::int32_t Find(std::uint16_t group, std::uint16_t item, std::optional<std::uint8_t> index, std::uint8_t* out,
                    std::int32_t length) {
    if (bytes_.empty()) {
      return 0;
    }
    std::optional<std::size_t> firstExamined;
    for (;;) {
      bool marker = false;
      for (std::size_t n = 0; n < bytes_.size() && !marker; ++n) {
        if (read_ >= bytes_.size()) {
          read_ = 0;
        }
        marker = bytes_[read_++] == 0xFF;
      }
      if (!marker) {
        return 0;
      }
      const std::size_t start = read_;
      if (firstExamined == start) {
        return 0;
      }
      if (!firstExamined) {
        firstExamined = start;
      }
      const auto foundGroup = static_cast<std::uint16_t>(Pair(start) << 8 | Pair(start + 2));
      const auto foundItem = static_cast<std::uint16_t>(Pair(start + 4) << 8 | Pair(start + 6));
      if (foundGroup != group || foundItem != item || (index && Pair(start + 12) != *index)) {
        continue;
      }
      const std::size_t room = length == kAnyLength ? kMessageRoom : static_cast<std::size_t>(length);
      std::size_t stored = 0;
      std::size_t at = start + 12;
      while (At(at) != 0x00) {
        if (stored < room) {
          out[stored++] = Pair(at);
        }
        at += 2;
      }
      const bool accepted = at <= bytes_.size() && at - (start + 12) == 2 * static_cast<std::size_t>(length);
      return accepted || length == kAnyLength ? 1 : 0;
    }
  }

  const Bytes& bytes() const { return bytes_; }

 private:
  void Put(std::uint8_t byte) {
    if (attached_ && bytes_.size() < kCapacity) {
      bytes_.push_back(byte);
    }
  }
  void PutHex(std::uint8_t b) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    Put(static_cast<std::uint8_t>(kDigits[b >> 4]));
    Put(static_cast<std::uint8_t>(kDigits[b & 15]));
  }
  std::uint8_t At(std::size_t offset) const { return offset < bytes_.size() ? bytes_[offset] : 0; }
  static std::uint8_t Nibble(std::uint8_t c) {
    if (c >= '0' && c <= '9') return static_cast<std::uint8_t>(c - '0');
    if (c >= 'A' && c <= 'F') return static_cast<std::uint8_t>(c - 'A' + 10);
    if (c >= 'a' && c <= 'f') return static_cast<std::uint8_t>(c - 'a' + 10);
    return 0;
  }
  std::uint8_t Pair(std::size_t offset) const {
    return static_cast<std::uint8_t>(Nibble(At(offset)) * 16 + Nibble(At(offset + 1)));
  }

  bool attached_ = false;
  Bytes bytes_;
  std::size_t read_ = 0;
};

// The items, typed in from the documented tables.
struct TableItem {
  const char* name;
  std::uint16_t group, item;
  std::uint8_t classCode;
  std::int32_t length;  // kAnyLength: a message, data byte 1 + 2 bytes appended
  std::int32_t (*append)(const void*);
  std::int32_t (*extract)(std::int32_t, void*);
};
const std::array<TableItem, 5> kTables{{
    {"address table", 4, 5, 4, 47, AppendAddressTableElement, ExtractAddressTableElement},
    {"network table", 4, 11, 4, 33, AppendNetworkTableElement, ExtractNetworkTableElement},
    {"preset entry", 4, 7, 4, 22, AppendPresetEntryElement, ExtractPresetEntryElement},
    {"scan list", 4, 9, 4, 29, AppendScanListElement, ExtractScanListElement},
    {"message", 8, 25, 8, kAnyLength, AppendTxOrderwireMessageElement, ExtractTxOrderwireMessageElement},
}};

struct Setting {
  const char* name;
  std::uint16_t item;
  std::uint8_t length;
  std::int32_t (*extract)(void*);
};
struct SettingsGroup {
  std::uint16_t group;
  void (*append)(const void*);
  std::vector<Setting> settings;  // in block order
};
const std::array<SettingsGroup, 3> kGroups{{
    {5,
     AppendSystemSettings,
     {{"ScanRate", 3, 1, ExtractScanRate},
      {"ActivityTimeout", 5, 2, ExtractActivityTimeout},
      {"RetriesPerScanField", 9, 1, ExtractRetriesPerScanField},
      {"CallRetryLimit", 11, 1, ExtractCallRetryLimit},
      {"TxEnable", 13, 1, ExtractTxEnable},
      {"ListenBeforeTransmitTime", 15, 1, ExtractListenBeforeTransmitTime},
      {"AcceptAnycall", 17, 1, ExtractAcceptAnycall},
      {"AcceptAllcall", 19, 1, ExtractAcceptAllcall},
      {"AcceptWildcardcall", 21, 1, ExtractAcceptWildcardcall},
      {"AdditionalScanningCallLength", 35, 1, ExtractAdditionalScanningCallLength},
      {"LQAExchange", 47, 1, ExtractLQAExchange},
      {"LQAExchangeMode", 53, 1, ExtractLQAExchangeMode},
      {"LQADecayInterval", 49, 1, ExtractLQADecayInterval},
      {"LQAAveragingAlgorithm", 51, 1, ExtractLQAAveragingAlgorithm},
      {"BERThreshold", 55, 1, ExtractBERThreshold},
      {"SinadThreshold", 61, 1, ExtractSinadThreshold},
      {"SinadBERThresholdSelection", 63, 1, ExtractSinadBERThresholdSelection},
      {"AutomaticResponseMode", 67, 1, ExtractAutomaticResponseMode}}},
    {6, AppendCallSettings, {{"ScanListSelection", 9, 1, ExtractScanListSelection}}},
    {7,
     AppendSoundingSettings,
     {{"SoundingMode", 1, 1, ExtractSoundingMode},
      {"TxSoundLength", 3, 1, ExtractTxSoundLength},
      {"GlobalSoundingAddress", 9, 1, ExtractGlobalSoundingAddress},
      {"GlobalSoundingInterval", 11, 4, ExtractGlobalSoundingInterval},
      {"GlobalNextSound", 13, 4, ExtractGlobalNextSound}}},
}};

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
      model_.Load(map);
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
    EXPECT_EQ(ALEMM_rawdatasize_get(), static_cast<std::int32_t>(model_.bytes().size()));
    EXPECT_EQ(TakeMap(), model_.bytes());
  }

  std::int32_t SizeInUse() const { return static_cast<std::int32_t>(model_.bytes().size()); }

 private:
  unsigned Below(unsigned n) { return static_cast<unsigned>(random_() % n); }
  std::uint8_t AnyByte() { return static_cast<std::uint8_t>(random_()); }
  // Few distinct indexes, so that keys repeat; 4, 5 and 8 also come out of a cut-off
  // header completed by the characters of an appended record.
  std::uint8_t SomeIndex() {
    static constexpr std::array<std::uint8_t, 7> kIndexes{0, 1, 4, 5, 7, 8, 255};
    return kIndexes[Below(kIndexes.size())];
  }

  std::string Append() {
    if (Below(6) == 0) {
      const SettingsGroup& group = kGroups[Below(kGroups.size())];
      Bytes block(19);
      for (std::uint8_t& b : block) {
        b = AnyByte();
      }
      group.append(block.data());
      std::size_t at = 0;
      for (const Setting& setting : group.settings) {
        model_.WriteRecord(group.group, setting.item, 5, block.data() + at, setting.length);
        at += setting.length;
      }
      return "append of settings group " + std::to_string(group.group);
    }
    const TableItem& table = kTables[Below(kTables.size())];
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
    model_.WriteRecord(table.group, table.item, table.classCode, data.data(), length);
    EXPECT_EQ(ALEMM_rawdatasize_get(), SizeInUse()) << "after an append of a " << table.name;
    return std::string("append of a ") + table.name + " with index " + std::to_string(data[0]);
  }

  std::string ExtractElement() {
    const TableItem& table = kTables[Below(kTables.size())];
    const std::uint8_t index = SomeIndex();
    // Only the low 8 bits of the argument count.
    const std::int32_t argument = index + 256 * static_cast<std::int32_t>(Below(3)) - (Below(4) == 0 ? 512 : 0);
    std::array<std::uint8_t, 300> fromLibrary{};
    std::array<std::uint8_t, 300> fromModel{};
    fromLibrary.fill(0xEE);
    fromModel.fill(0xEE);
    const std::int32_t expected = model_.Find(table.group, table.item, index, fromModel.data(), table.length);
    EXPECT_EQ(table.extract(argument, fromLibrary.data()), expected) << table.name << " " << argument;
    EXPECT_EQ(fromLibrary, fromModel) << table.name << " " << argument;
    return std::string("extraction of a ") + table.name + " with index " + std::to_string(argument);
  }

  std::string ExtractSetting() {
    const SettingsGroup& group = kGroups[Below(kGroups.size())];
    const Setting& setting = group.settings[Below(static_cast<unsigned>(group.settings.size()))];
    std::array<std::uint8_t, 16> fromLibrary{};
    std::array<std::uint8_t, 16> fromModel{};
    fromLibrary.fill(0xEE);
    fromModel.fill(0xEE);
    const std::int32_t expected =
        model_.Find(group.group, setting.item, std::nullopt, fromModel.data(), setting.length);
    EXPECT_EQ(setting.extract(fromLibrary.data()), expected) << setting.name;
    EXPECT_EQ(fromLibrary, fromModel) << setting.name;
    return std::string("extraction of ") + setting.name;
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
      const SettingsGroup& settings = kGroups[Below(kGroups.size())];
      const Setting& setting = settings.settings[Below(static_cast<unsigned>(settings.settings.size()))];
      group = settings.group;
      item = setting.item;
      length = setting.length;
    } else {
      const TableItem& table = kTables[Below(kTables.size())];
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
  MapModel model_;
};

class AleSearchDifferential : public ::testing::TestWithParam<unsigned> {};

// Each seed starts in a fresh process, from the map that was never cleared or loaded.
TEST_P(AleSearchDifferential, EveryAnswerAgreesWithThePlainCircularScan) {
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
