// libFuzzer target for the E2 memory map. The input becomes an image and a sequence of
// slot transfers, element gets and sets and whole-image transfers (e2_input.h). The target
// keeps its own model of the image and of every working record and checks after every call:
//  - the result is the documented one (1, or 0 for an index out of range or an unknown name);
//  - a get delivers exactly the field's bits or text, and no byte past its stated size;
//  - a failed call changed neither the caller's buffer nor the image nor a working record;
//  - a slot write changed exactly its slot, and the image equals the model;
//  - under AddressSanitizer, a call read or wrote no byte of the image but those it may
//    reach (a slot transfer its slot, an in-place element its word, a load or a take the
//    whole image), and those are the bytes compared after it; the whole image is compared
//    at the end of the input too;
//  - after every element call the working record, written back to its slot, equals the
//    model: a set changed no bit outside its field; at the end of the input every working
//    record is written back and compared, so no call changed another family's record.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "KavrelDLL.h"
#include "e2/e2_catalog.h"
#include "e2/e2_input.h"
#include "e2/field_model.h"
#include "e2/image.h"
#include "e2/name_choice.h"
#include "support/byte_reader.h"
#include "support/caller_buffer.h"
#include "support/check.h"
#include "support/image_guard.h"
#include "support/same_bytes.h"
#include "support/trace.h"

namespace kavrel::fuzz::e2 {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Image = std::array<std::uint8_t, kImageSize>;

std::int32_t ChooseIndex(ByteReader& input, std::int32_t count) {
  switch (static_cast<IndexKind>(input.Byte() % static_cast<std::uint8_t>(IndexKind::kCount))) {
    case IndexKind::kValid: return input.U16() % count;
    case IndexKind::kEdge: {
      const std::int32_t edges[] = {-1,
                                    count,
                                    count + 1,
                                    0,
                                    count - 1,
                                    -count,
                                    std::numeric_limits<std::int32_t>::min(),
                                    std::numeric_limits<std::int32_t>::max(),
                                    count / 2,
                                    256};
      return edges[input.Byte() % std::size(edges)];
    }
    case IndexKind::kShort: return static_cast<std::int16_t>(input.U16());
    case IndexKind::kWide:
    case IndexKind::kCount: return static_cast<std::int32_t>(input.U32());
  }
  return 0;
}

template <typename T>
const T* Choose(ByteReader& input, std::span<const T> items) {
  const std::uint8_t pick = input.Byte();
  return items.empty() ? nullptr : &items[pick % items.size()];
}

// The patterned image of each seed, made once: making it took longer than many a short run.
const Image& PatternImage(std::uint8_t seed) {
  static std::array<std::unique_ptr<Image>, 256> images;
  std::unique_ptr<Image>& image = images[seed];
  if (!image) {
    image = std::make_unique<Image>();
    FillPattern(seed, image->data(), kImageSize);
  }
  return *image;
}

// The library's image, which the sanitizer guards between the calls that may reach it.
ImageGuard& LibraryImage() {
  static ImageGuard guard(kavrel::e2::Image().data(), kImageSize);
  return guard;
}

class Session {
 public:
  explicit Session(std::uint8_t imageSeed) {
    if (imageSeed != 0) {
      image_ = PatternImage(imageSeed);
    }
    Load(image_);
    // Every working record starts from slot 0 of that image, whatever earlier inputs left.
    for (const Record& record : Records()) {
      records_.emplace_back(record.size, 0);
      lastSlot_.push_back(0);
    }
    for (const SlotFamily& family : SlotFamilies()) {
      KAVREL_FUZZ_CHECK(Transfer(family, 0, family.read) == 1, "%s: read of slot 0 failed", family.name.data());
      TakeSlot(family, 0);
    }
  }

  // Runs one operation and then compares the image with the model, unless the operation
  // ended with a probe, which compared the image already.
  void Step(ByteReader& input) {
    probed_ = false;
    Run(input);
    if (!probed_) {
      CheckImage("an operation");
    }
  }

