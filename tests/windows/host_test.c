/*
 * host_test: a Windows host of KavrelDLL in plain C. It loads KavrelDLL.dll with
 * LoadLibrary, resolves every name of the export list with GetProcAddress, and then edits
 * the E2 and ALE images through the DLL the way a programming application does, checking
 * the exact bytes that each edit leaves in the images against the documented layouts.
 *
 *   host_test [DLL]        (DLL defaults to KavrelDLL.dll, found beside this program)
 *
 * Each case needs some exported names. While a family is not yet in the export list its
 * cases are skipped; once the list is complete, a case whose names are missing fails. The
 * last line reads "N passed, N failed, N skipped"; the exit status is 0 only when nothing
 * failed.
 */
#include <windows.h>

#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "documented_layout.h"
#include "export_names.h"

/* The number of functions of the complete interface. */
#define COMPLETE_EXPORT_COUNT 146
#define E2_SIZE DOC_E2_IMAGE_BYTES
#define ALE_SIZE DOC_ALE_MAP_BYTES

typedef void (*AnyFn)(void);
typedef int32_t (*NoArgFn)(void);
typedef int32_t (*IndexFn)(int32_t);
typedef int32_t (*BufferFn)(void *);
typedef int32_t (*ElementFn)(const char *, void *);
typedef int32_t (*SetterFn)(const char *, const void *);
typedef int32_t (*SlotFn)(int32_t, void *);
typedef int32_t (*ZoneFn)(int32_t, int32_t, void *);
typedef void (*ActionFn)(void);
typedef void (*LoadFn)(const void *, uint32_t);
typedef void (*BlockFn)(const void *);

static HMODULE library;
static const char *libraryName = "KavrelDLL.dll";
static int passedCases, failedCases, skippedCases;
static int caseFailed;
static const char *caseTitle;

/* ---- reporting ------------------------------------------------------------------ */

static void expect(int condition, const char *format, ...) {
  va_list args;
  if (condition) {
    return;
  }
  if (!caseFailed) {
    printf("FAIL %s\n", caseTitle);
  }
  caseFailed = 1;
  printf("     ");
  va_start(args, format);
  vprintf(format, args);
  va_end(args);
  printf("\n");
}

static void expect_result(int32_t got, int32_t want, const char *what) {
  expect(got == want, "%s returned %ld, expected %ld", what, (long)got, (long)want);
}

static void expect_bytes(const uint8_t *got, const uint8_t *want, size_t count, const char *what) {
  size_t i;
  for (i = 0; i < count; ++i) {
    if (got[i] != want[i]) {
      expect(0, "%s: byte %lu is 0x%02X, expected 0x%02X", what, (unsigned long)i, got[i], want[i]);
      return;
    }
  }
}

/* ---- the DLL's functions ------------------------------------------------------------ */

/* Any function pointer converts to void (*)(void) and back: that is how GetProcAddress's
 * result reaches the typed pointers below. */
static AnyFn fn(const char *name) { return (AnyFn)GetProcAddress(library, name); }

#define NO_ARG(name) ((NoArgFn)fn(name))
#define INDEX(name) ((IndexFn)fn(name))
#define BUFFER(name) ((BufferFn)fn(name))
#define ELEMENT(name) ((ElementFn)fn(name))
#define SETTER(name) ((SetterFn)fn(name))
#define SLOT(name) ((SlotFn)fn(name))
#define ZONE(name) ((ZoneFn)fn(name))
#define ACTION(name) ((ActionFn)fn(name))
#define LOAD(name) ((LoadFn)fn(name))
#define BLOCK(name) ((BlockFn)fn(name))

/* ---- image helpers ---------------------------------------------------------------- */

/* The image byte of slot `slot` of a family of the documented layout, or of the named
 * element of that slot. */
static size_t at(const char *family, uint32_t slot, const char *element) {
  const DocFamily *layout = DocFamilyByKey(family);
  return DocSlotStart(layout, slot) + (element != NULL ? DocElementByName(layout, element)->offset : 0u);
}

/* The image byte of element `index` of a family whose elements are numbered. */
static size_t entry_at(const char *family, uint32_t slot, size_t index) {
  const DocFamily *layout = DocFamilyByKey(family);
  return DocSlotStart(layout, slot) + layout->elements[index].offset;
}

static uint8_t loaded[E2_SIZE]; /* the patterned image last loaded */
static uint8_t taken[E2_SIZE];  /* the image last taken back */

static void store_le32(uint32_t value, uint8_t *bytes) {
  bytes[0] = (uint8_t)value;
  bytes[1] = (uint8_t)(value >> 8);
  bytes[2] = (uint8_t)(value >> 16);
  bytes[3] = (uint8_t)(value >> 24);
}

/* Loads an image in which neighbouring bytes differ, so that a stray write shows. */
static void load_patterned_image(void) {
  size_t i;
  for (i = 0; i < E2_SIZE; ++i) {
    loaded[i] = (uint8_t)(i * 151u + (i >> 8) + 7u);
  }
  expect_result(BUFFER("_SetE2MemoryMap")(loaded), 1, "_SetE2MemoryMap");
}

static void take_image(void) {
  memset(taken, 0xEE, sizeof taken);
  expect_result(BUFFER("_GetE2MemoryMap")(taken), 1, "_GetE2MemoryMap");
}

/* Takes the image back and expects bytes [offset, offset + count) to be want[] and every
 * other byte to be as loaded. */
