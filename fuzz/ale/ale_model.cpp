#include "ale/ale_model.h"

#include <algorithm>
#include <cstring>

#include "support/same_bytes.h"

namespace kavrel::fuzz::ale {

namespace {

// The characters after a marker that a search decodes: the header and the first data pair.
constexpr std::uint32_t kKeyCharacters = 14;
// The items whose lists of records a clear keeps for the next records.
constexpr std::size_t kKeptItems = 256;

std::uint32_t ItemKey(std::uint16_t group, std::uint16_t item) {
  return static_cast<std::uint32_t>(group) << 16U | item;
}

// The offset of the first marker byte (0xFF) in bytes[from, to), or `to`: eight bytes at a
// time, without the sanitizers' checks and memchr's interceptor, which cost far more than
// the search over the few bytes between the markers of a loaded map. The model calls it on
// its own storage, valid for all the bytes in use.
KAVREL_FUZZ_NO_SANITIZER_CHECKS std::uint32_t FindMarker(const std::uint8_t* bytes, std::uint32_t from,
                                                         std::uint32_t to) {
  constexpr std::uint64_t kOnes = 0x0101010101010101U;
  constexpr std::uint64_t kHighBits = 0x8080808080808080U;
  for (; from + 8 <= to; from += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes + from, 8);
    // A marker is a zero byte of ~word; this is nonzero exactly when ~word has one.
    if (((~word - kOnes) & word & kHighBits) != 0) {
      break;
    }
  }
  while (from < to && bytes[from] != 0xFF) {
    ++from;
  }
  return from;
}

}  // namespace

// Only the bytes in use are ever read, so the storage past them is left as it is.
void AleModel::Clear() {
  capacity_ = kMapCapacity;
  write_ = 0;
  read_ = 0;
  records_.clear();
  // The items' lists are emptied rather than freed, since the next input's records are
  // mostly of the same items; only many items (from a loaded map of other bytes) are freed.
  if (keyed_.size() > kKeptItems) {
    keyed_.clear();
    lastPlaces_ = nullptr;
  }
  for (auto& [key, places] : keyed_) {
    places.clear();
  }
  recorded_ = 0;
  upToDate_ = true;
}

// As a clear and the bytes put, except that the records decoded from the bytes that the
// load leaves as they were are kept: a load of the map with a few bytes changed (or more
// put after it) costs the model no more than the bytes that changed.
void AleModel::Load(const std::uint8_t* data, std::uint32_t count) {
  const std::uint32_t loaded = std::min(count, kMapCapacity);
  const auto same = static_cast<std::uint32_t>(SamePrefix(storage_.data(), data, std::min(write_, loaded)));
  capacity_ = kMapCapacity;
  write_ = loaded;
  read_ = 0;
  recorded_ = std::min(recorded_, same);
  upToDate_ = false;
  if (loaded > same) {
    std::memcpy(storage_.data() + same, data + same, loaded - same);
  }
}

void AleModel::Put(std::uint8_t byte) {
  if (write_ < capacity_) {
    storage_[write_++] = byte;
  }
}

void AleModel::PutHex(std::uint8_t byte) {
  const char* const digits = "0123456789ABCDEF";
  Put(static_cast<std::uint8_t>(digits[byte >> 4U]));
  Put(static_cast<std::uint8_t>(digits[byte & 15U]));
}

std::uint8_t AleModel::At(std::uint32_t offset) const { return offset < write_ ? storage_[offset] : 0; }

namespace {

// The value of a hexadecimal character, either case; 0 for any other byte.
constexpr std::uint8_t Nibble(std::uint8_t c) {
  if (c >= 'a' && c <= 'z') {
    c = static_cast<std::uint8_t>(c - 'a' + 'A');
  }
  if (c >= '0' && c <= '9') {
    return static_cast<std::uint8_t>(c - '0');
  }
  if (c >= 'A' && c <= 'F') {
    return static_cast<std::uint8_t>(c - 'A' + 10);
  }
  return 0;
}

// Nibble of every byte, worked out once: the model decodes every record's key.
constexpr auto kNibbles = [] {
  std::array<std::uint8_t, 256> nibbles{};
  for (std::size_t c = 0; c < nibbles.size(); ++c) {
    nibbles[c] = Nibble(static_cast<std::uint8_t>(c));
  }
  return nibbles;
}();

}  // namespace

std::uint8_t AleModel::DecodeHex(std::uint32_t& position) const {
  const std::uint8_t high = kNibbles[At(position)];
  const std::uint8_t low = kNibbles[At(position + 1)];
  position += 2;
  return static_cast<std::uint8_t>(high * 16 + low);
}

std::int32_t AleModel::WriteRecord(std::uint16_t group, std::uint16_t item, std::uint8_t classCode,
                                   std::uint8_t formatCode, const std::uint8_t* data, std::int32_t length) {
  // Nothing past the capacity is kept, so a record that starts at or after it puts nothing.
  if (write_ >= capacity_) {
    return length;
  }
  const bool decoded = upToDate_ && (records_.empty() || records_.back().start + kKeyCharacters <= write_);
  const std::uint32_t start = write_ + 1;
  Put(0xFF);
  PutHex(static_cast<std::uint8_t>(group >> 8U));
  PutHex(static_cast<std::uint8_t>(group & 0xFFU));
  PutHex(static_cast<std::uint8_t>(item >> 8U));
  PutHex(static_cast<std::uint8_t>(item & 0xFFU));
  PutHex(classCode);
  PutHex(formatCode);
  for (std::int32_t i = 0; i < length; ++i) {
    PutHex(data[i]);
  }
  Put(0x00);
  // Appended onto records all decoded, a record whose characters up to its first data pair
  // were all put is filed at once with the key it was written from, which is what decoding
  // those characters gives; its characters hold no marker.
  if (decoded && length > 0 && start + kKeyCharacters <= write_) {
    File({start, group, item, data[0]});
    recorded_ = write_;
  } else {
    upToDate_ = false;
  }
  return length;
}