  // Every working record, written back, equals its model: no call changed a record of
  // another family. The records are written back one after the other and the image is
  // compared once, as each slot write's own effect was compared when it ran.
  void ProbeAllRecords() {
    for (std::size_t record = 0; record < Records().size(); ++record) {
      WriteBack(static_cast<int>(record));
    }
    // The whole image, which also sees a write that the sanitizer could not (by code that it
    // does not instrument).
    CheckImageBytes("the last operation", 0, kImageSize);
    LibraryImage().Compared();
    CheckDeliveredImage();
  }

  // The library's image, where it lies, equals the model wherever a call since the last
  // comparison could have changed it; the sanitizer saw to it that no call reached the rest
  // (LibraryImage). Comparing in place takes one pass over the bytes; taking the image first
  // (a fill to tell written bytes from stale ones, the copy, then the comparison) took three.
  // What the export delivers is checked by CheckDeliveredImage and by the takes that an
  // input chooses.
  void CheckImage(const char* after) {
    const auto [from, to] = LibraryImage().ToCompare();
    LibraryImage().Compared();
    CheckImageBytes(after, from, to);
  }

  // The library's image bytes [from, to) equal the model's.
  void CheckImageBytes(const char* after, std::size_t from, std::size_t to) const {
    const std::uint8_t* library = kavrel::e2::Image().data();
    if (HoldsLibraryImage(library, from, to)) {
      return;
    }
    for (std::size_t i = from; i < to; ++i) {
      const std::uint8_t byte = ByteAt(library, i);
      KAVREL_FUZZ_CHECK(byte == LibraryByte(i), "after %s: image byte %zu is 0x%02X, expected 0x%02X", after, i, byte,
                        LibraryByte(i));
    }
  }

  // _GetE2MemoryMap delivers the image, every byte written, into a buffer with canaries
  // after it, and writes none of them: at the first load and after the last call of every
  // input.
  void CheckDeliveredImage() const {
    static const std::unique_ptr<std::uint8_t[]> out(new std::uint8_t[kImageSize + kCanaryBytes]);
    std::memset(out.get(), 0xA5, kImageSize + kCanaryBytes);
    KAVREL_FUZZ_CHECK(LibraryImage().Open(0, kImageSize, [&] { return _GetE2MemoryMap(out.get()); }) == 1,
                      "_GetE2MemoryMap did not return 1");
    for (std::size_t i = kImageSize; i < kImageSize + kCanaryBytes; ++i) {
      KAVREL_FUZZ_CHECK(out[i] == 0xA5, "_GetE2MemoryMap wrote past 32768 bytes");
    }
    KAVREL_FUZZ_CHECK(HoldsLibraryImage(out.get()), "_GetE2MemoryMap delivered another image");
  }

 private:
  void Run(ByteReader& input) {
    switch (static_cast<E2Op>(input.Byte() % static_cast<std::uint8_t>(E2Op::kCount))) {
      case E2Op::kLoadPatchedImage: return LoadPatched(input);
      case E2Op::kTakeImage: return TakeImageExact();
      case E2Op::kReadSlot: return ReadSlot(input);
      case E2Op::kWriteSlot: return WriteSlot(input);
      case E2Op::kGetNamed: return GetNamed(input);
      case E2Op::kSetNamed: return SetNamed(input);
      case E2Op::kGetText: return GetText(input);
      case E2Op::kSetText: return SetText(input);
      case E2Op::kGetNumbered: return GetNumbered(input);
      case E2Op::kSetNumbered: return SetNumbered(input);
      case E2Op::kGetInPlace: return GetInPlace(input);
      case E2Op::kSetInPlace: return SetInPlace(input);
      case E2Op::kCount: return;
    }
  }

  static std::size_t Index(int record) { return static_cast<std::size_t>(record); }