static void expect_image_change(size_t offset, const uint8_t *want, size_t count, const char *what) {
  size_t i;
  take_image();
  for (i = 0; i < E2_SIZE; ++i) {
    uint8_t expected = (i >= offset && i < offset + count) ? want[i - offset] : loaded[i];
    if (taken[i] != expected) {
      expect(0, "%s: image byte %lu is 0x%02X, expected 0x%02X", what, (unsigned long)i, taken[i], expected);
      return;
    }
  }
}

/* The loaded byte at offset with the bits of mask replaced by those of bits. */
static uint8_t loaded_with(size_t offset, uint8_t mask, uint8_t bits) {
  return (uint8_t)((loaded[offset] & ~mask) | (bits & mask));
}

static void fill_text(uint8_t *text, size_t length, char first) {
  size_t i;
  for (i = 0; i < length; ++i) {
    text[i] = (uint8_t)(first + (char)(i % 26));
  }
  text[length] = 0;
}

/* ---- ALE record bytes, written out from the documented record format --------------- */

static size_t put_hex(uint8_t *out, uint8_t byte) {
  static const char digits[] = "0123456789ABCDEF";
  out[0] = (uint8_t)digits[byte >> 4];
  out[1] = (uint8_t)digits[byte & 15];
  return 2;
}

/* One record: marker, group and item high byte first, class and format code, the data
 * as text, terminator. Returns its size, 2 * length + 14. */
static size_t ale_record(uint8_t *out, unsigned group, unsigned item, uint8_t classCode, const uint8_t *data,
                         size_t length) {
  size_t n = 0, i;
  out[n++] = 0xFF;
  n += put_hex(out + n, (uint8_t)(group >> 8));
  n += put_hex(out + n, (uint8_t)group);
  n += put_hex(out + n, (uint8_t)(item >> 8));
  n += put_hex(out + n, (uint8_t)item);
  n += put_hex(out + n, classCode);
  n += put_hex(out + n, DOC_ALE_FORMAT_CODE);
  for (i = 0; i < length; ++i) {
    n += put_hex(out + n, data[i]);
  }
  out[n++] = 0x00;
  return n;
}

/* The record of a table item or message of the documented layout, by its name. */
static size_t ale_item_record(uint8_t *out, const char *name, const uint8_t *data, size_t length) {
  size_t i;
  for (i = 0; i < kDocAleItemCount; ++i) {
    if (strcmp(kDocAleItems[i].name, name) == 0) {
      return ale_record(out, kDocAleItems[i].group, kDocAleItems[i].item, kDocAleItems[i].classCode, data, length);
    }
  }
  expect(0, "no documented ALE item %s", name);
  return 0;
}

/* The record of a setting of the documented layout, by its name. */
static size_t ale_setting_record(uint8_t *out, const char *name, const uint8_t *data) {
  size_t g, r;
  for (g = 0; g < kDocSettingsGroupCount; ++g) {
    const DocSettingsGroup *group = &kDocSettingsGroups[g];
    for (r = 0; r < group->rowCount; ++r) {
      if (strcmp(group->rows[r].name, name) == 0) {
        return ale_record(out, group->group, group->rows[r].item, DOC_ALE_SETTINGS_CLASS_CODE, data,
                          group->rows[r].length);
      }
    }
  }
  expect(0, "no documented setting %s", name);
  return 0;
}

static uint8_t aleMap[ALE_SIZE];

static void take_ale_map(int32_t expectedSize) {
  memset(aleMap, 0xEE, sizeof aleMap);
  expect_result(BUFFER("_GetALEMemoryMap")(aleMap), expectedSize, "_GetALEMemoryMap");
}

static void fill_data(uint8_t *data, size_t length, uint8_t index, uint8_t seed) {
  size_t i;
  data[0] = index;
  for (i = 1; i < length; ++i) {
    data[i] = (uint8_t)(seed + i * 29u);
  }
}

/* ---- load-time state and the entry routine ---------------------------------------- */

static void fresh_e2_image(void) {
  size_t i;
  take_image();
  for (i = 0; i < E2_SIZE && taken[i] == 0; ++i) {
  }
  expect(i == E2_SIZE, "image byte %lu is 0x%02X right after load, expected 0", (unsigned long)i,
         i < E2_SIZE ? taken[i] : 0);
}

static void fresh_ale_map(void) {
  uint8_t data[29];
  uint8_t rate[1] = {0x5A};
  fill_data(data, sizeof data, 1, 3);
  expect_result(NO_ARG("ALEMM_rawdatasize_get")(), 0, "ALEMM_rawdatasize_get before any clear");
  /* Before the first clear or load the map accepts no bytes; the append still reports
   * its data length. */
  expect_result(BUFFER("AppendScanListElement")(data), 29, "AppendScanListElement before any clear");
  expect_result(NO_ARG("ALEMM_rawdatasize_get")(), 0, "ALEMM_rawdatasize_get after that append");
  expect_result(BUFFER("ExtractScanRate")(rate), 0, "ExtractScanRate before any clear");
  expect(rate[0] == 0x5A, "ExtractScanRate wrote into the buffer of a failed search");
}

static DWORD WINAPI call_from_thread(LPVOID result) {
  *(int32_t *)result = NO_ARG("SizeofEntireE2")();
  return 0;
}

/* A thread start and end reach the entry routine; unloading discards all state, and a new
 * load starts from zero again. */
static void unload_and_reload(void) {
  int32_t fromThread = 0;
  HANDLE thread = CreateThread(NULL, 0, call_from_thread, &fromThread, 0, NULL);
  expect(thread != NULL, "CreateThread failed");
  if (thread != NULL) {
    expect(WaitForSingleObject(thread, 10000) == WAIT_OBJECT_0, "the thread did not end");
    CloseHandle(thread);
    expect_result(fromThread, 32768, "SizeofEntireE2 from a second thread");
  }
  load_patterned_image();
  expect(FreeLibrary(library) != 0, "FreeLibrary failed (error %lu)", (unsigned long)GetLastError());
  library = LoadLibraryA(libraryName);
  expect(library != NULL, "LoadLibrary of %s failed again (error %lu)", libraryName, (unsigned long)GetLastError());
  if (library != NULL) {
    fresh_e2_image();
  }
}

