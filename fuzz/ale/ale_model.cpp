#include "ale/ale_model.h"

#include <algorithm>
#include <cstring>

namespace kavrel::fuzz::ale {

namespace {

// The characters after a marker that a search decodes: the header and the first data pair.
constexpr std::uint32_t kKeyCharacters = 14;

}  // namespace

// Only the bytes in use are ever read, so the storage past them is left as it is.
void AleModel::Clear() {
  capacity_ = kMapCapacity;
  write_ = 0;
  read_ = 0;
  records_.clear();
  recorded_ = 0;
}

void AleModel::Load(const std::uint8_t* data, std::uint32_t count) {
  Clear();
  write_ = std::min(count, capacity_);
  if (write_ > 0) {
    std::memcpy(storage_.data(), data, write_);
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

std::uint8_t AleModel::DecodeHex(std::uint32_t& position) const {
  auto nibble = [](std::uint8_t c) -> std::uint8_t {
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
  };
  const std::uint8_t high = nibble(At(position));
  const std::uint8_t low = nibble(At(position + 1));
  position += 2;
  return static_cast<std::uint8_t>(high * 16 + low);
}

std::int32_t AleModel::WriteRecord(std::uint16_t group, std::uint16_t item, std::uint8_t classCode,
                                   std::uint8_t formatCode, const std::uint8_t* data, std::int32_t length) {
  // Nothing past the capacity is kept, so a record that starts at or after it puts nothing.
  if (write_ >= capacity_) {
    return length;
  }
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
  return length;
}

// Brings the records up to date with the bytes in use: the records whose key characters
// reached past the end of the bytes in use are decoded again, and the markers appended since
// are added.
void AleModel::UpdateRecords() {
  if (recorded_ == write_) {
    return;
  }
  while (!records_.empty() && records_.back().start + kKeyCharacters > recorded_) {
    records_.pop_back();
  }
  const auto* bytes = storage_.data();
  std::uint32_t from = records_.empty() ? 0 : records_.back().start;
  while (const void* marker = std::memchr(bytes + from, 0xFF, write_ - from)) {
    Record record{};
    record.start = static_cast<std::uint32_t>(static_cast<const std::uint8_t*>(marker) - bytes) + 1;
    std::uint32_t position = record.start;
    std::uint8_t key[7];
    for (std::uint8_t& byte : key) {
      byte = DecodeHex(position);
    }
    record.group = static_cast<std::uint16_t>(key[0] * 256 + key[1]);
    record.item = static_cast<std::uint16_t>(key[2] * 256 + key[3]);
    record.index = key[6];  // after the class and format codes
    records_.push_back(record);
    from = record.start;
  }
  recorded_ = write_;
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
  const auto matches = [&](const Record& record) {
    return record.group == group && record.item == item && (!testIndex || record.index == index);
  };
  auto found = std::find_if(first, records_.end(), matches);
  if (found == records_.end()) {
    found = std::find_if(records_.begin(), first, matches);
    if (found == first) {
      // Round to the first record examined again: the reader stands just past its marker.
      read_ = first->start;
      return 0;
    }
  }
  read_ = found->start;
  const std::uint32_t dataStart = found->start + 12;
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