  // A probe's working record left in its slot of the library's image. Loading the model's
  // image again after every probe would cost two thirds of the probe, and the next probe of
  // the same record writes the slot again anyway; so the residue stays until a call could
  // see it (a slot transfer or in-place element over its bytes) and is then loaded away.
  // Until then the library's image is the model's with the residues in place.
  struct Residue {
    std::size_t offset;
    Bytes bytes;

    bool Meets(std::size_t start, std::size_t size) const {
      return start < offset + bytes.size() && offset < start + size;
    }
  };

  std::uint8_t LibraryByte(std::size_t i) const {
    for (const Residue& residue : residues_) {
      if (residue.Meets(i, 1)) {
        return residue.bytes[i - residue.offset];
      }
    }
    return image_[i];
  }

  // The bytes [from, to) of `image` equal the model's with the residues in place.
  bool HoldsLibraryImage(const std::uint8_t* image, std::size_t from = 0, std::size_t to = kImageSize) const {
    // The bytes [begin, end) of the image, where `expected` holds those from begin on.
    const auto holds = [&](std::size_t begin, std::size_t end, const std::uint8_t* expected) {
      const std::size_t first = std::max(begin, from);
      const std::size_t last = std::min(end, to);
      return first >= last || SameBytes(image + first, expected + (first - begin), last - first);
    };
    std::size_t model = 0;
    for (const Residue& residue : residues_) {  // in image order
      const std::size_t end = residue.offset + residue.bytes.size();
      if (!holds(model, residue.offset, image_.data() + model) || !holds(residue.offset, end, residue.bytes.data())) {
        return false;
      }
      model = end;
    }
    return holds(model, kImageSize, image_.data() + model);
  }

  // A slot read or write (`transfer`) of the family's slot `index`, with the slot's bytes
  // open to it when the family has that slot, and none otherwise.
  static std::int32_t Transfer(const SlotFamily& family, std::int32_t index,
                               const std::function<std::int32_t(std::int32_t)>& transfer) {
    const std::int64_t offset = family.SlotOffset(index);
    if (offset < 0) {
      return transfer(index);
    }
    return LibraryImage().Open(static_cast<std::size_t>(offset), Records()[Index(family.record)].size,
                               [&] { return transfer(index); });
  }

  // Before a call that reads or writes the image's bytes [start, start + size): the library's
  // image is made the model's again wherever a residue meets them.
  void ClearResidues(std::size_t start, std::size_t size) {
    if (std::any_of(residues_.begin(), residues_.end(),
                    [&](const Residue& residue) { return residue.Meets(start, size); })) {
      Load(image_);
      residues_.clear();
    }
  }

  // Before a slot write over [start, start + size): a residue of exactly those bytes is
  // written over, any other residue that meets them loaded away.
  void OverwriteResidue(std::size_t start, std::size_t size) {
    const auto same = std::find_if(residues_.begin(), residues_.end(), [&](const Residue& residue) {
      return residue.offset == start && residue.bytes.size() == size;
    });
    if (same != residues_.end()) {
      residues_.erase(same);
    }
    ClearResidues(start, size);
  }

  std::size_t SlotSize(const SlotFamily& family) const { return Records()[Index(family.record)].size; }

  // The model's slot copied over the family's modelled working record, which has its size.
  void TakeSlot(const SlotFamily& family, std::int32_t slot) {
    const auto offset = static_cast<std::size_t>(family.SlotOffset(slot));
    Bytes& record = records_[Index(family.record)];
    std::memcpy(record.data(), image_.data() + offset, record.size());
  }

  void PutSlot(const SlotFamily& family, std::int32_t slot, const Bytes& record) {
    const auto offset = static_cast<std::size_t>(family.SlotOffset(slot));
    std::memcpy(image_.data() + offset, record.data(), record.size());
  }

