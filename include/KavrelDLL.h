/*
 * KavrelDLL: the public interface of the HF transceiver memory image library.
 *
 * The library holds two images in static storage: the E2 memory map (a 32,768-byte copy of
 * the radio's non-volatile memory, divided into fixed regions of records) and the ALE memory
 * map (a 32,768-byte buffer of hexadecimal-text ALE records). A host loads an image, edits
 * records and named fields through the functions below, and takes the image back.
 *
 * Calling order for a record family: load the image (_SetE2MemoryMap), read one slot into
 * the family's working record (_ReadChannel), get and set elements of the working record by
 * name (_GetChannelElement, _SetChannelElement), write the working record back to a slot
 * (_WriteChannel), and take the image back (_GetE2MemoryMap).
 *
 * Conventions:
 *  - Slot, element and whole-image operations return 1 for success and 0 for failure (an
 *    index out of range, negative included, or an unknown element name). A failure writes
 *    nothing, neither into the library's state nor into the caller's buffer.
 *  - A numeric element passes as an ElementValue: 4 bytes, little-endian, whatever the
 *    host's byte order and the buffer's alignment. A set keeps the low bits of the value,
 *    as many as the field is wide; no range is tested.
 *  - A text element of width N passes as exactly N bytes: the text up to its first zero
 *    byte, then zero bytes up to N. A text of N bytes has no terminating zero.
 *  - Element names are compared exactly and case-sensitively.
 *  - Pointers are not tested: buffers must be as large as stated for each function.
 *  - All state is process-wide; call the library from one thread at a time.
 */
#ifndef KAVRELDLL_H
#define KAVRELDLL_H

#include <stdint.h>

#if defined(_WIN32)
#define KAVREL_API
#elif defined(KAVREL_BUILDING_LIBRARY) && (defined(__GNUC__) || defined(__clang__))
#define KAVREL_API __attribute__((visibility("default")))
#else
#define KAVREL_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ---- E2 memory map: whole image and size ------------------------------------------ */

/* Copies the whole 32,768-byte image into buffer (32,768 writable bytes). Returns 1. */
KAVREL_API int32_t _GetE2MemoryMap(void *buffer);
/* Replaces the whole image with the 32,768 bytes at buffer. Working records keep their
 * contents. Returns 1. */
KAVREL_API int32_t _SetE2MemoryMap(const void *buffer);
/* Returns 32768, the size of the E2 memory map in bytes. */
KAVREL_API int32_t SizeofEntireE2(void);

/* ---- Transceiver records: slot transfer ------------------------------------------- */

/* Copies the 56 bytes of the pins record at image offset 4 into its working record. Returns 1. */
KAVREL_API int32_t _ReadTxcvrPins(void);
/* Copies the 56-byte pins working record to image offset 4. Returns 1. */
KAVREL_API int32_t _WriteTxcvrPins(void);
/* Copies the 120 bytes of the status record at image offset 100 into its working record.
 * Returns 1. */
KAVREL_API int32_t _ReadTxcvrStatus(void);
/* Copies the 120-byte status working record to image offset 100. Returns 1. */
KAVREL_API int32_t _WriteTxcvrStatus(void);
/* Copies the 284 bytes of the settings record at image offset 400, menu lock map included,
 * into its working record. Returns 1. */
KAVREL_API int32_t _ReadTxcvrSettings(void);
/* Copies the 284-byte settings working record, menu lock map included, to image offset 400.
 * Returns 1. */
KAVREL_API int32_t _WriteTxcvrSettings(void);

/* ---- Channels and channel labels ------------------------------------------------- */

/* Copies channel slot index (0 to 511) into the channel working record (16 bytes).
 * Returns 1, or 0 for an index out of range. */
KAVREL_API int32_t _ReadChannel(int32_t index);
/* Copies the channel working record into channel slot index (0 to 511). Returns 1, or 0. */
KAVREL_API int32_t _WriteChannel(int32_t index);
/* Gets or sets one of the 13 channel elements ("ChannelNumber", "RXFrequency",
 * "TXFrequency", "Mode", "SelcallType", "PowerSelect", "AntennaSelect", "EmergencyChannel",
 * "ModeOverride", "ChannelValid", "DuplexChannel", "PreprogrammedChannel", "ChannelLabel")
 * through a 4-byte ElementValue. "ChannelLabel" is signed (8 bits, sign-extended on get).
 * Returns 1, or 0 for an unknown name. */
