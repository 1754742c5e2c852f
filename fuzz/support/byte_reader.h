// Reads a fuzz input from the front, one decision at a time. An exhausted input reads as
// zero bytes, so every input decodes to some sequence of calls and the sequence ends when
// the input does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kavrel::fuzz {

class ByteReader {
 public:
  ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  bool Done() const { return position_ >= size_; }

  std::uint8_t Byte() { return Done() ? std::uint8_t{0} : data_[position_++]; }

  std::uint16_t U16() {
    const auto low = Byte();
    return static_cast<std::uint16_t>(low | (Byte() << 8U));
  }

  std::uint32_t U32() {
    const std::uint32_t low = U16();
    return low | (static_cast<std::uint32_t>(U16()) << 16U);
  }

  // Up to `count` bytes: fewer when the input ends first.
  std::vector<std::uint8_t> Bytes(std::size_t count) {
    const std::size_t available = Done() ? 0 : size_ - position_;
    const std::size_t taken = count < available ? count : available;
    std::vector<std::uint8_t> bytes(data_ + position_, data_ + position_ + taken);
    position_ += taken;
    return bytes;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t position_ = 0;
};

// The encoder of the same format, for the seed generator.
class ByteWriter {
 public:
  ByteWriter& Byte(std::uint8_t byte) {
    bytes_.push_back(byte);
    return *this;
  }
  ByteWriter& U16(std::uint16_t value) {
    return Byte(static_cast<std::uint8_t>(value & 0xFFU)).Byte(static_cast<std::uint8_t>(value >> 8U));
  }
  ByteWriter& U32(std::uint32_t value) {
    return U16(static_cast<std::uint16_t>(value & 0xFFFFU)).U16(static_cast<std::uint16_t>(value >> 16U));
  }
  ByteWriter& Bytes(const std::vector<std::uint8_t>& bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return *this;
  }
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace kavrel::fuzz
