// Writes the committed seed corpora and dictionaries of the fuzz targets:
//   make_seeds <fuzz directory>
// The E2 seeds hold images that this program edits through the library's exports and
// sequences of calls with the names of every family; the ALE seeds hold maps that it builds
// with the library's appends, and the sequences of appends and extractions that read them.
// The dictionaries list every element name, and the hexadecimal characters, markers and
// record headers of the ALE map.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "KavrelDLL.h"
#include "e2/e2_catalog.h"
#include "e2/e2_input.h"
#include "e2/name_choice.h"
#include "support/byte_reader.h"
#if KAVREL_FUZZ_ALE
#include "ale/ale_input.h"
#include "ale/ale_items.h"
#endif

namespace fs = std::filesystem;
using kavrel::fuzz::ByteWriter;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Replaces any existing file. A stream that failed to open stays failed through the write, so the
// one test below covers both cases, and the first failure ends the program with status 1.
void WriteFile(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "make_seeds: cannot write %s\n", path.c_str());
    std::exit(1);
  }
}

// A dictionary entry in libFuzzer's syntax: a quoted string with \xNN escapes.
std::string DictionaryEntry(const std::string& text) {
  std::string entry = "\"";
  // The character must be unsigned: as a signed char, 0xFF would be negative and would print as a
  // sign-extended number instead of \xFF.
  for (unsigned char c : text) {
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
      entry += static_cast<char>(c);
    } else {
      // Room for the backslash, the x, two digits and the terminating zero.
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      entry += escaped;
    }
  }
  return entry + "\"\n";
}

// The heading goes out unescaped, so it must bring its own # signs and line ends.
void WriteDictionary(const fs::path& path, const std::string& heading, const std::vector<std::string>& entries) {
  std::string text = heading;
  for (const std::string& entry : entries) {
    text += DictionaryEntry(entry);
  }
  WriteFile(path, Bytes(text.begin(), text.end()));
}

namespace e2 = kavrel::fuzz::e2;

ByteWriter& Op(ByteWriter& seed, e2::E2Op op) { return seed.Byte(static_cast<std::uint8_t>(op)); }
// The target takes the value modulo the family's count, so one fixed number serves families of
// different sizes.
ByteWriter& ValidIndex(ByteWriter& seed, std::uint16_t index) {
  return seed.Byte(static_cast<std::uint8_t>(e2::IndexKind::kValid)).U16(index);
}
ByteWriter& EdgeIndex(ByteWriter& seed, std::uint8_t edge) {
  return seed.Byte(static_cast<std::uint8_t>(e2::IndexKind::kEdge)).Byte(edge);
}

// The image as loads of its non-zero runs over a zero image.
void LoadImageAsPatches(ByteWriter& seed, const Bytes& image) {
  // Zero bytes produce no operation, so the result is right only over an image that starts as all
  // zeros. Each patch edits the image left by the one before it.
  for (std::uint32_t i = 0; i < image.size();) {
    if (image[i] == 0) {
      ++i;
      continue;
    }
    std::uint32_t end = i;
    while (end < image.size() && end - i < 255 && image[end] != 0) {
      ++end;
    }
    // The count is a single byte, hence the limit of 255 on a run; the rest of a longer run
    // follows in the next patches, 600 bytes going out as 255, 255 and 90. The offset has 16 bits,
    // so the image may hold at most 65536 bytes.
    Op(seed, e2::E2Op::kLoadPatchedImage).U16(static_cast<std::uint16_t>(i)).Byte(static_cast<std::uint8_t>(end - i));
    seed.Bytes(Bytes(image.begin() + i, image.begin() + end));
    i = end;
  }
}

