/* Compiles the public header as C and runs the channel edit through it. */
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "KavrelDLL.h"

static int passes = 0;
static int failures = 0;

/* Unlike assert, a failed check is counted and the run goes on, so one run reports every failed
   check it reaches. */
static void check(int condition, const char *what) {
  if (condition) {
    ++passes;
  } else {
    fprintf(stderr, "FAILED: %s\n", what);
    ++failures;
  }
}

int main(void) {
  /* Static storage keeps these 64 KB off the stack. */
  static uint8_t image[32768];
  static uint8_t edited[32768];
  uint8_t value[4] = {0x78, 0x56, 0x34, 0x12};
  uint8_t label[20];
  size_t i;

  for (i = 0; i < sizeof image; ++i) {
    /* Because 7 is odd, any 256 neighbouring bytes all differ, so data stored at a wrong place is
       likely to show. */
    image[i] = (uint8_t)(i * 7u + 3u);
  }
  check(SizeofEntireE2() == 32768, "SizeofEntireE2");
  check(SizeofChannel() == 16, "SizeofChannel");
  check(_SetE2MemoryMap(image) == 1, "_SetE2MemoryMap");
  check(_ReadChannel(7) == 1, "_ReadChannel(7)");
  check(_SetChannelElement("TXFrequency", value) == 1, "_SetChannelElement");
  check(_WriteChannel(7) == 1, "_WriteChannel(7)");
  check(_GetE2MemoryMap(edited) == 1, "_GetE2MemoryMap");
  for (i = 0; i < sizeof image; ++i) {
    /* A change outside the edited four bytes ends the loop early and leaves i below the image
       size, which the check after the loop tests. */
    int inside = i >= 12320 && i <= 12323;
    if (!inside && edited[i] != image[i]) {
      break;
    }
  }
  check(i == sizeof image, "only bytes 12320 to 12323 change");
  check(memcmp(edited + 12320, value, 4) == 0, "TXFrequency stored little-endian");
  check(_GetChannelElement("mode", value) == 0, "unknown name refused");
  check(_ReadChannel(512) == 0 && _ReadChannel(-1) == 0, "index bounds");
  check(_SetChannelLabel("NORTH") == 1 && _GetChannelLabel(label) == 1, "label set and get");
  /* Five letters and three zeros are compared, so the first bytes of the padding are covered. */
  check(memcmp(label, "NORTH\0\0\0", 8) == 0, "label padded with zeros");

  printf("%d passed, %d failed\n", passes, failures);
  return failures == 0 ? 0 : 1;
}