/* ---- E2 image and channels ---------------------------------------------------------- */

static void whole_image_round_trip(void) {
  load_patterned_image();
  take_image();
  expect_bytes(taken, loaded, E2_SIZE, "image taken back after a load");
  expect_result(NO_ARG("SizeofEntireE2")(), 32768, "SizeofEntireE2");
  expect_result(NO_ARG("SizeofTxcvrPins")(), 56, "SizeofTxcvrPins");
  expect_result(NO_ARG("SizeofTxcvrStatus")(), 120, "SizeofTxcvrStatus");
  expect_result(NO_ARG("SizeofTxcvrSettings")(), 284, "SizeofTxcvrSettings");
  expect_result(NO_ARG("SizeofChannel")(), 16, "SizeofChannel");
  expect_result(NO_ARG("SizeofSelcallHistory")(), 84, "SizeofSelcallHistory");
}

/* The road of one channel edit: "TXFrequency", word 2 of channel 7. */
static void channel_edit_road(void) {
  uint8_t value[4];
  uint8_t want[4];
  size_t i;
  const size_t frequency = at("channels", 7, "TXFrequency");
  load_patterned_image();
  for (i = 0; i < 4; ++i) {
    want[i] = (uint8_t)~loaded[frequency + i];
  }
  memcpy(value, want, 4);
  expect_result(INDEX("_ReadChannel")(7), 1, "_ReadChannel(7)");
  expect_result(SETTER("_SetChannelElement")("TXFrequency", value), 1, "_SetChannelElement TXFrequency");
  expect_result(INDEX("_WriteChannel")(7), 1, "_WriteChannel(7)");
  expect_image_change(frequency, want, 4, "channel edit");
}

static void channel_elements(void) {
  uint8_t value[4];
  uint8_t want[4];
  static const uint8_t minus56[4] = {0xC8, 0xFF, 0xFF, 0xFF};
  size_t word3;
  ElementFn get = ELEMENT("_GetChannelElement");
  SetterFn set = SETTER("_SetChannelElement");
  load_patterned_image();
  expect_result(INDEX("_ReadChannel")(511), 1, "_ReadChannel(511)");
  /* "ChannelLabel", bits 14..21 of word 3, is signed: 200 reads back as -56. */
  store_le32(200, value);
  expect_result(set("ChannelLabel", value), 1, "_SetChannelElement ChannelLabel");
  memset(value, 0, 4);
  expect_result(get("ChannelLabel", value), 1, "_GetChannelElement ChannelLabel");
  expect_bytes(value, minus56, 4, "ChannelLabel set to 200");
  /* "Mode", bits 0..2 of word 3, keeps the low 3 bits of 9. */
  store_le32(9, value);
  expect_result(set("Mode", value), 1, "_SetChannelElement Mode");
  expect_result(INDEX("_WriteChannel")(511), 1, "_WriteChannel(511)");
  /* Byte 12 of the slot holds Mode, bits 6..7 of byte 13 and bits 0..5 of byte 14 the
   * label 0xC8. */
  word3 = at("channels", 511, "Mode");
  want[0] = loaded_with(word3, 0x07, 0x01);
  want[1] = loaded_with(word3 + 1, 0xC0, 0x00);
  want[2] = loaded_with(word3 + 2, 0x3F, 0x32);
  expect_image_change(word3, want, 3, "Mode and ChannelLabel of channel 511");
  /* Names are exact; a failed get writes nothing; indexes stop at 511. */
  memset(value, 0xA5, 4);
  expect_result(get("mode", value), 0, "_GetChannelElement mode");
  expect(value[0] == 0xA5 && value[3] == 0xA5, "a failed get wrote into the buffer");
  expect_result(INDEX("_ReadChannel")(512), 0, "_ReadChannel(512)");
  expect_result(INDEX("_WriteChannel")(-1), 0, "_WriteChannel(-1)");
}

/* Label slot 3: a label of 25 letters keeps 20. */
static void channel_labels(void) {
  uint8_t text[26];
  uint8_t got[20];
  load_patterned_image();
  fill_text(text, 25, 'A');
  expect_result(INDEX("_ReadChannelLabel")(3), 1, "_ReadChannelLabel(3)");
  expect_result(BUFFER("_SetChannelLabel")(text), 1, "_SetChannelLabel");
  expect_result(BUFFER("_GetChannelLabel")(got), 1, "_GetChannelLabel");
  expect_bytes(got, text, 20, "label of 25 letters");
  expect_result(INDEX("_WriteChannelLabel")(3), 1, "_WriteChannelLabel(3)");
  expect_image_change(at("labels", 3, NULL), text, 20, "label slot 3");
  expect_result(INDEX("_ReadChannelLabel")(128), 0, "_ReadChannelLabel(128)");
}

/* ---- transceiver records ------------------------------------------------------------ */

/* Loads the patterned image, reads the single record (_Read<record>), sets one element
 * with setter and writes the record back (_Write<record>). */
static void edit_record(const char *record, const char *setter, const char *name, const void *value) {
  char read[48], write[48];
  snprintf(read, sizeof read, "_Read%s", record);
  snprintf(write, sizeof write, "_Write%s", record);
  load_patterned_image();
  expect_result(NO_ARG(read)(), 1, read);
  expect(SETTER(setter)(name, value) == 1, "%s %s did not return 1", setter, name);
  expect_result(NO_ARG(write)(), 1, write);
}