// An image edited through the exports: channels and labels with values in every field.
Bytes EditedImage() {
  Bytes image(e2::kImageSize, 0);
  // The library starts from the zero image, so the result depends only on the edits below.
  _SetE2MemoryMap(image.data());
  const auto named = e2::NamedFamilies();
  for (std::uint32_t slot = 0; slot < 3; ++slot) {
    for (const e2::SlotFamily& family : e2::SlotFamilies()) {
      // Indexes are spread out and wrapped to the family's size: a family of 10 slots gets 0, 7
      // and 4. A family without an index gets 0 in all three rounds, so its last round sets the
      // final values.
      const std::int32_t index = family.indexed ? static_cast<std::int32_t>(slot * 7) % family.SlotCount() : 0;
      // The read, the sets and the write work on the record they share, matched below by its
      // pointer. The read has to come first and the write last, or the sets would not end up in
      // this slot.
      family.read(index);
      for (const e2::NamedElements& elements : named) {
        if (elements.record != family.record) {
          continue;
        }
        for (const kavrel::Field& field : elements.fields) {
          const std::string name(field.name);
          Bytes value(64, 0);
          if (field.kind == kavrel::FieldKind::kText) {
            std::snprintf(reinterpret_cast<char*>(value.data()), value.size(), "%s %u", name.c_str(), slot);
          } else {
            // Multiplication binds tighter than the exclusive or, so the slot picks the base
            // number and the field's offset varies it. Slot 0 with offset 4 gives 0x9E3779BD,
            // stored low byte first as BD 79 37 9E.
            const std::uint32_t number = 0x9E3779B9U * (slot + 1) ^ field.offset;
            value = {static_cast<std::uint8_t>(number), static_cast<std::uint8_t>(number >> 8U),
                     static_cast<std::uint8_t>(number >> 16U), static_cast<std::uint8_t>(number >> 24U)};
          }
          elements.set(name.c_str(), value.data());
        }
      }
      for (const e2::WholeText& text : e2::WholeTexts()) {
        if (text.record == family.record) {
          const std::string label = "Label " + std::to_string(slot);
          text.set(label.c_str());
        }
      }
      family.write(index);
    }
  }
  // Taken only after the last slot is written back, since this image is the function's result.
  _GetE2MemoryMap(image.data());
  return image;
}

