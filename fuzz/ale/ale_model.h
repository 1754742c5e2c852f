// An independent model of the ALE memory map as documented: the buffer with its capacity
// and two positions, the hexadecimal record writer and the two circular searches. The ALE
// fuzz target runs every call on the library and on this model and compares what the host
// can see: results, bytes in use, the map's bytes and the bytes of every caller's buffer.
#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace kavrel::fuzz::ale {

inline constexpr std::uint32_t kMapCapacity = 32768;
// The room that an extraction of any data length (the messages) stores into.
inline constexpr std::int32_t kAnyLengthRoom = 92;

class AleModel {
 public:
  void Clear();
  void Load(const std::uint8_t* data, std::uint32_t count);
  std::uint32_t WritePosition() const { return write_; }
  std::uint32_t ReadPosition() const { return read_; }
  std::uint32_t Capacity() const { return capacity_; }
  const std::uint8_t* Storage() const { return storage_.data(); }

  // Appends one record; returns `length`.
  std::int32_t WriteRecord(std::uint16_t group, std::uint16_t item, std::uint8_t classCode, std::uint8_t formatCode,
                           const std::uint8_t* data, std::int32_t length);

  // The element search (with the index test) and the setting search (without). `out` is the
  // caller's buffer; `length` the expected data length, or -1 for any. Returns 1 or 0.
  std::int32_t FindElement(std::uint16_t group, std::uint16_t item, std::uint8_t index, std::uint8_t* out,
                           std::int32_t length);
  std::int32_t FindSetting(std::uint16_t group, std::uint16_t item, std::uint8_t* out, std::int32_t length);

 private:
  void Put(std::uint8_t byte);
  void PutHex(std::uint8_t byte);
  std::uint8_t At(std::uint32_t offset) const;
  std::uint8_t DecodeHex(std::uint32_t& position) const;
  void UpdateRecords();
  void AddRecord(std::uint32_t start);
  void DropLastRecord();
  std::vector<std::uint32_t>& Places(std::uint32_t key);
  std::int32_t Find(std::uint16_t group, std::uint16_t item, bool testIndex, std::uint8_t index, std::uint8_t* out,
                    std::int32_t length);

  // A record as a search sees it: where it starts (just past its marker byte) and the key
  // decoded from the characters after the marker, read as 0 past the bytes in use.
  struct Record {
    std::uint32_t start;
    std::uint16_t group;
    std::uint16_t item;
    std::uint8_t index;
  };
  void File(const Record& record);

  std::array<std::uint8_t, kMapCapacity> storage_{};
  std::uint32_t capacity_ = 0;
  std::uint32_t write_ = 0;
  std::uint32_t read_ = 0;
  // Every record in map order, as of the first `recorded_` bytes in use. The map changes far
  // less often than it is searched, so the keys are decoded once, not on every search.
  std::vector<Record> records_;
  std::uint32_t recorded_ = 0;
  // Whether records_ holds every record of the bytes in use as they are (recorded_ is then
  // the write position): false after a load, even one that left the bytes before recorded_
  // as they were, since records past the loaded bytes, or decoded from bytes that the load
  // changed, must be decoded again.
  bool upToDate_ = true;
  // The places in records_ of the records with each group and item, in map order: a search
  // passes only the records of its item rather than every record. The places last looked
  // up are kept at hand, as the records appended one after the other often share an item.
  std::unordered_map<std::uint32_t, std::vector<std::uint32_t>> keyed_;
  std::uint32_t lastKey_ = 0;
  std::vector<std::uint32_t>* lastPlaces_ = nullptr;
};

}  // namespace kavrel::fuzz::ale