/* Pins: "SelcallID1" is bits 16..31 of its word (the word's bytes 2 and 3), "MMSIID" a
 * text of 9 bytes, "OEMPrivacyKey" one of 8. */
static void transceiver_pins(void) {
  uint8_t value[4];
  static const uint8_t selcallId1[2] = {0x01, 0x00};
  uint8_t text[11];
  store_le32(65537, value);
  edit_record("TxcvrPins", "_SetTxcvrPinsElement", "SelcallID1", value);
  expect_image_change(at("pins", 0, "SelcallID1") + 2, selcallId1, 2, "SelcallID1 set to 65537");
  fill_text(text, 9, 'M');
  edit_record("TxcvrPins", "_SetTxcvrPinsElement", "MMSIID", text);
  expect_image_change(at("pins", 0, "MMSIID"), text, 9, "MMSIID of 9 letters");
  fill_text(text, 10, 'a');
  edit_record("TxcvrPins", "_SetTxcvrPinsElement", "OEMPrivacyKey", text);
  expect_image_change(at("pins", 0, "OEMPrivacyKey"), text, 8, "OEMPrivacyKey of 10 letters");
  memset(value, 0x3C, 4);
  expect_result(ELEMENT("_GetTxcvrPinsElement")("mmsiid", value), 0, "_GetTxcvrPinsElement mmsiid");
  expect(value[0] == 0x3C, "a failed get wrote into the buffer");
}

/* Status: "Channel" bits 0..8 of word 0, "FrequencyCorrection" a signed word,
 * "LastPagecall" a text of 32 bytes. */
static void transceiver_status(void) {
  uint8_t value[4];
  uint8_t want[2];
  uint8_t text[41];
  static const uint8_t channel511[4] = {0xFF, 0x01, 0x00, 0x00};
  static const uint8_t allOnes[4] = {0xFF, 0xFF, 0xFF, 0xFF};
  ElementFn get = ELEMENT("_GetTxcvrStatusElement");
  store_le32(1023, value);
  edit_record("TxcvrStatus", "_SetTxcvrStatusElement", "Channel", value);
  want[0] = 0xFF;
  want[1] = loaded_with(at("status", 0, "Channel") + 1, 0x01, 0x01);
  expect_image_change(at("status", 0, "Channel"), want, 2, "Channel set to 1023");
  expect_result(get("Channel", value), 1, "_GetTxcvrStatusElement Channel");
  expect_bytes(value, channel511, 4, "Channel set to 1023");

  edit_record("TxcvrStatus", "_SetTxcvrStatusElement", "FrequencyCorrection", allOnes);
  expect_image_change(at("status", 0, "FrequencyCorrection"), allOnes, 4, "FrequencyCorrection set to -1");
  memset(value, 0, 4);
  expect_result(get("FrequencyCorrection", value), 1, "_GetTxcvrStatusElement FrequencyCorrection");
  expect_bytes(value, allOnes, 4, "FrequencyCorrection -1");

  fill_text(text, 40, 'P');
  edit_record("TxcvrStatus", "_SetTxcvrStatusElement", "LastPagecall", text);
  expect_image_change(at("status", 0, "LastPagecall"), text, 32, "LastPagecall of 40 letters");
}

/* Settings: "SelAudioInTx" bits 7..8 of word 0 (bit 7 of its byte 0, bit 0 of its byte 1),
 * "OEMPrivacyKey" bit 28 of word 4 (bit 4 of the word's byte 3), "ScanTable3Label" a text
 * of 21 bytes. */
static void transceiver_settings(void) {
  uint8_t value[4];
  uint8_t want[2];
  uint8_t text[22];
  store_le32(3, value);
  edit_record("TxcvrSettings", "_SetTxcvrSettingsElement", "SelAudioInTx", value);
  want[0] = loaded_with(at("settings", 0, "SelAudioInTx"), 0x80, 0x80);
  want[1] = loaded_with(at("settings", 0, "SelAudioInTx") + 1, 0x01, 0x01);
  expect_image_change(at("settings", 0, "SelAudioInTx"), want, 2, "SelAudioInTx set to 3");
  store_le32(1, value);
  edit_record("TxcvrSettings", "_SetTxcvrSettingsElement", "OEMPrivacyKey", value);
  want[0] = loaded_with(at("settings", 0, "OEMPrivacyKey") + 3, 0x10, 0x10);
  expect_image_change(at("settings", 0, "OEMPrivacyKey") + 3, want, 1, "OEMPrivacyKey flag set");
  fill_text(text, 21, 'S');
  edit_record("TxcvrSettings", "_SetTxcvrSettingsElement", "ScanTable3Label", text);
  expect_image_change(at("settings", 0, "ScanTable3Label"), text, 21, "ScanTable3Label of 21 letters");
  memset(value, 0x3C, 4);
  expect_result(ELEMENT("_GetTxcvrSettingsElement")("ProgramMenu.RxFrequency", value), 0,
                "_GetTxcvrSettingsElement with a menu lock name");
  expect(value[0] == 0x3C, "a failed get wrote into the buffer");
}

/* The menu lock map is the last 88 bytes of the settings record. A lock passes as one
 * byte: a set reads byte 0 of the buffer only, a get writes byte 0 only. */
