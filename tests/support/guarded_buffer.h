// A buffer whose last byte lies directly before an inaccessible page, so that any read or
// write past its stated size crashes the test at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kavrel::test {

class GuardedBuffer {
 public:
  explicit GuardedBuffer(std::size_t size, std::uint8_t fill = 0xA5);
  GuardedBuffer(const GuardedBuffer&) = delete;
  GuardedBuffer& operator=(const GuardedBuffer&) = delete;
  ~GuardedBuffer();

  std::uint8_t* data() { return data_; }
  const char* c_str() const { return reinterpret_cast<const char*>(data_); }
  std::size_t size() const { return size_; }

 private:
  std::uint8_t* mapping_ = nullptr;
  std::size_t mappingSize_ = 0;
  std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
};

// A zero-terminated name whose terminating zero is the last accessible byte.
class GuardedName {
 public:
  explicit GuardedName(std::string_view name);
  const char* c_str() const { return buffer_.c_str(); }

 private:
  GuardedBuffer buffer_;
};

}  // namespace kavrel::test