  // Loads the image from a buffer of exactly 32768 bytes, which the call must not change.
  static void Load(const Image& image) {
    static const std::unique_ptr<std::uint8_t[]> in(new std::uint8_t[kImageSize]);
    std::memcpy(in.get(), image.data(), kImageSize);
    KAVREL_FUZZ_CHECK(LibraryImage().Open(0, kImageSize, [&] { return _SetE2MemoryMap(in.get()); }) == 1,
                      "_SetE2MemoryMap did not return 1");
    KAVREL_FUZZ_CHECK(SameBytes(in.get(), image.data(), kImageSize), "_SetE2MemoryMap changed the caller's buffer");
  }

  // Writes the working record to the slot last read and compares the whole image with the
  // model with that slot replaced by the modelled record.
  void ProbeRecord(int record, const char* after) {
    if (WriteBack(record)) {
      CheckImage(after);
      probed_ = true;
    }
  }

  // Writes the working record to the slot last read, leaving a residue where it differs
  // from the model's slot; false for a record that no slot family moves.
  bool WriteBack(int record) {
    const SlotFamily* family = nullptr;
    for (const SlotFamily& candidate : SlotFamilies()) {
      if (candidate.record == record) {
        family = &candidate;
        break;
      }
    }
    if (family == nullptr) {
      return false;
    }
    const std::int32_t slot = lastSlot_[Index(record)];
    const auto offset = static_cast<std::size_t>(family->SlotOffset(slot));
    const Bytes& written = records_[Index(record)];
    const bool differs = std::memcmp(image_.data() + offset, written.data(), written.size()) != 0;
    const auto same = std::find_if(residues_.begin(), residues_.end(), [&](const Residue& residue) {
      return residue.offset == offset && residue.bytes.size() == written.size();
    });
    if (same != residues_.end() && differs) {
      same->bytes = written;  // the residue of this slot's last probe, written over
    } else {
      OverwriteResidue(offset, written.size());
      if (differs) {
        const auto place = std::find_if(residues_.begin(), residues_.end(),
                                        [&](const Residue& residue) { return residue.offset > offset; });
        residues_.insert(place, Residue{offset, written});
      }
    }
    KAVREL_FUZZ_CHECK(Transfer(*family, slot, family->write) == 1, "%s: write of slot %d failed", family->name.data(),
                      slot);
    return true;
  }

  void LoadPatched(ByteReader& input) {
    const std::uint32_t offset = input.U16() % kImageSize;
    const Bytes patch = input.Bytes(input.Byte());
    Trace("_SetE2MemoryMap with bytes %u to %zu replaced", offset, offset + patch.size());
    for (std::size_t i = 0; i < patch.size() && offset + i < kImageSize; ++i) {
      image_[offset + i] = patch[i];
    }
    Load(image_);
    residues_.clear();
  }

  void TakeImageExact() const {
    Trace("_GetE2MemoryMap into exactly 32768 bytes");
    // One buffer of exactly the image's size for every run, cleared before each call.
    static const std::unique_ptr<std::uint8_t[]> out(new std::uint8_t[kImageSize]);
    std::memset(out.get(), 0, kImageSize);
    KAVREL_FUZZ_CHECK(LibraryImage().Open(0, kImageSize, [&] { return _GetE2MemoryMap(out.get()); }) == 1,
                      "_GetE2MemoryMap did not return 1");
    KAVREL_FUZZ_CHECK(HoldsLibraryImage(out.get()), "_GetE2MemoryMap delivered another image");
  }

