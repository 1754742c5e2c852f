/*
 * import_library_host: a Windows host that links one of the DLL's import libraries and calls
 * the DLL through the header's declarations (__declspec(dllimport), __cdecl). Built twice by
 * scripts/package-windows from a release zip: by MinGW-w64 against libKavrelDLL.dll.a, and
 * by clang for Microsoft's ABI and lld-link, Microsoft's linker's stand-in, against
 * KavrelDLL.lib, with no C runtime at all. Windows then loads the DLL by the names that the
 * library imports, and the edit of channel 7 below shows that each name reached its
 * function: the library's transmit frequency of a patterned image is the third little-endian
 * word of channel slot 7 (image byte 12200 + 16 * 7 + 8), and a set of it changes exactly
 * those four bytes.
 *
 * It prints nothing: the exit status is 0 when every check passed, else the number of the
 * first check that failed.
 */
#include "KavrelDLL.h"

#define IMAGE_BYTES 32768
#define TX_FREQUENCY (12200 + 16 * 7 + 8)
#define NEW_TX_FREQUENCY 14338400u

static unsigned char loaded[IMAGE_BYTES], edited[IMAGE_BYTES];

static uint32_t little_endian(const unsigned char *bytes) {
  return (uint32_t)bytes[0] | (uint32_t)bytes[1] << 8 | (uint32_t)bytes[2] << 16 | (uint32_t)bytes[3] << 24;
}

int main(void) {
  unsigned char value[4] = {0};
  int i;
  for (i = 0; i < IMAGE_BYTES; ++i) {
    loaded[i] = (unsigned char)(i * 7 + i / 256);
  }
  if (SizeofEntireE2() != IMAGE_BYTES) return 1;
  if (_SetE2MemoryMap(loaded) != 1) return 2;
  if (_ReadChannel(512) != 0) return 3;
  if (_ReadChannel(7) != 1) return 4;
  if (_GetChannelElement("TXFrequency", value) != 1) return 5;
  if (little_endian(value) != little_endian(loaded + TX_FREQUENCY)) return 6;
  for (i = 0; i < 4; ++i) {
    value[i] = (unsigned char)(NEW_TX_FREQUENCY >> 8 * i);
  }
  if (_SetChannelElement("TXFrequency", value) != 1) return 7;
  if (_WriteChannel(7) != 1) return 8;
  if (_GetE2MemoryMap(edited) != 1) return 9;
  for (i = 0; i < IMAGE_BYTES; ++i) {
    unsigned char want = loaded[i];
    if (i >= TX_FREQUENCY && i < TX_FREQUENCY + 4) {
      want = (unsigned char)(NEW_TX_FREQUENCY >> 8 * (i - TX_FREQUENCY));
    }
    if (edited[i] != want) return 10;
  }
  return 0;
}
