// Every ALE buffer that a host passes ends right before an inaccessible page: a read or
// write past the size the interface states crashes the test.
#include <gtest/gtest.h>

#include <cstring>

#include "KavrelDLL.h"
#include "ale_fixture.h"
#include "support/guarded_buffer.h"

namespace kavrel::test {
namespace {


TEST(AleGuardPages, MapTransfer) {
  for (std::size_t count : {std::size_t{1}, std::size_t{1000}, kMapBytes}) {
    GuardedBuffer in(count, 0x3C);
    _SetALEMemoryMap(in.data(), static_cast<std::uint32_t>(count));
    // The zero fill differs from the 0x3C loaded, so the comparison passes only if all count bytes
    // were really copied out.
    GuardedBuffer out(count, 0);
    EXPECT_EQ(_GetALEMemoryMap(out.data()), static_cast<int32_t>(count));
    EXPECT_EQ(std::memcmp(in.data(), out.data(), count), 0);
  }
  _ClearALEMemoryMap();
  // With the map empty, the buffer has no bytes at all, so writing even one byte would touch the
  // inaccessible page.
  GuardedBuffer none(0);
  EXPECT_EQ(_GetALEMemoryMap(none.data()), 0);
  // One block byte becomes a 16-byte record: FF, 12 header characters, 2 hexadecimal characters
  // and 00. The buffer below therefore fits the map exactly. The temporary buffer lives until the
  // append has returned.
  AppendCallSettings(GuardedBuffer(1).data());
  GuardedBuffer sixteen(16);
  EXPECT_EQ(_GetALEMemoryMap(sixteen.data()), 16);
}

TEST(AleGuardPages, TableElements) {
  const struct {
    int32_t (*append)(const void*);
    int32_t (*extract)(int32_t, void*);
    const char* header;
    std::size_t length;
  } kinds[] = {
      {AppendAddressTableElement, ExtractAddressTableElement, "000400050402", 47},
      {AppendNetworkTableElement, ExtractNetworkTableElement, "0004000B0402", 33},
      {AppendPresetEntryElement, ExtractPresetEntryElement, "000400070402", 22},
      {AppendScanListElement, ExtractScanListElement, "000400090402", 29},
  };
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.header);
    _ClearALEMemoryMap();
    GuardedBuffer data(kind.length, 0x07);  // index 7
    EXPECT_EQ(kind.append(data.data()), static_cast<int32_t>(kind.length));
    GuardedBuffer out(kind.length);
    EXPECT_EQ(kind.extract(7, out.data()), 1);
    EXPECT_EQ(std::memcmp(out.data(), data.data(), kind.length), 0);
    // A matching record longer than the element decodes into exactly the element's bytes.
    LoadMap(Record(kind.header, Bytes(kind.length + 9, 0x07)));
    // The load replaced the appended record, so the search can meet just the long one. For the
    // scan list that record carries 29 + 9 = 38 data bytes. The result is 0 because the lengths
    // differ, while the guard page behind out checks that decoding stops at 29 bytes.
    EXPECT_EQ(kind.extract(7, out.data()), 0);
  }
}

TEST(AleGuardPages, Messages) {
  for (std::uint8_t length : {0, 5, 90, 255}) {
    SCOPED_TRACE(static_cast<int>(length));
    _ClearALEMemoryMap();
    // The input is the index byte, the length byte and length text bytes, so reading past the
    // stated length hits the guard page.
    GuardedBuffer data(std::size_t{length} + 2, 0x33);
    data.data()[0] = 9;
    data.data()[1] = length;
    EXPECT_EQ(AppendTxOrderwireMessageElement(data.data()), length + 2);
    // 92 bytes are the index, the length byte and the longest text of 90 that an extraction
    // delivers.
    GuardedBuffer out(92);
    EXPECT_EQ(ExtractTxOrderwireMessageElement(9, out.data()), 1);
    // Length 5 compares 7 bytes and length 90 compares 92. Length 255 is appended as 257 bytes,
    // yet the extraction still returns 1 and delivers the first 92, unlike a table record of the
    // wrong length, which returns 0.
    const std::size_t stored = length + 2U < 92U ? length + 2U : 92U;
    EXPECT_EQ(std::memcmp(out.data(), data.data(), stored), 0);
  }
}

TEST(AleGuardPages, SettingsGroups) {
  _ClearALEMemoryMap();
  // Each block has its own fill value, so a setting taken from the wrong block shows up as a wrong
  // value.
  GuardedBuffer system(19, 0x51);
  GuardedBuffer call(1, 0x61);
  GuardedBuffer sounding(11, 0x71);
  AppendSystemSettings(system.data());
  AppendCallSettings(call.data());
  AppendSoundingSettings(sounding.data());
  const struct {
    int32_t (*extract)(void*);
    std::size_t length;
    std::uint8_t value;
  } settings[] = {
      {ExtractScanRate, 1, 0x51}, {ExtractActivityTimeout, 2, 0x51}, {ExtractRetriesPerScanField, 1, 0x51},
      {ExtractCallRetryLimit, 1, 0x51}, {ExtractTxEnable, 1, 0x51}, {ExtractListenBeforeTransmitTime, 1, 0x51},
      {ExtractAcceptAnycall, 1, 0x51}, {ExtractAcceptAllcall, 1, 0x51}, {ExtractAcceptWildcardcall, 1, 0x51},
      {ExtractAdditionalScanningCallLength, 1, 0x51}, {ExtractLQAExchange, 1, 0x51},
      {ExtractLQAExchangeMode, 1, 0x51}, {ExtractLQADecayInterval, 1, 0x51},
      {ExtractLQAAveragingAlgorithm, 1, 0x51}, {ExtractBERThreshold, 1, 0x51}, {ExtractSinadThreshold, 1, 0x51},
      {ExtractSinadBERThresholdSelection, 1, 0x51}, {ExtractAutomaticResponseMode, 1, 0x51},
      {ExtractScanListSelection, 1, 0x61}, {ExtractSoundingMode, 1, 0x71}, {ExtractTxSoundLength, 1, 0x71},
      {ExtractGlobalSoundingAddress, 1, 0x71}, {ExtractGlobalSoundingInterval, 4, 0x71},
      {ExtractGlobalNextSound, 4, 0x71},
  };
  for (const auto& s : settings) {
    GuardedBuffer out(s.length, 0);
    EXPECT_EQ(s.extract(out.data()), 1);
    EXPECT_EQ(Bytes(out.data(), out.data() + s.length), Bytes(s.length, s.value));
  }
  // A scan rate record with more data than the setting decodes into exactly 1 byte.
  LoadMap(Record("000500030502", Bytes(6, 0x52)));
  GuardedBuffer out(1);
  // The result 0 reports the wrong data length, 6 bytes instead of 1, but the first byte is still
  // written, as the next check shows.
  EXPECT_EQ(ExtractScanRate(out.data()), 0);
  EXPECT_EQ(out.data()[0], 0x52);
}

}  // namespace
}  // namespace kavrel::test