static void menu_locks(void) {
  static const uint8_t setFrom[4] = {0x01, 0x22, 0x33, 0x44};
  uint8_t value[4] = {0x77, 0x22, 0x33, 0x44};
  ElementFn get = ELEMENT("_GetTxcvrSettingsMenuLockElement");
  edit_record("TxcvrSettings", "_SetTxcvrSettingsMenuLockElement", "ProgramMenu.SelcallFormat", setFrom);
  expect_image_change(at("menulocks", 0, "ProgramMenu.SelcallFormat"), setFrom, 1,
                      "menu lock ProgramMenu.SelcallFormat set to 1");
  expect_result(get("ProgramMenu.SelcallFormat", value), 1, "_GetTxcvrSettingsMenuLockElement");
  expect_bytes(value, setFrom, 4, "menu lock got into a 4-byte buffer");
  expect_result(get("SecureMode", value), 0, "_GetTxcvrSettingsMenuLockElement SecureMode");
}

/* ---- selcall history, books, scan tables, exclusion zones ------------------------ */

/* In box 3 read, written to the out box; "Read" signed, "Time.month" bits 0..4 of its word. */
static void selcall_history(void) {
  uint8_t value[4];
  static const uint8_t minus2[4] = {0xFE, 0xFF, 0xFF, 0xFF};
  ElementFn get = ELEMENT("_GetSelcallHistoryElement");
  SetterFn set = SETTER("_SetSelcallHistoryElement");
  load_patterned_image();
  expect_result(INDEX("_ReadSelcallHistoryInBox")(3), 1, "_ReadSelcallHistoryInBox(3)");
  expect_result(INDEX("_WriteSelcallHistoryOutBox")(5), 1, "_WriteSelcallHistoryOutBox(5)");
  expect_image_change(at("selcallout", 5, NULL), loaded + at("selcallin", 3, NULL), 84, "in box 3 copied to out box 5");

  /* "Read", bits 0..1 of word 0, is signed; "Time.month" is bits 0..4 of word 8. */
  store_le32(2, value);
  expect_result(set("Read", value), 1, "_SetSelcallHistoryElement Read");
  expect_result(get("Read", value), 1, "_GetSelcallHistoryElement Read");
  expect_bytes(value, minus2, 4, "Read set to 2");
  store_le32(0x3F, value);
  expect_result(set("Time.month", value), 1, "_SetSelcallHistoryElement Time.month");
  expect_result(INDEX("_WriteSelcallHistoryOutBox")(29), 1, "_WriteSelcallHistoryOutBox(29)");
  take_image();
  expect(taken[at("selcallout", 29, "Read")] == loaded_with(at("selcallin", 3, "Read"), 0x03, 0x02),
         "Read set to 2: out box 29 byte 0 is 0x%02X", taken[at("selcallout", 29, "Read")]);
  expect(taken[at("selcallout", 29, "Time.month")] == loaded_with(at("selcallin", 3, "Time.month"), 0x1F, 0x1F),
         "Time.month set to 63: out box 29 byte 8 is 0x%02X", taken[at("selcallout", 29, "Time.month")]);
  expect(taken[at("idbook", 0, NULL)] == loaded[at("idbook", 0, NULL)], "out box 29 wrote past the box");
  expect_result(INDEX("_ReadSelcallHistoryInBox")(30), 0, "_ReadSelcallHistoryInBox(30)");
  expect_result(get("time.month", value), 0, "_GetSelcallHistoryElement time.month");
}

/* ID book entries 0..49 and 50..99 lie in two areas; "SelcallID" is word 0, "Label" 23
 * bytes at 4, byte 27 no element's. Phone book: "Label" 23 bytes at 0, "Number" 21 bytes
 * at 23. */
static void address_books(void) {
  uint8_t value[4];
  uint8_t want[44];
  uint8_t text[31];
  load_patterned_image();
  expect_result(INDEX("_ReadIDBookEntry")(10), 1, "_ReadIDBookEntry(10)");
  store_le32(0x89ABCDEFu, value);
  expect_result(SETTER("_SetIDBookEntryElement")("SelcallID", value), 1, "_SetIDBookEntryElement SelcallID");
  fill_text(text, 30, 'L');
  expect_result(SETTER("_SetIDBookEntryElement")("Label", text), 1, "_SetIDBookEntryElement Label");
  expect_result(INDEX("_WriteIDBookEntry")(50), 1, "_WriteIDBookEntry(50)");
  store_le32(0x89ABCDEFu, want);
  memcpy(want + 4, text, 23);
  want[27] = loaded[at("idbook", 10, NULL) + 27];
  expect_image_change(at("idbook", 50, NULL), want, 28, "ID book entry 10 edited into entry 50");
  expect_result(INDEX("_WriteIDBookEntry")(49), 1, "_WriteIDBookEntry(49)");
  take_image();
  expect_bytes(taken + at("idbook", 49, NULL), want, 28, "ID book entry 49");
  expect_result(INDEX("_WriteIDBookEntry")(100), 0, "_WriteIDBookEntry(100)");

  load_patterned_image();
  expect_result(INDEX("_ReadPhoneBookEntry")(49), 1, "_ReadPhoneBookEntry(49)");
  fill_text(text, 23, 'a');
  expect_result(SETTER("_SetPhoneBookEntryElement")("Label", text), 1, "_SetPhoneBookEntryElement Label");
  memcpy(want, text, 23);
  fill_text(text, 25, '0');
  expect_result(SETTER("_SetPhoneBookEntryElement")("Number", text), 1, "_SetPhoneBookEntryElement Number");
  memcpy(want + 23, text, 21);
  expect_result(INDEX("_WritePhoneBookEntry")(49), 1, "_WritePhoneBookEntry(49)");
  expect_image_change(at("phonebook", 49, NULL), want, 44, "phone book entry 49");
  memset(text, 0x3C, 23);
  expect_result(ELEMENT("_GetPhoneBookEntryElement")("Label", text), 1, "_GetPhoneBookEntryElement Label");
  expect_bytes(text, want, 23, "phone book label of 23 letters");
  expect_result(INDEX("_ReadPhoneBookEntry")(50), 0, "_ReadPhoneBookEntry(50)");
}

