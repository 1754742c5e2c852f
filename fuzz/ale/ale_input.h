// The layout of an ALE fuzz input, shared by the target that decodes it and the seed
// generator that writes it.
//
//   byte 0      how the map starts: even clears it; odd loads it from u16 count and that
//               many bytes
//   then        operations until the input ends, each an operation byte and its arguments:
//   kClear            none
//   kLoad             u16 count, count bytes
//   kLoadPatched      u16 offset, u8 count, count bytes: the bytes in use with those bytes
//                     replaced (the map grows when they reach past its end) are loaded
//   kLoadOversized    u16 extra: the bytes in use padded with a pattern to 32768 + extra
//                     bytes are loaded, so that the load must drop what does not fit
//   kAppendElement    u8 item, then the element data: the item's length in bytes, or for
//                     the message u8 count and count bytes after the index byte
//   kExtractElement   u8 item, index (u8 kind: even takes u8, odd a 32-bit value), u8 fill
//   kAppendSettings   u8 block, the block's bytes
//   kExtractSetting   u8 setting (0 to 23 in block order), u8 fill
//   kFill             u8 item, u8 repeats: the same element appended 4 x repeats times, to
//                     reach the end of the map
//   kTakeMap          none: the map is taken into a buffer of exactly the bytes in use
#pragma once

#include <cstdint>

namespace kavrel::fuzz::ale {

enum class AleOp : std::uint8_t {
  kClear,
  kLoad,
  kLoadPatched,
  kLoadOversized,
  kAppendElement,
  kExtractElement,
  kAppendSettings,
  kExtractSetting,
  kFill,
  kTakeMap,
  kCount,
};

}  // namespace kavrel::fuzz::ale
