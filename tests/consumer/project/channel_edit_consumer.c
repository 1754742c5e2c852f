/*
 * A host linked against an installed KavrelDLL: it includes the installed header, loads a
 * patterned image, changes the transmit frequency of channel 7 and checks the image bytes.
 * Channel slot 7 is bytes 12312 to 12327 of the image; its transmit frequency is the
 * little-endian word at 12320 to 12323 and its receive frequency the word at 12316.
 */
#include <KavrelDLL.h>

#include <stdint.h>
#include <stdio.h>
#include <string.h>

#define IMAGE_SIZE 32768

static int failures = 0;

static void check(int condition, const char *what) {
  if (!condition) {
    fprintf(stderr, "channel_edit_consumer: FAILED: %s\n", what);
    ++failures;
  }
}

int main(void) {
  static uint8_t image[IMAGE_SIZE];
  static uint8_t edited[IMAGE_SIZE];
  const uint8_t tx[4] = {0xE0, 0x33, 0xDA, 0x80}; /* 0x80DA33E0, top bit set */
  uint8_t rx[4];
  size_t i;
  size_t changedOutside = 0;

  for (i = 0; i < IMAGE_SIZE; ++i) {
    image[i] = (uint8_t)(i * 13u + 5u);
  }
  check(SizeofEntireE2() == IMAGE_SIZE, "SizeofEntireE2 is 32768");
  check(_SetE2MemoryMap(image) == 1, "_SetE2MemoryMap returns 1");
  check(_ReadChannel(7) == 1, "_ReadChannel(7) returns 1");
  check(_GetChannelElement("RXFrequency", rx) == 1, "_GetChannelElement(RXFrequency) returns 1");
  check(memcmp(rx, image + 12316, 4) == 0, "RXFrequency is image bytes 12316 to 12319");
  check(_SetChannelElement("TXFrequency", tx) == 1, "_SetChannelElement(TXFrequency) returns 1");
  check(_WriteChannel(7) == 1, "_WriteChannel(7) returns 1");
  check(_GetE2MemoryMap(edited) == 1, "_GetE2MemoryMap returns 1");

  check(memcmp(edited + 12320, tx, 4) == 0, "TXFrequency lands little-endian in bytes 12320 to 12323");
  for (i = 0; i < IMAGE_SIZE; ++i) {
    if ((i < 12320 || i > 12323) && edited[i] != image[i]) {
      ++changedOutside;
    }
  }
  check(changedOutside == 0, "no other image byte changes");
  check(_ReadChannel(512) == 0, "_ReadChannel(512) returns 0");

  if (failures == 0) {
    printf("channel_edit_consumer: channel 7 edited exactly in image bytes 12320 to 12323\n");
  }
  return failures == 0 ? 0 : 1;
}