// Every operation once on every family: reads, element gets and sets with each family's
// own names, and writes back.
void EveryElementOnce(ByteWriter& seed) {
  // The reads come first and the writes last, so that the sets between them act on loaded records
  // and their results then go into the image. Indexed families are read from slot 7 and written to
  // slot 9, both modulo the count.
  for (std::size_t f = 0; f < e2::SlotFamilies().size(); ++f) {
    Op(seed, e2::E2Op::kReadSlot).Byte(static_cast<std::uint8_t>(f));
    if (e2::SlotFamilies()[f].indexed) {
      ValidIndex(seed, 7);
    }
  }
  for (std::size_t f = 0; f < e2::NamedFamilies().size(); ++f) {
    const e2::NamedElements& family = e2::NamedFamilies()[f];
    for (std::size_t i = 0; i < family.fields.size(); ++i) {
      const kavrel::Field& field = family.fields[i];
      Op(seed, e2::E2Op::kGetNamed).Byte(static_cast<std::uint8_t>(f));
      // ChooseName takes this byte modulo the number of fields, so i selects exactly field i as
      // long as it fits in one byte. The last byte is the fill of the caller's buffer.
      seed.Byte(static_cast<std::uint8_t>(e2::NameSource::kOwn)).Byte(static_cast<std::uint8_t>(i)).Byte(0x11);
      Op(seed, e2::E2Op::kSetNamed).Byte(static_cast<std::uint8_t>(f));
      seed.Byte(static_cast<std::uint8_t>(e2::NameSource::kOwn)).Byte(static_cast<std::uint8_t>(i));
      if (field.kind == kavrel::FieldKind::kText) {
        // The text is two bytes longer than the field and has no zero byte, so the set has to cut
        // it: a field of width 10 gets the length 12 and the letters A to L.
        seed.Byte(static_cast<std::uint8_t>(field.width + 2));
        for (unsigned c = 0; c < field.width + 2U; ++c) {
          seed.Byte(static_cast<std::uint8_t>('A' + c % 26));
        }
      } else if (field.kind == kavrel::FieldKind::kByte) {
        seed.Byte(0xA5);
      } else {
        seed.U32(0xFFFFFFFFU);
      }
    }
  }
  for (std::size_t f = 0; f < e2::WholeTexts().size(); ++f) {
    Op(seed, e2::E2Op::kSetText).Byte(static_cast<std::uint8_t>(f)).Byte(25);
    // As many bytes as the length written just before, again without a zero byte.
    seed.Bytes(Bytes(25, 'L'));
    Op(seed, e2::E2Op::kGetText).Byte(static_cast<std::uint8_t>(f)).Byte(0x22);
  }
  for (std::size_t f = 0; f < e2::NumberedFamilies().size(); ++f) {
    Op(seed, e2::E2Op::kSetNumbered).Byte(static_cast<std::uint8_t>(f));
    // The set takes a valid index and the get an edge index, so each numbered family is seeded
    // with both kinds.
    ValidIndex(seed, 29).U32(0x01020304U);
    Op(seed, e2::E2Op::kGetNumbered).Byte(static_cast<std::uint8_t>(f));
    EdgeIndex(seed, 1).Byte(0x33);
  }
  for (std::size_t f = 0; f < e2::InPlaceFamilies().size(); ++f) {
    Op(seed, e2::E2Op::kSetInPlace).Byte(static_cast<std::uint8_t>(f));
    // The format has two indexes in a row here, and the value or the fill comes after the second.
    ValidIndex(seed, 31);
    ValidIndex(seed, 1).U32(0xCAFEF00DU);
    Op(seed, e2::E2Op::kGetInPlace).Byte(static_cast<std::uint8_t>(f));
    EdgeIndex(seed, 1);
    ValidIndex(seed, 0).Byte(0x44);
  }
  for (std::size_t f = 0; f < e2::SlotFamilies().size(); ++f) {
    Op(seed, e2::E2Op::kWriteSlot).Byte(static_cast<std::uint8_t>(f));
    if (e2::SlotFamilies()[f].indexed) {
      ValidIndex(seed, 9);
    }
  }
  // Comes after the writes, so that the image taken includes them.
  Op(seed, e2::E2Op::kTakeImage);
}

// Names that must be refused, and slot numbers just outside every family.
void RefusedNamesAndSlots(ByteWriter& seed) {
  for (std::size_t f = 0; f < e2::NamedFamilies().size(); ++f) {
    for (std::uint8_t mutation = 0; mutation < 8; ++mutation) {
      Op(seed, e2::E2Op::kGetNamed).Byte(static_cast<std::uint8_t>(f));
      // The 16-bit number picks the starting name from the names of all families, modulo their
      // count; the factor 13 moves each family to a different stretch of that list.
      seed.Byte(static_cast<std::uint8_t>(e2::NameSource::kMutated)).U16(static_cast<std::uint16_t>(f * 13 + mutation));
      // Decoded by ChooseName and Mutate as one mutation (1 + 0 % 4), its kind, position 3 and the
      // character x; 0x55 is left as the buffer fill. The character must have an even code: with
      // an odd one, kind 6 would read two more bytes as a name number and swallow the fill.
      seed.Byte(0).Byte(mutation).Byte(3).Byte('x').Byte(0x55);
    }
    Op(seed, e2::E2Op::kSetNamed).Byte(static_cast<std::uint8_t>(f));
    // The value has four bytes, the size the format gives to a number or to a name the family does
    // not know.
    seed.Byte(static_cast<std::uint8_t>(e2::NameSource::kOther)).U16(static_cast<std::uint16_t>(f * 31 + 5)).U32(7);
  }
  for (std::size_t f = 0; f < e2::SlotFamilies().size(); ++f) {
    for (std::uint8_t edge = 0; edge < 3; ++edge) {
      Op(seed, e2::E2Op::kReadSlot).Byte(static_cast<std::uint8_t>(f));
      if (e2::SlotFamilies()[f].indexed) {
        EdgeIndex(seed, edge);
      }
      Op(seed, e2::E2Op::kWriteSlot).Byte(static_cast<std::uint8_t>(f));
      if (e2::SlotFamilies()[f].indexed) {
        EdgeIndex(seed, edge);
      }
    }
  }
}