KAVREL_API int32_t _GetChannelElement(const char *name, void *value);
KAVREL_API int32_t _SetChannelElement(const char *name, const void *value);
/* Copies channel label slot index (0 to 127) into the label working record, or back.
 * Returns 1, or 0 for an index out of range. */
KAVREL_API int32_t _ReadChannelLabel(int32_t index);
KAVREL_API int32_t _WriteChannelLabel(int32_t index);
/* Gets the label into exactly 20 bytes of text, or sets it from a text of up to 20 bytes
 * (read up to its first zero byte, never beyond 20 bytes). Returns 1. */
KAVREL_API int32_t _GetChannelLabel(void *text);
KAVREL_API int32_t _SetChannelLabel(const void *text);

/* ---- Transceiver records: elements and menu locks -------------------------------- */

/* Gets one of the 12 elements of the pins working record into value: a 4-byte ElementValue
 * for a number, exactly 9 bytes for "MMSIID", exactly 8 for "OEMPrivacyKey". Returns 1, or 0
 * for an unknown name (nothing written). */
KAVREL_API int32_t _GetTxcvrPinsElement(const char *name, void *value);
/* Sets a pins element from value: 4 bytes for a number, a text read up to its first zero or
 * its width (9 bytes for "MMSIID", 8 for "OEMPrivacyKey"). Returns 1, or 0 for an unknown name. */
KAVREL_API int32_t _SetTxcvrPinsElement(const char *name, const void *value);
/* Gets one of the 15 elements of the status working record into value: a 4-byte ElementValue
 * for a number ("FrequencyCorrection" signed), exactly 10 bytes for "Volume", 20 for
 * "LastTelcall", 32 for "LastPagecall". Returns 1, or 0 for an unknown name. */
KAVREL_API int32_t _GetTxcvrStatusElement(const char *name, void *value);
/* Sets a status element from value: 4 bytes for a number, a text read up to its first zero or
 * its width (10, 20 or 32 bytes as for the get). Returns 1, or 0 for an unknown name. */
KAVREL_API int32_t _SetTxcvrStatusElement(const char *name, const void *value);
/* Gets one of the 75 elements of the settings working record (not the menu locks) into value:
 * a 4-byte ElementValue for a number, exactly 21 bytes for each of "ScanTable1Label" to
 * "ScanTable8Label". Returns 1, or 0 for an unknown name. */
KAVREL_API int32_t _GetTxcvrSettingsElement(const char *name, void *value);
/* Sets a settings element from value: 4 bytes for a number, a label read up to its first zero
 * or 21 bytes. Never writes the menu lock map. Returns 1, or 0 for an unknown name. */
KAVREL_API int32_t _SetTxcvrSettingsElement(const char *name, const void *value);
/* Gets one of the 67 menu locks of the settings working record ("ProgramMenu.RxFrequency",
 * ...) into exactly 1 byte, lock[0]; later bytes are untouched. Returns 1, or 0. */
KAVREL_API int32_t _GetTxcvrSettingsMenuLockElement(const char *name, void *lock);
/* Sets a menu lock from exactly 1 byte, lock[0], stored unchanged. Returns 1, or 0 for an
 * unknown name. */
KAVREL_API int32_t _SetTxcvrSettingsMenuLockElement(const char *name, const void *lock);

/* ---- Record sizes ------------------------------------------------------------------ */

/* The sizes in bytes of the working records, which are also their slot sizes in the
 * image: 56, 120, 284, 16 and 84. */
KAVREL_API int32_t SizeofTxcvrPins(void);
KAVREL_API int32_t SizeofTxcvrStatus(void);
KAVREL_API int32_t SizeofTxcvrSettings(void);
KAVREL_API int32_t SizeofChannel(void);
KAVREL_API int32_t SizeofSelcallHistory(void);

#ifdef __cplusplus
}
#endif

#endif /* KAVRELDLL_H */
