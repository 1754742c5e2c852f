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

/* ---- ALE memory map transfer ------------------------------------------------------ */

/* The ALE memory map is a buffer of up to 32,768 bytes of ALE records, appended one after
 * another from offset 0. Until the first _ClearALEMemoryMap or _SetALEMemoryMap it takes no
 * bytes: appends store nothing and extractions find nothing. Extractions search circularly
 * from where the previous search stopped; a clear or a load starts over at offset 0. */

/* Empties the map: size in use 0, next search from offset 0. */
KAVREL_API void _ClearALEMemoryMap(void);
/* Empties the map, then keeps the first count bytes of data (at most 32,768; reads at most
 * that many of the count bytes at data). The bytes are not checked. */
KAVREL_API void _SetALEMemoryMap(const void *data, uint32_t count);
/* Copies the bytes in use into buffer (ALEMM_rawdatasize_get() writable bytes; 32,768
 * always suffice) and returns their count. */
KAVREL_API int32_t _GetALEMemoryMap(void *buffer);
/* Returns the number of bytes in use, 0 to 32,768; 32,768 means the map is full and later
 * appends are dropped. */
KAVREL_API int32_t ALEMM_rawdatasize_get(void);

/* ---- ALE table and message items --------------------------------------------------- */

/* Each element is one record; its data byte 0 is its index (0 to 255). Appends return the
 * data length (47, 33, 22, 29; for a message data byte 1 + 2), also when the map is full
 * and the record was cut off or dropped. Appending an index twice keeps both records. */

/* Read exactly 47, 33, 22 and 29 bytes of data. */
KAVREL_API int32_t AppendAddressTableElement(const void *data);
KAVREL_API int32_t AppendNetworkTableElement(const void *data);
KAVREL_API int32_t AppendPresetEntryElement(const void *data);
KAVREL_API int32_t AppendScanListElement(const void *data);
/* Data byte 0 is the index, byte 1 the message length n, then n message bytes: reads
 * exactly n + 2 bytes (2 to 257) and returns n + 2. */
KAVREL_API int32_t AppendTxOrderwireMessageElement(const void *data);

/* Find the element whose index is the low 8 bits of index, searching on from where the
 * previous search stopped. Return 1 and write exactly 47, 33, 22 or 29 bytes into buffer,
 * index byte first. Return 0 when no such element is found, buffer untouched; and return 0
 * when the first element found with that index has another data length, the buffer then
 * holding the bytes decoded from it (never more than 47, 33, 22 or 29). */
KAVREL_API int32_t ExtractAddressTableElement(int32_t index, void *buffer);
KAVREL_API int32_t ExtractNetworkTableElement(int32_t index, void *buffer);
KAVREL_API int32_t ExtractPresetEntryElement(int32_t index, void *buffer);
KAVREL_API int32_t ExtractScanListElement(int32_t index, void *buffer);
/* As above for a message of any length: returns 1 and writes its data into buffer, at
 * most 92 bytes (a longer message is cut at 92); 0 and buffer untouched when not found. */
KAVREL_API int32_t ExtractTxOrderwireMessageElement(int32_t index, void *buffer);

/* ---- ALE settings groups ----------------------------------------------------------- */

/* Append one group as one record per setting, from its settings back to back: system
 * settings 19 bytes (18 records), call settings 1 byte (1 record), sounding settings 11
 * bytes (5 records). Read exactly that many bytes of data. Multi-byte values are stored in
 * the order the host passes them. */
KAVREL_API void AppendSystemSettings(const void *data);
KAVREL_API void AppendCallSettings(const void *data);
KAVREL_API void AppendSoundingSettings(const void *data);

/* Each finds its setting, searching on from where the previous search stopped, and
 * returns 1 with the setting's bytes in buffer, or 0 (buffer untouched when not found;
 * when the first record found has another length, buffer holds what was decoded from it,
 * never more than the setting's length). Buffer sizes: 1 byte unless noted. */
/* System settings. */
KAVREL_API int32_t ExtractScanRate(void *buffer);
KAVREL_API int32_t ExtractActivityTimeout(void *buffer); /* 2 bytes */
KAVREL_API int32_t ExtractRetriesPerScanField(void *buffer);
KAVREL_API int32_t ExtractCallRetryLimit(void *buffer);
KAVREL_API int32_t ExtractTxEnable(void *buffer);
KAVREL_API int32_t ExtractListenBeforeTransmitTime(void *buffer);
KAVREL_API int32_t ExtractAcceptAnycall(void *buffer);
KAVREL_API int32_t ExtractAcceptAllcall(void *buffer);
KAVREL_API int32_t ExtractAcceptWildcardcall(void *buffer);
KAVREL_API int32_t ExtractAdditionalScanningCallLength(void *buffer);
KAVREL_API int32_t ExtractLQAExchange(void *buffer);
KAVREL_API int32_t ExtractLQAExchangeMode(void *buffer);
KAVREL_API int32_t ExtractLQADecayInterval(void *buffer);
KAVREL_API int32_t ExtractLQAAveragingAlgorithm(void *buffer);
KAVREL_API int32_t ExtractBERThreshold(void *buffer);
KAVREL_API int32_t ExtractSinadThreshold(void *buffer);
KAVREL_API int32_t ExtractSinadBERThresholdSelection(void *buffer);
KAVREL_API int32_t ExtractAutomaticResponseMode(void *buffer);
/* Call settings. */
KAVREL_API int32_t ExtractScanListSelection(void *buffer);
/* Sounding settings. */
KAVREL_API int32_t ExtractSoundingMode(void *buffer);
KAVREL_API int32_t ExtractTxSoundLength(void *buffer);
KAVREL_API int32_t ExtractGlobalSoundingAddress(void *buffer);
KAVREL_API int32_t ExtractGlobalSoundingInterval(void *buffer); /* 4 bytes */
KAVREL_API int32_t ExtractGlobalNextSound(void *buffer);        /* 4 bytes */