void WriteE2Seeds(const fs::path& fuzzDir) {
  const fs::path dir = fuzzDir / "corpus" / "e2";
  fs::create_directories(dir);
  {
    ByteWriter seed;
    // The zero image is required here, because the patches leave out zero bytes.
    seed.Byte(0);
    LoadImageAsPatches(seed, EditedImage());
    EveryElementOnce(seed);
    WriteFile(dir / "edited_image", seed.bytes());
  }
  {
    ByteWriter seed;
    // A non-zero first byte selects a patterned image, so the same operations run over mostly
    // non-zero data without any patches.
    seed.Byte(1);
    EveryElementOnce(seed);
    WriteFile(dir / "patterned_image_every_element", seed.bytes());
  }
  {
    ByteWriter seed;
    seed.Byte(2);
    RefusedNamesAndSlots(seed);
    WriteFile(dir / "refused_names_and_slots", seed.bytes());
  }
  std::vector<std::string> names;
  for (std::string_view name : e2::AllNames()) {
    names.emplace_back(name);
  }
  WriteDictionary(fuzzDir / "dict" / "e2.dict",
                  "# Every element name of the library's layout tables (written by make_seeds).\n", names);
}

#if KAVREL_FUZZ_ALE
namespace ale = kavrel::fuzz::ale;

// High digit first, in upper case: 0x4F gives "4F".
std::string Hex(std::uint8_t byte) {
  const char* const digits = "0123456789ABCDEF";
  return {digits[byte >> 4U], digits[byte & 15U]};
}

// Thirteen characters: the marker byte, four digits of group, four of item, two of class code and
// two of format code. Group 0x0102 and item 0x0003 start it as the marker and "01020003".
std::string Header(std::uint16_t group, std::uint16_t item, std::uint8_t classCode) {
  return "\xFF" + Hex(static_cast<std::uint8_t>(group >> 8U)) + Hex(static_cast<std::uint8_t>(group)) +
         Hex(static_cast<std::uint8_t>(item >> 8U)) + Hex(static_cast<std::uint8_t>(item)) + Hex(classCode) +
         Hex(ale::kFormatCode);
}

// A negative length marks an item of variable size, which gets 12 bytes: the index, the number 10
// and ten bytes of content. Index 3 gives 3, 10, 53, 54 and so on up to 62. A fixed length must be
// at least 1, because the index is written to the first byte.
Bytes ElementData(const ale::ElementItem& item, std::uint8_t index) {
  Bytes data(item.length >= 0 ? static_cast<std::size_t>(item.length) : 12, 0);
  for (std::size_t i = 0; i < data.size(); ++i) {
    data[i] = static_cast<std::uint8_t>(index * 17 + i);
  }
  data[0] = index;
  if (item.length < 0) {
    data[1] = 10;
  }
  return data;
}

Bytes BlockData(const ale::SettingsBlock& block) {
  Bytes data(static_cast<std::size_t>(block.BlockBytes()));
  for (std::size_t i = 0; i < data.size(); ++i) {
    data[i] = static_cast<std::uint8_t>(0x30 + i);
  }
  return data;
}

