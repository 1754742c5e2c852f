/*
 * windows_host: an example Windows host of KavrelDLL in plain C, as a programming
 * application would load it. It
 *  - loads KavrelDLL.dll from its own program folder only (LoadLibraryExW with
 *    LOAD_LIBRARY_SEARCH_APPLICATION_DIR), never from the current folder or PATH, where
 *    another DLL of the same name could stand;
 *  - reads the version resource of the DLL it loaded and refuses a DLL of another major
 *    version than the header it was compiled with (the DLL's name never changes, and it
 *    exports no version function);
 *  - resolves every function by name through the pointer types of KavrelDLL_functions.h;
 *  - edits channel 7 of an image (its transmit frequency, and the text of label 3 that the
 *    channel then points at) and writes the edited image, checking that only those bytes
 *    changed.
 *
 *   windows_host [IMAGE [OUTPUT]]     (defaults: sample_image.bin, edited.bin)
 *
 * The library's state (its image, working records and ALE map) belongs to the process and
 * lives as long as the DLL stays loaded: FreeLibrary and a new LoadLibraryExW start over
 * from zeros. Exit status 0 when everything worked, 1 otherwise.
 */
#include <windows.h>

#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "KavrelDLL_functions.h"

#define IMAGE_SIZE 32768
#define CHANNEL 7
#define LABEL 3
/* The documented layout: channel slot i at 12200 + 16 * i, its TXFrequency in bytes 8-11;
 * label slot i at 1000 + 20 * i. */
#define TX_FREQUENCY_AT (12200 + 16 * CHANNEL + 8)
#define LABEL_AT (1000 + 20 * LABEL)
#define LABEL_WIDTH 20

struct Kavrel {
#define KAVREL_FIELD(name) Kavrel##name##Fn name;
  KAVREL_FOR_EACH_FUNCTION(KAVREL_FIELD)
#undef KAVREL_FIELD
};

