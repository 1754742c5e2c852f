/*
 * typedef_host: a Windows host that declares and resolves every function of KavrelDLL with
 * KavrelDLL_functions.h alone: one member per function, typed by the generated pointer
 * types, each loaded by GetProcAddress from the DLL beside this program. It checks that the
 * header's functions are exactly the DLL's export list (the same count, every name found,
 * none missing from the DLL), then edits channel 7 through the loaded pointers and checks
 * the 4 bytes of its transmit frequency in the image taken back.
 *
 *   typedef_host           (loads KavrelDLL.dll from this program's folder)
 *
 * Prints one line per failure and a last line "N functions loaded"; exit status 0 only
 * when every check passed.
 */
#include <windows.h>

#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "KavrelDLL_functions.h"
#include "export_names.h"

#define IMAGE_SIZE 32768
#define CHANNEL_REGION 12200 /* the documented offset of channel slot 0; 16 bytes a slot */
#define TX_FREQUENCY_OFFSET (CHANNEL_REGION + 16 * 7 + 8)

struct Kavrel {
#define KAVREL_FIELD(name) Kavrel##name##Fn name;
  KAVREL_FOR_EACH_FUNCTION(KAVREL_FIELD)
#undef KAVREL_FIELD
};

static const char *const kHeaderNames[] = {
#define KAVREL_NAME(name) #name,
    KAVREL_FOR_EACH_FUNCTION(KAVREL_NAME)
#undef KAVREL_NAME
};

static int failures;

static void fail(const char *what, const char *name) {
  printf("FAIL %s%s\n", what, name);
  ++failures;
}

int main(void) {
  static unsigned char image[IMAGE_SIZE];
  struct Kavrel kavrel;
  unsigned char value[4] = {0x60, 0x34, 0xDA, 0x00}; /* 14,300,000, little-endian */
  size_t i, loaded = 0;
  HMODULE dll = LoadLibraryExW(L"KavrelDLL.dll", NULL, LOAD_LIBRARY_SEARCH_APPLICATION_DIR);

  if (dll == NULL) {
    printf("FAIL KavrelDLL.dll does not load from this program's folder (error %lu)\n", GetLastError());
    return 1;
  }
  if (KAVREL_FUNCTION_COUNT != EXPORT_NAME_COUNT) {
    printf("FAIL the header declares %d functions, the export list holds %d\n", KAVREL_FUNCTION_COUNT,
           (int)EXPORT_NAME_COUNT);
    ++failures;
  }
  for (i = 0; i < sizeof kHeaderNames / sizeof kHeaderNames[0]; ++i) {
    if (!export_listed(kHeaderNames[i])) {
      fail("not in the export list: ", kHeaderNames[i]);
    }
  }
  /* The cast through void (*)(void) is how a FARPROC becomes a typed pointer without a
   * warning: every function pointer converts to and from it. */
#define KAVREL_LOAD(name)                                                     \
  kavrel.name = (Kavrel##name##Fn)(void (*)(void))GetProcAddress(dll, #name); \
  if (kavrel.name == NULL) {                                                  \
    fail("the DLL does not export ", #name);                                  \
  } else {                                                                    \
    ++loaded;                                                                 \
  }
  KAVREL_FOR_EACH_FUNCTION(KAVREL_LOAD)
#undef KAVREL_LOAD
  if (failures > 0) {
    return 1;
  }

  if (kavrel.SizeofEntireE2() != IMAGE_SIZE || kavrel._SetE2MemoryMap(image) != 1 || kavrel._ReadChannel(7) != 1 ||
      kavrel._SetChannelElement("TXFrequency", value) != 1 || kavrel._WriteChannel(7) != 1 ||
      kavrel._GetE2MemoryMap(image) != 1) {
    fail("the channel edit through the loaded functions", "");
  } else if (memcmp(image + TX_FREQUENCY_OFFSET, value, 4) != 0) {
    fail("the image does not hold the new TXFrequency of channel 7", "");
  }
  printf("%lu functions loaded\n", (unsigned long)loaded);
  return failures == 0 ? 0 : 1;
}
