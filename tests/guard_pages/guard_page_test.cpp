// Every export that takes a buffer, called with buffers that end right before an
// inaccessible page and hold exactly the documented number of bytes: a read or write past
// that size crashes the test. Names end the same way: a name is read no further than its
// terminating zero.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "KavrelDLL.h"
#include "ale_fixture.h"
#include "catalog/ale_items.h"
#include "catalog/e2_families.h"
#include "documented_layout.h"
#include "support/guarded_buffer.h"
#include "support/image_fixture.h"

namespace kavrel::test {
namespace {

struct GuardedExport {
  std::string name;
  std::function<void()> walk;  // calls the export with guarded buffers, checking its results
};

const DocFamily& Family(const char* key) { return *DocFamilyByKey(key); }

// A named get and set (the catalog's exports of the family) over every documented element
// of the family, in its last slot: the get fills exactly the element's bytes, the set reads
// no more of them even when a text has no terminating zero, and the get returns the text or
// the lock byte the set stored. An unknown name is refused without reading past its zero.
std::vector<GuardedExport> NamedPair(const catalog::Family& exports) {
  const auto get = exports.exports.getNamed;
  const auto set = exports.exports.setNamed;
  const auto walk = [get, set, &exports, &family = Family(exports.key.c_str())]() {
    LoadImage(PatternedImage(400));
    ASSERT_EQ(exports.Read(exports.Slotted() ? exports.slots - 1 : 0), 1);
    for (std::size_t i = 0; i < family.elementCount; ++i) {
      const DocElement& element = family.elements[i];
      const std::size_t size = DocBufferBytes(&element);
      GuardedName name(element.name);
      GuardedBuffer out(size);
      EXPECT_EQ(get(name.c_str(), out.data()), 1) << family.key << ' ' << element.name;
      GuardedBuffer in(size, 'k');
      EXPECT_EQ(set(name.c_str(), in.data()), 1) << family.key << ' ' << element.name;
      GuardedBuffer back(size, 0);
      EXPECT_EQ(get(name.c_str(), back.data()), 1) << family.key << ' ' << element.name;
      if (!(element.kind == DOC_UNSIGNED || element.kind == DOC_SIGNED)) {
        EXPECT_EQ(std::memcmp(back.data(), in.data(), size), 0) << family.key << ' ' << element.name;
      }
    }
    GuardedName unknown("NoSuchElementInAnyFamilyAtAll");
    GuardedBuffer out(1);
    EXPECT_EQ(get(unknown.c_str(), out.data()), 0) << family.key;
    EXPECT_EQ(set(unknown.c_str(), out.data()), 0) << family.key;
  };
  return {{std::string(get.name), walk}, {std::string(set.name), walk}};
}

void WholeImage() {
  GuardedBuffer in(DOC_E2_IMAGE_BYTES, 0x3C);
  EXPECT_EQ(_SetE2MemoryMap(in.data()), 1);
  GuardedBuffer out(DOC_E2_IMAGE_BYTES, 0);
  EXPECT_EQ(_GetE2MemoryMap(out.data()), 1);
  EXPECT_EQ(std::memcmp(in.data(), out.data(), DOC_E2_IMAGE_BYTES), 0);
}

// The label is the whole 20-byte record: a set of 20 bytes without a zero reads 20.
void ChannelLabel() {
  const std::size_t width = Family("labels").elements[0].width;
  GuardedBuffer full(width, 'L');
  EXPECT_EQ(_SetChannelLabel(full.data()), 1);
  GuardedName shortText("ABC");
  EXPECT_EQ(_SetChannelLabel(shortText.c_str()), 1);
  GuardedName emptyText("");
  EXPECT_EQ(_SetChannelLabel(emptyText.c_str()), 1);
  EXPECT_EQ(_SetChannelLabel(full.data()), 1);
  GuardedBuffer out(width, 0);
  EXPECT_EQ(_GetChannelLabel(out.data()), 1);
  EXPECT_EQ(std::memcmp(out.data(), full.data(), width), 0);
}

void ScanTableEntries() {
  const DocFamily& tables = Family("scantables");
  for (std::size_t entry : {std::size_t{0}, tables.elementCount - 1}) {
    const std::size_t size = DocBufferBytes(&tables.elements[entry]);
    GuardedBuffer in(size, 0x5C);
    EXPECT_EQ(_SetScanTableElement(static_cast<std::int32_t>(entry), in.data()), 1);
    GuardedBuffer out(size, 0);
    EXPECT_EQ(_GetScanTableElement(static_cast<std::int32_t>(entry), out.data()), 1);
    EXPECT_EQ(std::memcmp(in.data(), out.data(), size), 0);
  }
}

void ExclusionZoneElements() {
  const DocFamily& zones = Family("exclusionzones");
  for (std::uint32_t zone : {0U, DocSlotCount(&zones) - 1}) {
    for (std::size_t element = 0; element < zones.elementCount; ++element) {
      const std::size_t size = DocBufferBytes(&zones.elements[element]);
      const auto z = static_cast<std::int32_t>(zone);
      const auto e = static_cast<std::int32_t>(element);
      GuardedBuffer in(size, 0x6D);
      EXPECT_EQ(_SetExclusionZoneElement(z, e, in.data()), 1);
      GuardedBuffer out(size, 0);
      EXPECT_EQ(_GetExclusionZoneElement(z, e, out.data()), 1);
      EXPECT_EQ(std::memcmp(in.data(), out.data(), size), 0);
    }
  }
}

// A load reads exactly its count; a get writes exactly the bytes in use, none when the map
// is empty.
void AleMapTransfer() {
  for (std::size_t count : {std::size_t{1}, std::size_t{1000}, std::size_t{DOC_ALE_MAP_BYTES}}) {
    GuardedBuffer in(count, 0x3C);
    _SetALEMemoryMap(in.data(), static_cast<std::uint32_t>(count));
    GuardedBuffer out(count, 0);
    EXPECT_EQ(_GetALEMemoryMap(out.data()), static_cast<std::int32_t>(count));
    EXPECT_EQ(std::memcmp(in.data(), out.data(), count), 0);
  }
  _ClearALEMemoryMap();
  GuardedBuffer none(0);
  EXPECT_EQ(_GetALEMemoryMap(none.data()), 0);
  AppendCallSettings(GuardedBuffer(1).data());
  GuardedBuffer sixteen(16);
  EXPECT_EQ(_GetALEMemoryMap(sixteen.data()), 16);
}

const DocAleItem& AleItem(const char* name) {
  for (std::size_t i = 0; i < kDocAleItemCount; ++i) {
    if (std::strcmp(kDocAleItems[i].name, name) == 0) {
      return kDocAleItems[i];
    }
  }
  throw std::logic_error(std::string("no documented ALE item ") + name);
}

// The 12 header characters of a record of the item.
Bytes HeaderOf(std::uint16_t group, std::uint16_t item, std::uint8_t classCode) {
  return HexChars({static_cast<std::uint8_t>(group >> 8U), static_cast<std::uint8_t>(group & 0xFFU),
                   static_cast<std::uint8_t>(item >> 8U), static_cast<std::uint8_t>(item & 0xFFU), classCode,
                   DOC_ALE_FORMAT_CODE});
}

Bytes RecordOf(const Bytes& header, const Bytes& data) { return Join({{0xFF}, header, HexChars(data), {0x00}}); }

// An append reads exactly the element's bytes and an extraction writes exactly them, also
// from a matching record longer than the element.
std::vector<GuardedExport> TableItem(const catalog::AleTableItem& exports) {
  const auto append = exports.append;
  const auto extract = exports.extract;
  const auto walk = [append, extract, item = std::string(exports.item->name)]() {
    const DocAleItem& documented = AleItem(item.c_str());
    const std::size_t length = documented.dataLength;
    SCOPED_TRACE(item);
    _ClearALEMemoryMap();
    GuardedBuffer data(length, 0x07);  // index 7
    EXPECT_EQ(append(data.data()), static_cast<std::int32_t>(length));
    GuardedBuffer out(length);
    EXPECT_EQ(extract(7, out.data()), 1);
    EXPECT_EQ(std::memcmp(out.data(), data.data(), length), 0);
    const Bytes header = HeaderOf(documented.group, documented.item, documented.classCode);
    LoadMap(RecordOf(header, Bytes(length + 9, 0x07)));
    EXPECT_EQ(extract(7, out.data()), 0);
  };
  return {{std::string(append.name), walk}, {std::string(extract.name), walk}};
}

// A message append reads data byte 1 + 2 bytes; the extraction writes at most its
// documented buffer of 92 bytes, also for a message longer than that.
void Messages() {
  const std::size_t buffer = AleItem("TxOrderwireMessageElement").dataLength;
  for (std::uint8_t length : {0, 5, 90, 255}) {
    SCOPED_TRACE(static_cast<int>(length));
    _ClearALEMemoryMap();
    GuardedBuffer data(std::size_t{length} + 2, 0x33);
    data.data()[0] = 9;
    data.data()[1] = length;
    EXPECT_EQ(AppendTxOrderwireMessageElement(data.data()), length + 2);
    GuardedBuffer out(buffer);
    EXPECT_EQ(ExtractTxOrderwireMessageElement(9, out.data()), 1);
    const std::size_t stored = length + 2U < buffer ? length + 2U : buffer;
    EXPECT_EQ(std::memcmp(out.data(), data.data(), stored), 0);
  }
}

const DocSettingsGroup& Group(const char* name) {
  for (std::size_t i = 0; i < kDocSettingsGroupCount; ++i) {
    if (std::strcmp(kDocSettingsGroups[i].name, name) == 0) {
      return kDocSettingsGroups[i];
    }
  }
  throw std::logic_error(std::string("no documented settings group ") + name);
}

// The three block appends read exactly their blocks; fill byte of each group's block.
constexpr std::uint8_t kBlockFill[] = {0x51, 0x61, 0x71};

void AppendEveryBlock() {
  _ClearALEMemoryMap();
  GuardedBuffer system(Group("SystemSettings").blockBytes, kBlockFill[0]);
  GuardedBuffer call(Group("CallSettings").blockBytes, kBlockFill[1]);
  GuardedBuffer sounding(Group("SoundingSettings").blockBytes, kBlockFill[2]);
  AppendSystemSettings(system.data());
  AppendCallSettings(call.data());
  AppendSoundingSettings(sounding.data());
}

// Each extraction writes exactly its setting's bytes.
GuardedExport Setting(const catalog::AleSetting& exports) {
  return {std::string(exports.extract.name), [extract = exports.extract, setting = std::string(exports.row.name)]() {
            AppendEveryBlock();
            for (std::size_t g = 0; g < kDocSettingsGroupCount; ++g) {
              const DocSettingsGroup& group = kDocSettingsGroups[g];
              for (std::size_t r = 0; r < group.rowCount; ++r) {
                if (group.rows[r].name != setting) {
                  continue;
                }
                const std::size_t length = group.rows[r].length;
                GuardedBuffer out(length, 0);
                EXPECT_EQ(extract(out.data()), 1) << setting;
                EXPECT_EQ(Bytes(out.data(), out.data() + length), Bytes(length, kBlockFill[g])) << setting;
                return;
              }
            }
            ADD_FAILURE() << "no documented setting " << setting;
          }};
}

// A scan rate record with more data than the setting decodes into exactly its 1 byte.
void LongerSettingRecord() {
  const DocSettingRow& scanRate = Group("SystemSettings").rows[0];
  LoadMap(
      RecordOf(HeaderOf(Group("SystemSettings").group, scanRate.item, DOC_ALE_SETTINGS_CLASS_CODE), Bytes(6, 0x52)));
  GuardedBuffer out(scanRate.length);
  EXPECT_EQ(ExtractScanRate(out.data()), 0);
  EXPECT_EQ(out.data()[0], 0x52);
}

std::vector<GuardedExport> Table() {
  std::vector<GuardedExport> table{
      {"_GetE2MemoryMap", WholeImage},
      {"_SetE2MemoryMap", WholeImage},
      {"_GetChannelLabel", ChannelLabel},
      {"_SetChannelLabel", ChannelLabel},
      {"_GetScanTableElement", ScanTableEntries},
      {"_SetScanTableElement", ScanTableEntries},
      {"_GetExclusionZoneElement", ExclusionZoneElements},
      {"_SetExclusionZoneElement", ExclusionZoneElements},
      {"_SetALEMemoryMap", AleMapTransfer},
      {"_GetALEMemoryMap", AleMapTransfer},
      {"AppendTxOrderwireMessageElement", Messages},
      {"ExtractTxOrderwireMessageElement", Messages},
      {"AppendSystemSettings", AppendEveryBlock},
      {"AppendCallSettings", AppendEveryBlock},
      {"AppendSoundingSettings", AppendEveryBlock},
      {"ExtractScanRate", LongerSettingRecord},
  };
  const auto add = [&table](std::vector<GuardedExport> rows) { table.insert(table.end(), rows.begin(), rows.end()); };
  // The named families, each get and set once (the selcall boxes share theirs).
  std::set<std::string> named;
  for (const catalog::Family& family : catalog::Families()) {
    if (family.shape == catalog::Shape::kRecord && named.insert(std::string(family.exports.getNamed.name)).second) {
      add(NamedPair(family));
    }
  }
  for (const catalog::AleTableItem& item : catalog::AleTableItems()) {
    if (!item.IsMessage()) {
      add(TableItem(item));
    }
  }
  for (const catalog::AleSettingsGroup& group : catalog::AleSettingsGroups()) {
    for (const catalog::AleSetting& setting : group.settings) {
      table.push_back(Setting(setting));
    }
  }
  return table;
}

TEST(GuardPages, EveryBufferExport) {
  for (const GuardedExport& row : Table()) {
    SCOPED_TRACE(row.name);
    row.walk();
  }
}

// The table covers every function of the public header that takes a pointer.
TEST(GuardPages, TheTableHasEveryBufferExport) {
  std::ifstream header(KAVREL_PUBLIC_HEADER);
  ASSERT_TRUE(header) << KAVREL_PUBLIC_HEADER;
  std::stringstream text;
  text << header.rdbuf();
  const std::string declarations = text.str();
  // KAVREL_API, the result type and any calling-convention macro, the name, the parameters.
  const std::regex declaration(R"(KAVREL_API[^;(]*?(\w+)\s*\(([^)]*)\)\s*;)");
  std::set<std::string> taking;
  for (auto it = std::sregex_iterator(declarations.begin(), declarations.end(), declaration);
       it != std::sregex_iterator(); ++it) {
    if ((*it)[2].str().find('*') != std::string::npos) {
      taking.insert((*it)[1].str());
    }
  }
  std::set<std::string> walked;
  for (const GuardedExport& row : Table()) {
    walked.insert(row.name);
  }
  EXPECT_GT(taking.size(), 60U) << "the header's declarations were not found";
  EXPECT_EQ(walked, taking);
}

TEST(GuardPages, TheGuardIsReal) {
  GuardedBuffer buffer(4);
  EXPECT_DEATH(
      {
        volatile std::uint8_t* past = buffer.data() + 4;
        *past = 1;
      },
      "");
}

}  // namespace
}  // namespace kavrel::test
