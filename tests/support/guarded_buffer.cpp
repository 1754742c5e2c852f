/*
 * Maps enough pages for the data plus one, makes the last inaccessible and places the buffer flush
 * against it; the destructor unmaps the whole.
 */
#include "support/guarded_buffer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

namespace kavrel::test {

GuardedBuffer::GuardedBuffer(std::size_t size, std::uint8_t fill) : size_(size) {
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  // Rounds up to whole pages: with 4096-byte pages, size 21 takes one data page and data_ starts
  // at offset 4075.
  const std::size_t dataPages = (size + page - 1) / page;
  mappingSize_ = (dataPages + 1) * page;
  void* mapping = mmap(nullptr, mappingSize_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapping == MAP_FAILED) {
    throw std::runtime_error("mmap failed");
  }
  mapping_ = static_cast<std::uint8_t*>(mapping);
  if (mprotect(mapping_ + dataPages * page, page, PROT_NONE) != 0) {
    // The destructor does not run when the constructor throws, so the mapping is released here.
    munmap(mapping_, mappingSize_);
    throw std::runtime_error("mprotect failed");
  }
  data_ = mapping_ + dataPages * page - size;
  std::memset(data_, fill, size);
}

GuardedBuffer::~GuardedBuffer() { munmap(mapping_, mappingSize_); }

GuardedName::GuardedName(std::string_view name) : buffer_(name.size() + 1) {
  std::memcpy(buffer_.data(), name.data(), name.size());
  buffer_.data()[name.size()] = 0;
}

}  // namespace kavrel::test