/* Scan table entries are little-endian words; exclusion zone elements are changed in the
 * image at once. */
static void scan_tables_and_exclusion_zones(void) {
  uint8_t value[4];
  static const uint8_t want[4] = {0x04, 0x03, 0x02, 0x01};
  load_patterned_image();
  expect_result(INDEX("_ReadScanTable")(2), 1, "_ReadScanTable(2)");
  store_le32(0x01020304u, value);
  expect_result(SLOT("_SetScanTableElement")(0, value), 1, "_SetScanTableElement(0)");
  expect_result(INDEX("_WriteScanTable")(2), 1, "_WriteScanTable(2)");
  expect_image_change(entry_at("scantables", 2, 0), want, 4, "scan table 2 entry 0");
  memset(value, 0x3C, 4);
  expect_result(SLOT("_GetScanTableElement")(30, value), 0, "_GetScanTableElement(30)");
  expect(value[0] == 0x3C, "a failed get wrote into the buffer");
  expect_result(INDEX("_ReadScanTable")(8), 0, "_ReadScanTable(8)");

  load_patterned_image();
  memcpy(value, want, 4);
  expect_result(ZONE("_SetExclusionZoneElement")(31, 1, value), 1, "_SetExclusionZoneElement(31, 1)");
  expect_result(ZONE("_SetExclusionZoneElement")(32, 0, value), 0, "_SetExclusionZoneElement(32, 0)");
  expect_result(ZONE("_SetExclusionZoneElement")(0, 2, value), 0, "_SetExclusionZoneElement(0, 2)");
  expect_image_change(entry_at("exclusionzones", 31, 1), want, 4, "exclusion zone 31 element 1");
  memset(value, 0, 4);
  expect_result(ZONE("_GetExclusionZoneElement")(31, 1, value), 1, "_GetExclusionZoneElement(31, 1)");
  expect_bytes(value, want, 4, "exclusion zone 31 element 1 read back");
}

/* ---- ALE map ---------------------------------------------------------------------- */

static void ale_scan_list_road(void) {
  uint8_t data[29];
  uint8_t want[72];
  uint8_t got[29];
  fill_data(data, sizeof data, 0x11, 0x40);
  ACTION("_ClearALEMemoryMap")();
  expect_result(BUFFER("AppendScanListElement")(data), 29, "AppendScanListElement");
  expect_result(NO_ARG("ALEMM_rawdatasize_get")(), 72, "ALEMM_rawdatasize_get");
  take_ale_map(72);
  expect(ale_item_record(want, "ScanListElement", data, 29) == 72, "a scan list record is 72 bytes");
  expect_bytes(aleMap, want, 72, "scan list record");
  expect(aleMap[72] == 0xEE, "_GetALEMemoryMap wrote past the 72 bytes in use");

  LOAD("_SetALEMemoryMap")(aleMap, 72);
  memset(got, 0, sizeof got);
  expect_result(SLOT("ExtractScanListElement")(0x11, got), 1, "ExtractScanListElement(0x11)");
  expect_bytes(got, data, 29, "scan list element loaded back");
}

static void ale_tables_and_messages(void) {
  uint8_t first[47], second[47], got[92], message[92], want[28];
  size_t i;
  fill_data(first, sizeof first, 3, 0x10);
  fill_data(second, sizeof second, 4, 0x90);
  ACTION("_ClearALEMemoryMap")();
  expect_result(BUFFER("AppendAddressTableElement")(first), 47, "AppendAddressTableElement");
  expect_result(BUFFER("AppendAddressTableElement")(second), 47, "AppendAddressTableElement");
  expect_result(NO_ARG("ALEMM_rawdatasize_get")(), 216, "ALEMM_rawdatasize_get after two address elements");
  expect_result(SLOT("ExtractAddressTableElement")(4, got), 1, "ExtractAddressTableElement(4)");
  expect_bytes(got, second, 47, "address table element 4");
  /* Only the low 8 bits of the index count: 260 is index 4. */
  memset(got, 0, sizeof got);
  expect_result(SLOT("ExtractAddressTableElement")(260, got), 1, "ExtractAddressTableElement(260)");
  expect_bytes(got, second, 47, "address table element 260");
  memset(got, 0x3C, sizeof got);
  expect_result(SLOT("ExtractAddressTableElement")(5, got), 0, "ExtractAddressTableElement(5)");
  expect_result(SLOT("ExtractNetworkTableElement")(3, got), 0, "ExtractNetworkTableElement(3)");
  for (i = 0; i < sizeof got && got[i] == 0x3C; ++i) {
  }
  expect(i == sizeof got, "a failed extraction wrote buffer byte %lu", (unsigned long)i);

  /* A message carries byte 1 + 2 data bytes: 7 for a message of 5 bytes, 28 map bytes. */
  memset(message, 0, sizeof message);
  fill_data(message, 7, 9, 0x30);
  message[1] = 5;
  ACTION("_ClearALEMemoryMap")();
  expect_result(BUFFER("AppendTxOrderwireMessageElement")(message), 7, "AppendTxOrderwireMessageElement");
  take_ale_map(28);
  ale_item_record(want, "TxOrderwireMessageElement", message, 7);
  expect_bytes(aleMap, want, 28, "orderwire message record");
  memset(got, 0, sizeof got);
  expect_result(SLOT("ExtractTxOrderwireMessageElement")(9, got), 1, "ExtractTxOrderwireMessageElement(9)");
  expect_bytes(got, message, 7, "orderwire message");
}