  void ReadSlot(ByteReader& input) {
    const SlotFamily* family = Choose(input, SlotFamilies());
    const std::int32_t index = family->indexed ? ChooseIndex(input, family->SlotCount()) : 0;
    const bool valid = family->SlotOffset(index) >= 0;
    if (valid) {
      ClearResidues(static_cast<std::size_t>(family->SlotOffset(index)), SlotSize(*family));
    }
    Trace("%s: read slot %d", family->name.data(), index);
    KAVREL_FUZZ_CHECK(Transfer(*family, index, family->read) == (valid ? 1 : 0),
                      "%s: read of slot %d returned the wrong result", family->name.data(), index);
    if (valid) {
      TakeSlot(*family, index);
      lastSlot_[Index(family->record)] = index;
    }
    ProbeRecord(family->record, "a slot read");
  }

  void WriteSlot(ByteReader& input) {
    const SlotFamily* family = Choose(input, SlotFamilies());
    const std::int32_t index = family->indexed ? ChooseIndex(input, family->SlotCount()) : 0;
    const bool valid = family->SlotOffset(index) >= 0;
    if (valid) {
      OverwriteResidue(static_cast<std::size_t>(family->SlotOffset(index)), SlotSize(*family));
    }
    Trace("%s: write slot %d", family->name.data(), index);
    KAVREL_FUZZ_CHECK(Transfer(*family, index, family->write) == (valid ? 1 : 0),
                      "%s: write of slot %d returned the wrong result", family->name.data(), index);
    if (valid) {
      PutSlot(*family, index, records_[Index(family->record)]);
    }
  }

  void GetNamed(ByteReader& input) {
    const NamedElements* family = Choose(input, NamedFamilies());
    if (family == nullptr) {
      return;
    }
    const ChosenName name = ChooseName(input, *family);
    const Field* field = FindField(*family, name.Text());
    OutputBuffer out(field != nullptr ? DeliveredBytes(*field) : 64, input.Byte());
    InputBuffer nameBuffer(name.bytes);
    Trace("%s: get '%s'", family->name.data(), name.Text().data());
    const std::int32_t result = family->get(reinterpret_cast<const char*>(nameBuffer.data()), out.data());
    KAVREL_FUZZ_CHECK(result == (field != nullptr ? 1 : 0), "%s: get of '%s' returned %d", family->name.data(),
                      name.Text().data(), result);
    if (field == nullptr) {
      KAVREL_FUZZ_CHECK(out.Untouched(), "%s: failed get of '%s' wrote into the buffer", family->name.data(),
                        name.Text().data());
    } else {
      KAVREL_FUZZ_CHECK(out.HoldsExactly(ExpectedGet(*field, records_[Index(family->record)].data())),
                        "%s: get of '%s' delivered other bytes, or wrote past %zu bytes", family->name.data(),
                        name.Text().data(), out.stated());
    }
    ProbeRecord(family->record, "an element get");
  }

  void SetNamed(ByteReader& input) {
    const NamedElements* family = Choose(input, NamedFamilies());
    if (family == nullptr) {
      return;
    }
    const ChosenName name = ChooseName(input, *family);
    const Field* field = FindField(*family, name.Text());
    Bytes value;
    if (field == nullptr) {
      // Four bytes of value in room for the widest element, so that no read could stray.
      value.assign(64, 0xEE);
      const Bytes word = FourBytes(input);
      std::copy(word.begin(), word.end(), value.begin());
    } else if (field->IsNumeric()) {
      value = FourBytes(input);
    } else if (field->kind == FieldKind::kByte) {
      value = {input.Byte()};
    } else {
      value = TextArgument(input.Bytes(input.Byte() % (field->width + 8U)), field->width);
    }
    InputBuffer in(value);
    InputBuffer nameBuffer(name.bytes);
    Trace("%s: set '%s' from %zu bytes", family->name.data(), name.Text().data(), value.size());
    const std::int32_t result = family->set(reinterpret_cast<const char*>(nameBuffer.data()), in.data());
    KAVREL_FUZZ_CHECK(result == (field != nullptr ? 1 : 0), "%s: set of '%s' returned %d", family->name.data(),
                      name.Text().data(), result);
    KAVREL_FUZZ_CHECK(in.Unchanged() && nameBuffer.Unchanged(), "%s: set changed the caller's buffer",
                      family->name.data());
    if (field != nullptr) {
      ApplySet(*field, records_[Index(family->record)].data(), value.data());
    }
    ProbeRecord(family->record, "an element set");
  }