// A map built by the library's appends: two elements of every item, then every block.
Bytes AppendedMap() {
  // The map lives in the library, so it is emptied first to keep earlier appends out of the seed.
  _ClearALEMemoryMap();
  for (std::uint8_t index = 3; index < 5; ++index) {
    for (const ale::ElementItem& item : ale::ElementItems()) {
      item.append(ElementData(item, index).data());
    }
  }
  for (const ale::SettingsBlock& block : ale::SettingsBlocks()) {
    block.append(BlockData(block).data());
  }
  // The size is asked for after the last append, because the buffer must hold the whole map that
  // the next call copies.
  Bytes map(static_cast<std::size_t>(ALEMM_rawdatasize_get()));
  _GetALEMemoryMap(map.data());
  return map;
}

ByteWriter& Op(ByteWriter& seed, ale::AleOp op) { return seed.Byte(static_cast<std::uint8_t>(op)); }

// Every extraction: both indexes of every item, one absent index, every setting.
void EveryExtraction(ByteWriter& seed) {
  for (std::size_t i = 0; i < ale::ElementItems().size(); ++i) {
    // The maps from AppendedMap hold indexes 3 and 4. The seed that appends in its own sequence
    // uses only index 3, so there 4 is a second absent index.
    for (std::uint8_t index : {4, 3, 9}) {
      Op(seed, ale::AleOp::kExtractElement).Byte(static_cast<std::uint8_t>(i)).Byte(0).Byte(index).Byte(0x66);
    }
  }
  for (std::size_t s = 0; s < ale::AllSettings().size(); ++s) {
    Op(seed, ale::AleOp::kExtractSetting).Byte(static_cast<std::uint8_t>(s)).Byte(0x77);
  }
}

void LoadMap(ByteWriter& seed, const Bytes& map) {
  // The leading 1 announces a map, followed by its length and bytes; seeds that start without one
  // write a 0 instead. The length has 16 bits, so a map may have at most 65535 bytes.
  seed.Byte(1).U16(static_cast<std::uint16_t>(map.size())).Bytes(map);
}