/* ---- Record sizes ------------------------------------------------------------------ */

/* The sizes in bytes of the working records, which are also their slot sizes in the
 * image: 56, 120, 284, 16 and 84. */
KAVREL_API int32_t SizeofTxcvrPins(void);
KAVREL_API int32_t SizeofTxcvrStatus(void);
KAVREL_API int32_t SizeofTxcvrSettings(void);
KAVREL_API int32_t SizeofChannel(void);
KAVREL_API int32_t SizeofSelcallHistory(void);

/* ---- Dimension queries: ALE -------------------------------------------------------- */

/* The capacity of the ALE memory map in bytes: 32768. */
KAVREL_API int32_t ConstALE_MEMORY_ALLOCATED(void);
/* Entry counts by which a host sizes its ALE lists: 100, 20, 100, 100, 18 and 2. The
 * library tests no index against them. */
KAVREL_API int32_t ConstALELIST_STANDARD(void);
KAVREL_API int32_t ConstNETWORKLIST_NUMBER(void);
KAVREL_API int32_t ConstPRESET_NUMBER(void);
KAVREL_API int32_t ConstPRESETMAP_NUMBER(void);
KAVREL_API int32_t ConstMESSAGE_PRESET_NUMBER(void);
KAVREL_API int32_t ConstMESSAGE_SLOT_PRESETS(void);
/* Data bytes of one item, the buffer sizes of its append and extraction: address table
 * 47, network table 33, preset entry 22, scan list 29, message buffer 92. */
KAVREL_API int32_t ConstADDRESSTABLE_DATALENGTH(void);
KAVREL_API int32_t ConstNETWORKTABLE_DATALENGTH(void);
KAVREL_API int32_t ConstPRESETENTRY_DATALENGTH(void);
KAVREL_API int32_t ConstSCANLISTENTRY_DATALENGTH(void);
KAVREL_API int32_t ConstTXORDERWIREMESSAGE_DATALENGTH(void);
/* Data bytes of one setting: 1, except the activity timeout (2), the global sounding
 * interval (4) and the global next sound (4). */
KAVREL_API int32_t ConstSCANRATE_DATALENGTH(void);
KAVREL_API int32_t ConstACTIVITYTIMEOUT_DATALENGTH(void);
KAVREL_API int32_t ConstRETRIESPERSCANFIELD_DATALENGTH(void);
KAVREL_API int32_t ConstCALLRETRYLIMIT_DATALENGTH(void);
KAVREL_API int32_t ConstTXENABLE_DATALENGTH(void);
KAVREL_API int32_t ConstLISTENBEFORETRANSMITTIME_DATALENGTH(void);
KAVREL_API int32_t ConstACCEPTANYCALL_DATALENGTH(void);
KAVREL_API int32_t ConstACCEPTALLCALL_DATALENGTH(void);
KAVREL_API int32_t ConstACCEPTWILDCARDCALL_DATALENGTH(void);
KAVREL_API int32_t ConstADDITIONALSCANNINGCALLLENGTH_DATALENGTH(void);
KAVREL_API int32_t ConstLQAEXCHANGE_DATALENGTH(void);
KAVREL_API int32_t ConstLQAEXCHANGEMODE_DATALENGTH(void);
KAVREL_API int32_t ConstLQADECAYINTERVAL_DATALENGTH(void);
KAVREL_API int32_t ConstLQAAVERAGINGALGORITHM_DATALENGTH(void);
KAVREL_API int32_t ConstBERTHRESHOLD_DATALENGTH(void);
KAVREL_API int32_t ConstSINADTHRESHOLD_DATALENGTH(void);
KAVREL_API int32_t ConstSINADBERTHRESHOLDSELECTION_DATALENGTH(void);
KAVREL_API int32_t ConstAUTOMATICRESPONSEMODE_DATALENGTH(void);
KAVREL_API int32_t ConstSCANLISTSELECTION_DATALENGTH(void);
KAVREL_API int32_t ConstSOUNDINGMODE_DATALENGTH(void);
KAVREL_API int32_t ConstTXSOUNDLENGTH_DATALENGTH(void);
KAVREL_API int32_t ConstGLOBALSOUNDINGADDRESS_DATALENGTH(void);
KAVREL_API int32_t ConstGLOBALSOUNDINGINTERVAL_DATALENGTH(void);
KAVREL_API int32_t ConstGLOBALNEXTSOUND_DATALENGTH(void);

#ifdef __cplusplus
}
#endif

#endif /* KAVRELDLL_H */