  void GetText(ByteReader& input) {
    const WholeText* family = Choose(input, WholeTexts());
    if (family == nullptr) {
      return;
    }
    OutputBuffer out(family->width, input.Byte());
    Trace("%s: get the text", family->name.data());
    KAVREL_FUZZ_CHECK(family->get(out.data()) == 1, "%s: text get did not return 1", family->name.data());
    KAVREL_FUZZ_CHECK(out.HoldsExactly(FixedText(records_[Index(family->record)].data(), family->width)),
                      "%s: text get delivered other bytes, or wrote past %u bytes", family->name.data(), family->width);
    ProbeRecord(family->record, "a text get");
  }

  void SetText(ByteReader& input) {
    const WholeText* family = Choose(input, WholeTexts());
    if (family == nullptr) {
      return;
    }
    const Bytes text = TextArgument(input.Bytes(input.Byte() % (family->width + 8U)), family->width);
    InputBuffer in(text);
    Trace("%s: set the text from %zu bytes", family->name.data(), text.size());
    KAVREL_FUZZ_CHECK(family->set(in.data()) == 1, "%s: text set did not return 1", family->name.data());
    KAVREL_FUZZ_CHECK(in.Unchanged(), "%s: text set changed the caller's buffer", family->name.data());
    const Bytes stored = FixedText(text.data(), family->width);
    std::memcpy(records_[Index(family->record)].data(), stored.data(), stored.size());
    ProbeRecord(family->record, "a text set");
  }

  static Bytes FourBytes(ByteReader& input) {
    Bytes value = input.Bytes(4);
    value.resize(4, 0);
    return value;
  }

  // A get of a 4-byte word (`word` is null when the numbers are out of range): 1 and exactly
  // the word's bytes in the buffer, or 0 and the buffer untouched.
  static void CheckWordGet(const char* what, std::int32_t result, const std::uint8_t* word, const OutputBuffer& out) {
    KAVREL_FUZZ_CHECK(result == (word != nullptr ? 1 : 0), "%s returned %d", what, result);
    if (word != nullptr) {
      KAVREL_FUZZ_CHECK(out.HoldsExactly({word, 4}), "%s delivered other bytes", what);
    } else {
      KAVREL_FUZZ_CHECK(out.Untouched(), "%s failed and wrote into the buffer", what);
    }
  }

  static void CheckWordSet(const char* what, std::int32_t result, bool valid, const InputBuffer& in) {
    KAVREL_FUZZ_CHECK(result == (valid ? 1 : 0), "%s returned %d", what, result);
    KAVREL_FUZZ_CHECK(in.Unchanged(), "%s changed the caller's buffer", what);
  }

  // A numbered entry as the input chooses it: `word` points into the modelled record, or is
  // null when the entry number is out of range.
  struct NumberedChoice {
    const NumberedWords* family;
    std::int32_t entry;
    std::uint8_t* word;
  };

  std::optional<NumberedChoice> ChooseNumbered(ByteReader& input) {
    const NumberedWords* family = Choose(input, NumberedFamilies());
    if (family == nullptr) {
      return std::nullopt;
    }
    const std::int32_t entry = ChooseIndex(input, family->count);
    const bool valid = entry >= 0 && entry < family->count;
    return NumberedChoice{family, entry, valid ? records_[Index(family->record)].data() + 4 * entry : nullptr};
  }

  void GetNumbered(ByteReader& input) {
    if (const auto chosen = ChooseNumbered(input)) {
      OutputBuffer out(4, input.Byte());
      Trace("%s: get entry %d", chosen->family->name.data(), chosen->entry);
      CheckWordGet("a numbered entry get", chosen->family->get(chosen->entry, out.data()), chosen->word, out);
      ProbeRecord(chosen->family->record, "an entry get");
    }
  }

