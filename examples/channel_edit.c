/*
 * channel_edit: an example host. It loads KavrelDLL at run time, loads an E2 memory image,
 * changes the transmit frequency of channel 7 and checks that only the four bytes of that
 * element changed in the image.
 *
 *   channel_edit [IMAGE [LIBRARY]]
 *
 * IMAGE defaults to the sample image shipped beside this file, LIBRARY to the library of
 * the same build.
 */
#include <dlfcn.h>
#include <errno.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Size of both image buffers and the only file length accepted. It must equal what the library
   reports, since the image calls take no length. */
#define IMAGE_SIZE 32768
#define CHANNEL 7
/* Stored little-endian as the bytes 60 33 DA 00 in hexadecimal. */
#define NEW_TX_FREQUENCY 14300000u

typedef int32_t (*IndexFn)(int32_t);
typedef int32_t (*ElementFn)(const char *, void *);
typedef int32_t (*ImageFn)(void *);
typedef int32_t (*SizeFn)(void);

/* Passed to the library as they stand, and printed in this order. */
static const char *const kChannelElements[] = {"ChannelNumber", "RXFrequency",  "TXFrequency",   "Mode",
                                               "SelcallType",   "PowerSelect",  "AntennaSelect", "EmergencyChannel",
                                               "ModeOverride",  "ChannelValid", "DuplexChannel", "PreprogrammedChannel",
                                               "ChannelLabel"};
#define ELEMENT_COUNT (sizeof kChannelElements / sizeof kChannelElements[0])

/* Filled by RESOLVE in main; the pointers are valid only while the library handle stays open. */
struct Library {
  ImageFn setImage;
  ImageFn getImage;
  SizeFn imageSize;
  IndexFn readChannel;
  IndexFn writeChannel;
  ElementFn getElement;
  ElementFn setElement;
};

/* Ends the program when a name is missing, so a returned pointer needs no check by the caller. */
static void *resolve(void *handle, const char *name) {
  void *function = dlsym(handle, name);
  if (function == NULL) {
    fprintf(stderr, "channel_edit: the library has no function %s\n", name);
    exit(1);
  }
  return function;
}

/* Function pointers and data pointers convert through memcpy: ISO C has no cast between them. */
#define RESOLVE(handle, field, name)           \
  do {                                         \
    void *address = resolve(handle, name);     \
    memcpy(&(field), &address, sizeof(field)); \
  } while (0)

/* Built byte by byte, so the result does not depend on the host's byte order. The casts come
   before the shifts because a promoted signed int could overflow at bit 31. */
static uint32_t load_le32(const uint8_t *bytes) {
  return (uint32_t)bytes[0] | (uint32_t)bytes[1] << 8 | (uint32_t)bytes[2] << 16 | (uint32_t)bytes[3] << 24;
}

static void store_le32(uint32_t value, uint8_t *bytes) {
  bytes[0] = (uint8_t)value;
  bytes[1] = (uint8_t)(value >> 8);
  bytes[2] = (uint8_t)(value >> 16);
  bytes[3] = (uint8_t)(value >> 24);
}

/* Returns 1 only when the file holds exactly IMAGE_SIZE bytes; after a failure the buffer may be
   partly filled. */
static int read_image(const char *path, uint8_t *image) {
  FILE *file = fopen(path, "rb");
  size_t got;
  int extra;
  if (file == NULL) {
    fprintf(stderr, "channel_edit: cannot open image %s: %s\n", path, strerror(errno));
    return 0;
  }
  got = fread(image, 1, IMAGE_SIZE, file);
  /* Tries one byte more, since a full fread alone cannot tell an exact file from a longer one. */
  extra = fgetc(file);
  /* Tested before the length, because fgetc returns EOF for an error as well as for the end, and a
     failed read would be reported as a wrong size. */
  if (ferror(file)) {
    fprintf(stderr, "channel_edit: cannot read image %s: %s\n", path, strerror(errno));
    fclose(file);
    return 0;
  }
  fclose(file);
  if (got != IMAGE_SIZE || extra != EOF) {
    fprintf(stderr, "channel_edit: image %s is not %d bytes long\n", path, IMAGE_SIZE);
    return 0;
  }
  return 1;
}