static int load(HMODULE dll, struct Kavrel *kavrel) {
  int missing = 0;
  /* A FARPROC becomes a typed pointer through void (*)(void), which converts to and from
   * every function pointer type without a warning. */
#define KAVREL_LOAD(name)                                                       \
  kavrel->name = (Kavrel##name##Fn)(void (*)(void))GetProcAddress(dll, #name);  \
  if (kavrel->name == NULL) {                                                   \
    fprintf(stderr, "windows_host: KavrelDLL.dll has no function %s\n", #name); \
    missing = 1;                                                                \
  }
  KAVREL_FOR_EACH_FUNCTION(KAVREL_LOAD)
#undef KAVREL_LOAD
  return !missing;
}

/* The version resource of the loaded DLL: prints its company, product and file version,
 * and returns 1 when its major version is the header's. */
static int check_version(HMODULE dll) {
  wchar_t path[MAX_PATH];
  DWORD ignored = 0, size;
  static unsigned char data[8192];
  VS_FIXEDFILEINFO *fixed = NULL;
  wchar_t *company = NULL;
  UINT length = 0;
  unsigned major;

  if (GetModuleFileNameW(dll, path, MAX_PATH) == 0) {
    return 0;
  }
  size = GetFileVersionInfoSizeW(path, &ignored);
  if (size == 0 || size > sizeof data || !GetFileVersionInfoW(path, 0, size, data) ||
      !VerQueryValueW(data, L"\\", (void **)&fixed, &length) || length < sizeof *fixed) {
    fprintf(stderr, "windows_host: %ls has no version resource\n", path);
    return 0;
  }
  /* 040904B0: U.S. English, Unicode, the one language the DLL's resource holds. */
  if (!VerQueryValueW(data, L"\\StringFileInfo\\040904B0\\CompanyName", (void **)&company, &length)) {
    company = L"(none)";
  }
  major = HIWORD(fixed->dwFileVersionMS);
  printf("KavrelDLL.dll %u.%u.%u.%u by %ls, from %ls\n", major, (unsigned)LOWORD(fixed->dwFileVersionMS),
         (unsigned)HIWORD(fixed->dwFileVersionLS), (unsigned)LOWORD(fixed->dwFileVersionLS), company, path);
  if (major != KAVREL_VERSION_MAJOR) {
    fprintf(stderr, "windows_host: %ls is version %u, this host is built for version %d\n", path, major,
            KAVREL_VERSION_MAJOR);
    return 0;
  }
  return 1;
}

static int read_image(const char *name, unsigned char *image) {
  FILE *file = fopen(name, "rb");
  size_t got = file == NULL ? 0 : fread(image, 1, IMAGE_SIZE + 1, file);
  if (file != NULL) {
    fclose(file);
  }
  if (got != IMAGE_SIZE) {
    fprintf(stderr, "windows_host: %s is not a %d-byte image\n", name, IMAGE_SIZE);
    return 0;
  }
  return 1;
}

/* Writes to a temporary file beside the output and moves it into place, so that a failed
 * write never leaves half an image under the output's name. */
static int write_image(const char *name, const unsigned char *image) {
  char temporary[MAX_PATH];
  FILE *file;
  if (snprintf(temporary, sizeof temporary, "%s.part", name) >= (int)sizeof temporary ||
      (file = fopen(temporary, "wb")) == NULL) {
    fprintf(stderr, "windows_host: cannot write beside %s\n", name);
    return 0;
  }
  if (fwrite(image, 1, IMAGE_SIZE, file) != IMAGE_SIZE || fclose(file) != 0 ||
      !MoveFileExA(temporary, name, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    DeleteFileA(temporary);
    fprintf(stderr, "windows_host: cannot write %s\n", name);
    return 0;
  }
  return 1;
}

static uint32_t le32(const unsigned char *bytes) {
  return (uint32_t)bytes[0] | (uint32_t)bytes[1] << 8 | (uint32_t)bytes[2] << 16 | (uint32_t)bytes[3] << 24;
}

int main(int argc, char **argv) {
  static unsigned char before[IMAGE_SIZE], after[IMAGE_SIZE];
  const char *input = argc > 1 ? argv[1] : "sample_image.bin";
  const char *output = argc > 2 ? argv[2] : "edited.bin";
  /* A label is one byte a character, as the image stores it; "K\xFCste" is "Küste" in
   * the byte order of U+0000 to U+00FF. */
  const char label[LABEL_WIDTH] = "K\xFCste 3";
  unsigned char value[4], label_index[4] = {LABEL, 0, 0, 0};
  const uint32_t tx = 14300000;
  struct Kavrel kavrel;
  size_t i, changed = 0;
  HMODULE dll = LoadLibraryExW(L"KavrelDLL.dll", NULL, LOAD_LIBRARY_SEARCH_APPLICATION_DIR);

  if (dll == NULL) {
    fprintf(stderr, "windows_host: cannot load KavrelDLL.dll from this program's folder (error %lu)\n", GetLastError());
    return 1;
  }
  if (!check_version(dll) || !load(dll, &kavrel) || !read_image(input, before)) {
    return 1;
  }
  for (i = 0; i < 4; ++i) {
    value[i] = (unsigned char)(tx >> 8 * i);
  }
  if (kavrel._SetE2MemoryMap(before) != 1 || kavrel._ReadChannel(CHANNEL) != 1 ||
      kavrel._SetChannelElement("TXFrequency", value) != 1 ||
      kavrel._SetChannelElement("ChannelLabel", label_index) != 1 || kavrel._WriteChannel(CHANNEL) != 1 ||
      kavrel._ReadChannelLabel(LABEL) != 1 || kavrel._SetChannelLabel(label) != 1 ||
      kavrel._WriteChannelLabel(LABEL) != 1 || kavrel._GetE2MemoryMap(after) != 1) {
    fprintf(stderr, "windows_host: the library refused the edit\n");
    return 1;
  }
  if (le32(after + TX_FREQUENCY_AT) != tx || memcmp(after + LABEL_AT, label, LABEL_WIDTH) != 0) {
    fprintf(stderr, "windows_host: the image does not hold the edit\n");
    return 1;
  }
  /* Only the channel's TXFrequency and its word 3 (which holds ChannelLabel), and the
   * label's bytes, may differ. */
  for (i = 0; i < IMAGE_SIZE; ++i) {
    int editable = (i >= TX_FREQUENCY_AT && i < TX_FREQUENCY_AT + 8) || (i >= LABEL_AT && i < LABEL_AT + LABEL_WIDTH);
    if (before[i] != after[i] && !editable) {
      fprintf(stderr, "windows_host: image byte %lu changed, which the edit does not touch\n", (unsigned long)i);
      return 1;
    }
    changed += before[i] != after[i];
  }
  printf("channel %d transmits on %lu and shows label %d; %lu bytes changed\n", CHANNEL,
         (unsigned long)le32(after + TX_FREQUENCY_AT), LABEL, (unsigned long)changed);
  if (!write_image(output, after)) {
    return 1;
  }
  FreeLibrary(dll); /* the library's state goes with it */
  return 0;
}
