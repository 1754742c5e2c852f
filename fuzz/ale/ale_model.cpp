#include "ale/ale_model.h"

#include <cstring>

namespace kavrel::fuzz::ale {

void AleModel::Clear() {
  storage_.fill(0);
  capacity_ = kMapCapacity;
  write_ = 0;
  read_ = 0;
}

void AleModel::Load(const std::uint8_t* data, std::uint32_t count) {
  Clear();
  for (std::uint32_t i = 0; i < count && i < kMapCapacity; ++i) {
    Put(data[i]);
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

bool AleModel::ScanToMarker(std::uint32_t& recordStart) {
  if (write_ == 0) {
    return false;
  }
  // Next() from the read position on, over every byte in use once, as one or two runs:
  // from the read position to the end of the bytes in use, then from 0 up to the start.
  const std::uint32_t from = read_ >= write_ ? 0 : read_;
  const auto* bytes = storage_.data();
  const void* marker = std::memchr(bytes + from, 0xFF, write_ - from);
  if (marker == nullptr && from > 0) {
    marker = std::memchr(bytes, 0xFF, from);
  }
  if (marker == nullptr) {
    // Every byte examined once: the reader stands just past the last byte it read, which is
    // where it started, or the end of the bytes in use when it started at 0.
    read_ = from > 0 ? from : write_;
    return false;
  }
  read_ = static_cast<std::uint32_t>(static_cast<const std::uint8_t*>(marker) - bytes) + 1;
  recordStart = read_;
  return true;
}

std::int32_t AleModel::Find(std::uint16_t group, std::uint16_t item, bool testIndex, std::uint8_t index,
                            std::uint8_t* out, std::int32_t length) {
  bool examinedAny = false;
  std::uint32_t first = 0;
  for (;;) {
    std::uint32_t start = 0;
    if (!ScanToMarker(start)) {
      return 0;
    }
    if (examinedAny && start == first) {
      return 0;
    }
    if (!examinedAny) {
      examinedAny = true;
      first = start;
    }
    std::uint32_t position = start;
    std::uint8_t header[6];
    for (std::uint8_t& byte : header) {
      byte = DecodeHex(position);
    }
    const auto recordGroup = static_cast<std::uint16_t>(header[0] * 256 + header[1]);
    const auto recordItem = static_cast<std::uint16_t>(header[2] * 256 + header[3]);
    std::uint32_t dataStart = start + 12;
    std::uint32_t indexPosition = dataStart;
    if (recordGroup != group || recordItem != item || (testIndex && DecodeHex(indexPosition) != index)) {
      continue;
    }
    const std::int32_t room = length >= 0 ? length : kAnyLengthRoom;
    std::int32_t stored = 0;
    position = dataStart;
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
}

std::int32_t AleModel::FindElement(std::uint16_t group, std::uint16_t item, std::uint8_t index, std::uint8_t* out,
                                   std::int32_t length) {
  return Find(group, item, true, index, out, length);
}

std::int32_t AleModel::FindSetting(std::uint16_t group, std::uint16_t item, std::uint8_t* out, std::int32_t length) {
  return Find(group, item, false, 0, out, length);
}

}  // namespace kavrel::fuzz::ale