/* Prints the working record, so readChannel must have run first; getElement is given no channel
   number. */
static void print_channel(const struct Library *lib, const char *title) {
  size_t i;
  printf("channel %d %s:\n", CHANNEL, title);
  for (i = 0; i < ELEMENT_COUNT; ++i) {
    uint8_t value[4];
    lib->getElement(kChannelElements[i], value);
    /* The label value is shown as signed: FF FF FF FF prints as -1, not 4294967295. */
    if (strcmp(kChannelElements[i], "ChannelLabel") == 0) {
      printf("  %-22s %ld\n", kChannelElements[i], (long)(int32_t)load_le32(value));
    } else {
      printf("  %-22s %lu\n", kChannelElements[i], (unsigned long)load_le32(value));
    }
  }
}

int main(int argc, char **argv) {
  const char *imagePath = argc > 1 ? argv[1] : KAVREL_DEFAULT_IMAGE;
  const char *libraryPath = argc > 2 ? argv[2] : KAVREL_DEFAULT_LIBRARY;
  /* Static, so that the two buffers of 64 KiB together stay off the stack. */
  static uint8_t before[IMAGE_SIZE];
  static uint8_t after[IMAGE_SIZE];
  struct Library lib;
  uint8_t value[4];
  void *handle;
  size_t i;
  int changedOutside = 0;

  if (argc > 3) {
    fprintf(stderr, "usage: channel_edit [IMAGE [LIBRARY]]\n");
    return 2;
  }
  if (!read_image(imagePath, before)) {
    return 1;
  }
  /* RTLD_NOW makes unresolved functions fail here rather than at a later call, and RTLD_LOCAL
     keeps the library's symbols from serving others loaded later. */
  handle = dlopen(libraryPath, RTLD_NOW | RTLD_LOCAL);
  if (handle == NULL) {
    fprintf(stderr, "channel_edit: cannot load library %s: %s\n", libraryPath, dlerror());
    return 1;
  }
  RESOLVE(handle, lib.setImage, "_SetE2MemoryMap");
  RESOLVE(handle, lib.getImage, "_GetE2MemoryMap");
  RESOLVE(handle, lib.imageSize, "SizeofEntireE2");
  RESOLVE(handle, lib.readChannel, "_ReadChannel");
  RESOLVE(handle, lib.writeChannel, "_WriteChannel");
  RESOLVE(handle, lib.getElement, "_GetChannelElement");
  RESOLVE(handle, lib.setElement, "_SetChannelElement");

  /* Has to come before setImage and getImage, which would otherwise run past the buffers if the
     library worked with a larger image. */
  if (lib.imageSize() != IMAGE_SIZE) {
    fprintf(stderr, "channel_edit: the library reports an image of %ld bytes\n", (long)lib.imageSize());
    return 1;
  }
  lib.setImage(before);
  lib.readChannel(CHANNEL);
  print_channel(&lib, "before");

  store_le32(NEW_TX_FREQUENCY, value);
  /* Changes only the working record; writeChannel carries it into the image. The second
     readChannel reloads it, so the printout shows what was stored rather than what was set. */
  lib.setElement("TXFrequency", value);
  lib.writeChannel(CHANNEL);
  lib.readChannel(CHANNEL);
  print_channel(&lib, "after setting TXFrequency");
  lib.getImage(after);

  for (i = 0; i < IMAGE_SIZE; ++i) {
    /* The loop goes on after a mismatch, so the output lists each stray byte. */
    if (before[i] != after[i] && (i < 12320 || i > 12323)) {
      fprintf(stderr, "channel_edit: image byte %lu changed outside TXFrequency\n", (unsigned long)i);
      changedOutside = 1;
    }
  }
  /* The second test catches an edit that never arrived, which the loop alone would pass because no
     byte differs. */
  if (changedOutside || load_le32(after + 12320) != NEW_TX_FREQUENCY) {
    fprintf(stderr, "channel_edit: the edit did not land exactly in image bytes 12320 to 12323\n");
    return 1;
  }
  printf("only image bytes 12320 to 12323 changed\n");
  dlclose(handle);
  return 0;
}