static void ale_settings_groups(void) {
  uint8_t systemBlock[19], call[1] = {0xC3}, sounding[11], got[4], want[32];
  size_t i;
  for (i = 0; i < sizeof systemBlock; ++i) {
    systemBlock[i] = (uint8_t)(0xA0 + i);
  }
  for (i = 0; i < sizeof sounding; ++i) {
    sounding[i] = (uint8_t)(0x50 + i);
  }
  ACTION("_ClearALEMemoryMap")();
  BLOCK("AppendCallSettings")(call);
  take_ale_map(16);
  ale_setting_record(want, "ScanListSelection", call);
  expect_bytes(aleMap, want, 16, "call settings record");

  ACTION("_ClearALEMemoryMap")();
  BLOCK("AppendSystemSettings")(systemBlock);
  expect_result(NO_ARG("ALEMM_rawdatasize_get")(), 290, "ALEMM_rawdatasize_get after the system settings");
  BLOCK("AppendSoundingSettings")(sounding);
  expect_result(NO_ARG("ALEMM_rawdatasize_get")(), 382, "ALEMM_rawdatasize_get after the sounding settings");
  /* The system records follow the rows of the block, not the item numbers: the twelfth
   * is item 53 with block byte 12 (the second setting, the activity timeout, has two
   * bytes), the last item 67 with block byte 18. Every record is 16 bytes but the
   * second, 18. */
  take_ale_map(382);
  ale_setting_record(want, "LQAExchangeMode", systemBlock + 12);
  expect_bytes(aleMap + 11 * 16 + 2, want, 16, "twelfth system settings record");
  ale_setting_record(want, "AutomaticResponseMode", systemBlock + 18);
  expect_bytes(aleMap + 17 * 16 + 2, want, 16, "last system settings record");
  ale_setting_record(want, "GlobalSoundingInterval", sounding + 3);
  expect_bytes(aleMap + 290 + 3 * 16, want, 22, "sounding interval record");

  memset(got, 0, sizeof got);
  expect_result(BUFFER("ExtractLQADecayInterval")(got), 1, "ExtractLQADecayInterval");
  expect(got[0] == systemBlock[13], "ExtractLQADecayInterval gave 0x%02X, expected block byte 13", got[0]);
  expect_result(BUFFER("ExtractActivityTimeout")(got), 1, "ExtractActivityTimeout");
  expect_bytes(got, systemBlock + 1, 2, "activity timeout");
  expect_result(BUFFER("ExtractGlobalSoundingInterval")(got), 1, "ExtractGlobalSoundingInterval");
  expect_bytes(got, sounding + 3, 4, "global sounding interval");
  expect_result(BUFFER("ExtractScanListSelection")(got), 0, "ExtractScanListSelection without call settings");
}

/* ---- dimension queries ------------------------------------------------------------ */

/* Each query returns its documented value (tests/documented_layout); one not yet exported is passed
 * over while the export list is incomplete, as a case is. */
static void expect_dimensions(const DocDimension *dimensions, size_t count) {
  size_t i;
  for (i = 0; i < count; ++i) {
    if (!export_listed(dimensions[i].name)) {
      expect(EXPORT_NAME_COUNT < COMPLETE_EXPORT_COUNT, "needs %s, which the complete export list lacks",
             dimensions[i].name);
      continue;
    }
    expect_result(NO_ARG(dimensions[i].name)(), dimensions[i].value, dimensions[i].name);
  }
}

static void e2_dimension_queries(void) { expect_dimensions(kDocE2Dimensions, kDocE2DimensionCount); }

static void ale_dimension_queries(void) { expect_dimensions(kDocAleDimensions, kDocAleDimensionCount); }

/* ---- the cases -------------------------------------------------------------------- */

typedef struct {
  const char *title;
  void (*body)(void);
  const char *const *needs; /* ends with NULL */
} Case;

#define NEEDS(...) ((const char *const[]){__VA_ARGS__, NULL})
#define E2_WHOLE "_GetE2MemoryMap", "_SetE2MemoryMap"
#define ALE_MAP "_ClearALEMemoryMap", "_SetALEMemoryMap", "_GetALEMemoryMap", "ALEMM_rawdatasize_get"