void WriteAleSeeds(const fs::path& fuzzDir) {
  const fs::path dir = fuzzDir / "corpus" / "ale";
  fs::create_directories(dir);
  // Built once through the library and used for both the upper-case and the lower-case seed.
  const Bytes map = AppendedMap();
  {
    ByteWriter seed;
    LoadMap(seed, map);
    EveryExtraction(seed);
    WriteFile(dir / "appended_map", seed.bytes());
  }
  {
    // The same map built by appends in the sequence, read, then loaded again.
    ByteWriter seed;
    seed.Byte(0);
    for (std::size_t i = 0; i < ale::ElementItems().size(); ++i) {
      const Bytes data = ElementData(ale::ElementItems()[i], 3);
      Op(seed, ale::AleOp::kAppendElement).Byte(static_cast<std::uint8_t>(i));
      // No length goes before the data, so its size must be the one the target reads for this
      // item; otherwise the operations after it would be decoded from the wrong place.
      seed.Bytes(data);
    }
    for (std::size_t b = 0; b < ale::SettingsBlocks().size(); ++b) {
      Op(seed, ale::AleOp::kAppendSettings)
          .Byte(static_cast<std::uint8_t>(b))
          .Bytes(BlockData(ale::SettingsBlocks()[b]));
    }
    EveryExtraction(seed);
    // Lower-case digits go in at offset 20, and the extractions are repeated so that the map is
    // read both before and after the patch.
    Op(seed, ale::AleOp::kLoadPatched).U16(20).Byte(2).Byte('a').Byte('b');
    EveryExtraction(seed);
    Op(seed, ale::AleOp::kTakeMap);
    WriteFile(dir / "appends_then_extractions", seed.bytes());
  }
  {
    // A map filled to its end, then a block that no longer fits.
    ByteWriter seed;
    seed.Byte(0);
    Op(seed, ale::AleOp::kFill).Byte(0).Byte(75).Bytes(ElementData(ale::ElementItems()[0], 1));
    Op(seed, ale::AleOp::kAppendSettings).Byte(0).Bytes(BlockData(ale::SettingsBlocks()[0]));
    Op(seed, ale::AleOp::kLoadOversized).U16(100);
    EveryExtraction(seed);
    WriteFile(dir / "full_map", seed.bytes());
  }
  {
    // The appended map in lower-case hexadecimal.
    Bytes lower = map;
    for (std::uint8_t& c : lower) {
      // Only the letters A to F change; the digits and the 0xFF marker lie outside this range.
      if (c >= 'A' && c <= 'F') {
        c = static_cast<std::uint8_t>(c - 'A' + 'a');
      }
    }
    ByteWriter seed;
    LoadMap(seed, lower);
    EveryExtraction(seed);
    WriteFile(dir / "lower_case_map", seed.bytes());
  }
  {
    // A map that ends inside a record's key: the record of the first item cut after nine
    // characters. Its index then reads as 0; an append completes its key with the new
    // record's marker and characters, the index becoming the low byte of the second
    // item's group.
    const ale::ElementItem& cut = ale::ElementItems()[0];
    const ale::ElementItem& next = ale::ElementItems()[1];
    // Ten characters are the marker and nine digits, so three of the thirteen are missing. The
    // next record fills them with its marker and the two digits of its group's high byte, and the
    // two digits of the low byte then stand where the index is read.
    const std::string head = Header(cut.group, cut.item, cut.classCode).substr(0, 10);
    ByteWriter seed;
    LoadMap(seed, Bytes(head.begin(), head.end()));
    Op(seed, ale::AleOp::kExtractElement).Byte(0).Byte(0).Byte(0).Byte(0x55);
    Op(seed, ale::AleOp::kAppendElement).Byte(1).Bytes(ElementData(next, 7));
    // Asks for the index that the completed key should now have, and for 0, which it had before
    // the append.
    for (const std::uint8_t index : {static_cast<std::uint8_t>(next.group & 0xFFU), std::uint8_t{0}}) {
      Op(seed, ale::AleOp::kExtractElement).Byte(0).Byte(0).Byte(index).Byte(0x55);
    }
    // The appended record is also asked for under its own item and index.
    Op(seed, ale::AleOp::kExtractElement).Byte(1).Byte(0).Byte(7).Byte(0x55);
    WriteFile(dir / "key_completed_by_append", seed.bytes());
  }
  std::vector<std::string> entries;
  for (char c : std::string("0123456789ABCDEFabcdef")) {
    entries.emplace_back(1, c);
  }
  entries.emplace_back("\xFF");
  // The count and character form is needed, because a zero byte given as a C string would make an
  // empty entry.
  entries.emplace_back(1, '\0');
  for (const ale::ElementItem& item : ale::ElementItems()) {
    entries.push_back(Header(item.group, item.item, item.classCode));
  }
  // Settings carry no class code of their own, so their headers share one constant.
  for (const ale::Setting& setting : ale::AllSettings()) {
    entries.push_back(Header(setting.group, setting.item, ale::kSettingsClassCode));
  }
  WriteDictionary(fuzzDir / "dict" / "ale.dict",
                  "# Hexadecimal characters, the record marker and terminator, and the record headers of\n"
                  "# every ALE item (written by make_seeds).\n",
                  entries);
}
#endif

}  // namespace

// Status 2 means wrong usage, while a file that cannot be written ends the program with 1 from
// WriteFile.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_seeds <fuzz directory>\n");
    return 2;
  }
  const fs::path fuzzDir = argv[1];
  // Both dictionaries go here, and opening a file does not create its directory. The corpus
  // directories are created by the functions that fill them.
  fs::create_directories(fuzzDir / "dict");
  WriteE2Seeds(fuzzDir);
#if KAVREL_FUZZ_ALE
  WriteAleSeeds(fuzzDir);
#endif
  return 0;
}
