/*
 * The documented layout of the radio's memory, typed in from the layout tables of the image
 * format and the ALE record format and never taken from the library: the E2 regions with
 * their offsets, slot sizes and slot counts; every record family's elements (name, byte,
 * first bit, width, signedness, text width); the menu locks with their record offsets; the
 * ALE table and message items and the rows of the three settings groups; the values of the
 * dimension queries.
 *
 * Every test that needs an expected place or size reads it here, the C++ suites and the
 * Windows host test in plain C alike (and the Python tests, through
 * print_documented_layout.c). The library's own tables are compared with this description by
 * tables_agree_test.cpp beside it; the tests never compute expectations from those tables.
 *
 * Plain C99, usable from C++.
 */
#ifndef KAVREL_DOCUMENTED_LAYOUT_H
#define KAVREL_DOCUMENTED_LAYOUT_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define DOC_E2_IMAGE_BYTES 32768u
#define DOC_ALE_MAP_BYTES 32768u

/* ---- E2 memory map ------------------------------------------------------------------- */

typedef struct {
  const char *name;
  uint32_t offset;   /* image byte of slot 0 */
  uint32_t slotSize; /* bytes of one slot */
  uint32_t slots;
} DocRegion;

/* The twelve regions in image order. */
extern const DocRegion kDocRegions[];
extern const size_t kDocRegionCount;

typedef enum {
  DOC_UNSIGNED, /* bit-field of a 32-bit little-endian word, delivered zero-extended */
  DOC_SIGNED,   /* the same, delivered sign-extended */
  DOC_TEXT,     /* fixed text field of `width` bytes */
  DOC_LOCK      /* one byte passed unchanged (menu locks) */
} DocKind;

typedef struct {
  /* The element name; NULL for the elements that are reached by number (scan table
   * entries, exclusion zone elements) or as the whole record (the channel label). */
  const char *name;
  DocKind kind;
  uint32_t offset;   /* record byte of the word, of the text or of the lock byte */
  uint32_t firstBit; /* bit-fields: lowest bit within the word; otherwise 0 */
  uint32_t width;    /* bit-fields: bits; texts: bytes; locks: 1 */
} DocElement;

typedef struct {
  const char *key; /* pins, status, settings, menulocks, channels, labels, selcallin,
                      selcallout, idbook, phonebook, scantables, exclusionzones */
  /* The region of slots 0 on, and for the ID book the region of its second area, which
   * holds the slots from secondFrom on; NULL and 0 for every other family. */
  const DocRegion *area;
  const DocRegion *secondArea;
  uint32_t secondFrom;
  /* Offsets are record bytes of the family's slot; the menu locks' are bytes of the
   * settings record, whose region they share. */
  const DocElement *elements;
  size_t elementCount;
} DocFamily;

/* The twelve families. */
extern const DocFamily kDocFamilies[];
extern const size_t kDocFamilyCount;

/* Record offsets of the menu lock map that no lock name reaches. */
extern const uint32_t kDocUnreachedLockBytes[];
extern const size_t kDocUnreachedLockByteCount;

/* The family with that key, or the region with that name; NULL when there is none. */
const DocFamily *DocFamilyByKey(const char *key);
const DocRegion *DocRegionByName(const char *name);
/* The element of the family with that name; NULL when the family has none. */
const DocElement *DocElementByName(const DocFamily *family, const char *name);
/* Slots of the family over all its areas. */
uint32_t DocSlotCount(const DocFamily *family);
/* Image byte where slot `slot` of the family begins (slot below DocSlotCount). */
uint32_t DocSlotStart(const DocFamily *family, uint32_t slot);
/* Bytes that a get writes and a set reads for the element. */
uint32_t DocBufferBytes(const DocElement *element);

/* ---- ALE memory map ------------------------------------------------------------------ */

#define DOC_ALE_FORMAT_CODE 2u
#define DOC_ALE_SETTINGS_CLASS_CODE 5u

/* A table element or a transmit orderwire message: data byte 0 is its index. */
typedef struct {
  const char *name; /* as in its Append and Extract exports */
  uint16_t group;
  uint16_t item;
  uint8_t classCode;
  /* Bytes of one element. For the message, the extraction's buffer: an append writes
   * data byte 1 + 2 bytes and an extraction accepts any length. */
  uint32_t dataLength;
  int isMessage;
} DocAleItem;

extern const DocAleItem kDocAleItems[];
extern const size_t kDocAleItemCount;

/* One setting: a row of its group's block. */
typedef struct {
  const char *name; /* as in its Extract export */
  uint16_t item;
  uint32_t length;
} DocSettingRow;

typedef struct {
  const char *name; /* as in its Append export */
  uint16_t group;
  const DocSettingRow *rows; /* in block order */
  size_t rowCount;
  uint32_t blockBytes;
} DocSettingsGroup;

extern const DocSettingsGroup kDocSettingsGroups[];
extern const size_t kDocSettingsGroupCount;

/* ---- dimension queries ---------------------------------------------------------------- */

/* What each query without arguments returns: the E2 map's counts and sizes (with the value
 * width, _SizeOfLong), and the ALE map's capacity, list sizes and data lengths. */
typedef struct {
  const char *name; /* the export */
  int32_t value;
} DocDimension;

extern const DocDimension kDocE2Dimensions[];
extern const size_t kDocE2DimensionCount;
extern const DocDimension kDocAleDimensions[];
extern const size_t kDocAleDimensionCount;

#ifdef __cplusplus
}
#endif

#endif /* KAVREL_DOCUMENTED_LAYOUT_H */