// Brings the records up to date with the bytes in use: the records whose key characters
// reached past the end of the bytes in use are decoded again, and the markers appended since
// are added.
void AleModel::UpdateRecords() {
  if (upToDate_) {
    return;
  }
  while (!records_.empty() && records_.back().start + kKeyCharacters > recorded_) {
    DropLastRecord();
  }
  std::uint32_t from = records_.empty() ? 0 : records_.back().start;
  while ((from = FindMarker(storage_.data(), from, write_)) < write_) {
    AddRecord(++from);
  }
  recorded_ = write_;
  upToDate_ = true;
}

// The record whose marker stands just before `start`, decoded and filed.
void AleModel::AddRecord(std::uint32_t start) {
  std::uint8_t key[7];
  if (start + kKeyCharacters <= write_) {
    const std::uint8_t* characters = storage_.data() + start;
    for (std::uint8_t& byte : key) {
      byte = static_cast<std::uint8_t>(kNibbles[characters[0]] * 16 + kNibbles[characters[1]]);
      characters += 2;
    }
  } else {
    std::uint32_t position = start;
    for (std::uint8_t& byte : key) {
      byte = DecodeHex(position);
    }
  }
  File({start, static_cast<std::uint16_t>(key[0] * 256 + key[1]), static_cast<std::uint16_t>(key[2] * 256 + key[3]),
        key[6]});  // the index after the class and format codes
}

// The record, after every record before it, in records_ and under its item.
void AleModel::File(const Record& record) {
  Places(ItemKey(record.group, record.item)).push_back(static_cast<std::uint32_t>(records_.size()));
  records_.push_back(record);
}

void AleModel::DropLastRecord() {
  Places(ItemKey(records_.back().group, records_.back().item)).pop_back();
  records_.pop_back();
}

// The map's entries stay where they are as it grows, so the pointer stays valid until a clear.
std::vector<std::uint32_t>& AleModel::Places(std::uint32_t key) {
  if (lastPlaces_ == nullptr || lastKey_ != key) {
    lastPlaces_ = &keyed_[key];
    lastKey_ = key;
  }
  return *lastPlaces_;
}

std::int32_t AleModel::Find(std::uint16_t group, std::uint16_t item, bool testIndex, std::uint8_t index,
                            std::uint8_t* out, std::int32_t length) {
  if (write_ == 0) {
    return 0;
  }
  UpdateRecords();
  // The search passes the bytes in use once, from the read position on and round from 0,
  // and examines every record whose marker it passes, in that order.
  const std::uint32_t from = read_ >= write_ ? 0 : read_;
  if (records_.empty()) {
    // Every byte examined once: the reader stands just past the last byte it read, which is
    // where it started, or the end of the bytes in use when it started at 0.
    read_ = from > 0 ? from : write_;
    return 0;
  }
  auto first = std::lower_bound(records_.begin(), records_.end(), from + 1,
                                [](const Record& record, std::uint32_t start) { return record.start < start; });
  if (first == records_.end()) {
    first = records_.begin();
  }
  // The first record of the item (with the index, for an element) from `first` on, else
  // the first one before it.
  const auto keyed = keyed_.find(ItemKey(group, item));
  const std::vector<std::uint32_t> none;
  const std::vector<std::uint32_t>& places = keyed != keyed_.end() ? keyed->second : none;
  const auto matches = [&](std::uint32_t place) { return !testIndex || records_[place].index == index; };
  const auto next =
      std::lower_bound(places.begin(), places.end(), static_cast<std::uint32_t>(first - records_.begin()));
  auto found = std::find_if(next, places.end(), matches);
  if (found == places.end()) {
    found = std::find_if(places.begin(), next, matches);
    if (found == next) {
      // Round to the first record examined again: the reader stands just past its marker.
      read_ = first->start;
      return 0;
    }
  }
  const Record& record = records_[*found];
  read_ = record.start;
  const std::uint32_t dataStart = record.start + 12;
  const std::int32_t room = length >= 0 ? length : kAnyLengthRoom;
  std::int32_t stored = 0;
  std::uint32_t position = dataStart;
  while (At(position) != 0) {
    const std::uint8_t byte = DecodeHex(position);
    if (stored < room) {
      out[stored++] = byte;
    }
  }
  // A record cut off at the end of a full map passes the length test only when nothing but
  // its terminator is missing: a last pair that reached past the bytes in use was not
  // consumed, though it decodes (its missing character as nibble 0) and is stored.
  const bool accepted =
      length >= 0 && position <= write_ && position - dataStart == 2U * static_cast<std::uint32_t>(length);
  return accepted || length == -1 ? 1 : 0;
}

std::int32_t AleModel::FindElement(std::uint16_t group, std::uint16_t item, std::uint8_t index, std::uint8_t* out,
                                   std::int32_t length) {
  return Find(group, item, true, index, out, length);
}

std::int32_t AleModel::FindSetting(std::uint16_t group, std::uint16_t item, std::uint8_t* out, std::int32_t length) {
  return Find(group, item, false, 0, out, length);
}

}  // namespace kavrel::fuzz::ale