  void SetNumbered(ByteReader& input) {
    if (const auto chosen = ChooseNumbered(input)) {
      const Bytes value = FourBytes(input);
      InputBuffer in(value);
      Trace("%s: set entry %d", chosen->family->name.data(), chosen->entry);
      CheckWordSet("a numbered entry set", chosen->family->set(chosen->entry, in.data()), chosen->word != nullptr, in);
      if (chosen->word != nullptr) {
        std::memcpy(chosen->word, value.data(), 4);
      }
      ProbeRecord(chosen->family->record, "an entry set");
    }
  }

  // An in-place element as the input chooses it: `word` points into the modelled image, or
  // is null when either number is out of range.
  struct InPlaceChoice {
    const InPlaceWords* family;
    std::int32_t zone;
    std::int32_t element;
    std::uint8_t* word;
  };

  std::optional<InPlaceChoice> ChooseInPlace(ByteReader& input) {
    const InPlaceWords* family = Choose(input, InPlaceFamilies());
    if (family == nullptr) {
      return std::nullopt;
    }
    const std::int32_t zone = ChooseIndex(input, family->zones);
    const std::int32_t element = ChooseIndex(input, family->elementsPerZone);
    const bool valid = zone >= 0 && zone < family->zones && element >= 0 && element < family->elementsPerZone;
    const std::int64_t offset =
        family->offset + (static_cast<std::int64_t>(zone) * family->elementsPerZone + element) * 4;
    if (valid) {
      ClearResidues(static_cast<std::size_t>(offset), 4);
    }
    return InPlaceChoice{family, zone, element, valid ? image_.data() + offset : nullptr};
  }

  // An in-place get or set (`call`), with the element's bytes open to it when both numbers
  // are in range, and none otherwise.
  template <typename Call>
  std::int32_t InPlace(const InPlaceChoice& chosen, Call call) const {
    if (chosen.word == nullptr) {
      return call();
    }
    return LibraryImage().Open(static_cast<std::size_t>(chosen.word - image_.data()), 4, call);
  }

  void GetInPlace(ByteReader& input) {
    if (const auto chosen = ChooseInPlace(input)) {
      OutputBuffer out(4, input.Byte());
      Trace("in place: get %d/%d", chosen->zone, chosen->element);
      const std::int32_t result =
          InPlace(*chosen, [&] { return chosen->family->get(chosen->zone, chosen->element, out.data()); });
      CheckWordGet("an in-place get", result, chosen->word, out);
    }
  }

  void SetInPlace(ByteReader& input) {
    if (const auto chosen = ChooseInPlace(input)) {
      const Bytes value = FourBytes(input);
      InputBuffer in(value);
      Trace("in place: set %d/%d", chosen->zone, chosen->element);
      const std::int32_t result =
          InPlace(*chosen, [&] { return chosen->family->set(chosen->zone, chosen->element, in.data()); });
      CheckWordSet("an in-place set", result, chosen->word != nullptr, in);
      if (chosen->word != nullptr) {
        std::memcpy(chosen->word, value.data(), 4);
      }
    }
  }

  // The modelled image lives in the session itself: a run allocates no image-sized buffer.
  Image image_{};
  std::vector<Residue> residues_;  // in image order, none meeting another
  std::vector<Bytes> records_;
  std::vector<std::int32_t> lastSlot_;
  bool probed_ = false;
};

}  // namespace
}  // namespace kavrel::fuzz::e2

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kavrel::fuzz::e2;
  kavrel::fuzz::ByteReader input(data, size);
  Session session(input.Byte());
  session.CheckImage("the first load");
  session.CheckDeliveredImage();
  while (!input.Done()) {
    session.Step(input);
  }
  session.ProbeAllRecords();
  return 0;
}