/* The load-time cases come first: they need the state that no call has touched yet. */
static const Case kCases[] = {
    {"E2 image is zero at load", fresh_e2_image, NEEDS("_GetE2MemoryMap")},
    {"ALE map accepts nothing before its first clear", fresh_ale_map,
     NEEDS("ALEMM_rawdatasize_get", "AppendScanListElement", "ExtractScanRate")},
    {"whole image round trip and record sizes", whole_image_round_trip,
     NEEDS(E2_WHOLE, "SizeofEntireE2", "SizeofTxcvrPins", "SizeofTxcvrStatus", "SizeofTxcvrSettings", "SizeofChannel",
           "SizeofSelcallHistory")},
    {"channel edit road", channel_edit_road, NEEDS(E2_WHOLE, "_ReadChannel", "_SetChannelElement", "_WriteChannel")},
    {"channel elements", channel_elements,
     NEEDS(E2_WHOLE, "_ReadChannel", "_WriteChannel", "_GetChannelElement", "_SetChannelElement")},
    {"channel labels", channel_labels,
     NEEDS(E2_WHOLE, "_ReadChannelLabel", "_WriteChannelLabel", "_GetChannelLabel", "_SetChannelLabel")},
    {"transceiver pins", transceiver_pins,
     NEEDS(E2_WHOLE, "_ReadTxcvrPins", "_WriteTxcvrPins", "_GetTxcvrPinsElement", "_SetTxcvrPinsElement")},
    {"transceiver status", transceiver_status,
     NEEDS(E2_WHOLE, "_ReadTxcvrStatus", "_WriteTxcvrStatus", "_GetTxcvrStatusElement", "_SetTxcvrStatusElement")},
    {"transceiver settings", transceiver_settings,
     NEEDS(E2_WHOLE, "_ReadTxcvrSettings", "_WriteTxcvrSettings", "_GetTxcvrSettingsElement",
           "_SetTxcvrSettingsElement")},
    {"menu locks", menu_locks,
     NEEDS(E2_WHOLE, "_ReadTxcvrSettings", "_WriteTxcvrSettings", "_GetTxcvrSettingsMenuLockElement",
           "_SetTxcvrSettingsMenuLockElement")},
    {"selcall history", selcall_history,
     NEEDS(E2_WHOLE, "_ReadSelcallHistoryInBox", "_WriteSelcallHistoryOutBox", "_GetSelcallHistoryElement",
           "_SetSelcallHistoryElement")},
    {"ID book and phone book", address_books,
     NEEDS(E2_WHOLE, "_ReadIDBookEntry", "_WriteIDBookEntry", "_SetIDBookEntryElement", "_ReadPhoneBookEntry",
           "_WritePhoneBookEntry", "_GetPhoneBookEntryElement", "_SetPhoneBookEntryElement")},
    {"scan tables and exclusion zones", scan_tables_and_exclusion_zones,
     NEEDS(E2_WHOLE, "_ReadScanTable", "_WriteScanTable", "_GetScanTableElement", "_SetScanTableElement",
           "_GetExclusionZoneElement", "_SetExclusionZoneElement")},
    {"ALE scan list element road", ale_scan_list_road,
     NEEDS(ALE_MAP, "AppendScanListElement", "ExtractScanListElement")},
    {"ALE tables and messages", ale_tables_and_messages,
     NEEDS(ALE_MAP, "AppendAddressTableElement", "ExtractAddressTableElement", "ExtractNetworkTableElement",
           "AppendTxOrderwireMessageElement", "ExtractTxOrderwireMessageElement")},
    {"ALE settings groups", ale_settings_groups,
     NEEDS(ALE_MAP, "AppendSystemSettings", "AppendCallSettings", "AppendSoundingSettings", "ExtractLQADecayInterval",
           "ExtractActivityTimeout", "ExtractGlobalSoundingInterval", "ExtractScanListSelection")},
    {"E2 dimension queries", e2_dimension_queries, NEEDS("_SizeOfLong", "ConstCHANNEL_NUMBER")},
    {"ALE dimension queries", ale_dimension_queries, NEEDS("ConstALE_MEMORY_ALLOCATED")},
    {"unload and load again", unload_and_reload, NEEDS(E2_WHOLE, "SizeofEntireE2")},
};

/* Runs a case when every name it needs is exported; skips it while its family is missing
 * from an incomplete export list. */
static void run_case(const Case *c) {
  size_t i;
  caseTitle = c->title;
  caseFailed = 0;
  for (i = 0; c->needs[i] != NULL; ++i) {
    if (!export_listed(c->needs[i])) {
      if (EXPORT_NAME_COUNT >= COMPLETE_EXPORT_COUNT) {
        expect(0, "needs %s, which the complete export list lacks", c->needs[i]);
        ++failedCases;
      } else {
        printf("skip %s (%s is not exported yet)\n", c->title, c->needs[i]);
        ++skippedCases;
      }
      return;
    }
    if (library == NULL || GetProcAddress(library, c->needs[i]) == NULL) {
      expect(0, "%s does not resolve", c->needs[i]);
      ++failedCases;
      return;
    }
  }
  c->body();
  if (caseFailed) {
    ++failedCases;
  } else {
    printf("ok   %s\n", c->title);
    ++passedCases;
  }
}

/* Every name of the export list resolves with GetProcAddress; lists those that do not. */
static void resolve_every_export(void) {
  size_t i;
  caseTitle = "GetProcAddress finds every exported name";
  caseFailed = 0;
  for (i = 0; i < EXPORT_NAME_COUNT; ++i) {
    expect(GetProcAddress(library, kExportNames[i]) != NULL, "missing: %s", kExportNames[i]);
  }
  if (caseFailed) {
    ++failedCases;
  } else {
    printf("ok   %s (%d names)\n", caseTitle, EXPORT_NAME_COUNT);
    ++passedCases;
  }
}

int main(int argc, char **argv) {
  size_t i;
  if (argc > 2) {
    fprintf(stderr, "usage: host_test [DLL]\n");
    return 2;
  }
  if (argc == 2) {
    libraryName = argv[1];
  }
  library = LoadLibraryA(libraryName);
  if (library == NULL) {
    printf("FAIL LoadLibrary of %s (error %lu)\n", libraryName, (unsigned long)GetLastError());
    printf("0 passed, 1 failed\n");
    return 1;
  }
  printf("ok   LoadLibrary of %s\n", libraryName);
  ++passedCases;
  resolve_every_export();
  for (i = 0; i < sizeof kCases / sizeof kCases[0]; ++i) {
    run_case(&kCases[i]);
  }
  if (library != NULL) {
    FreeLibrary(library);
  }
  printf("%d passed, %d failed, %d skipped\n", passedCases, failedCases, skippedCases);
  return failedCases == 0 ? 0 : 1;
}
