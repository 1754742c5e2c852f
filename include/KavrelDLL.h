/*
 * KavrelDLL: the public interface of the HF transceiver memory image library.
 *
 * The library holds two images in static storage: the E2 memory map (a 32,768-byte copy of
 * the radio's non-volatile memory, divided into fixed regions of records) and the ALE memory
 * map (a 32,768-byte buffer of hexadecimal-text ALE records). A host loads an image, edits
 * records and named fields through the functions below, and takes the image back.
 *
 * Calling order:
 *  - A record family of the E2 memory map: load the image (_SetE2MemoryMap); read one slot
 *    into the family's working record (_ReadChannel(7); the pins, status and settings
 *    records take no index); get and set elements of the working record by name
 *    (_GetChannelElement, _SetChannelElement), which never touch the image; write the
 *    working record back to a slot, normally the same one (_WriteChannel(7)); take the
 *    image back (_GetE2MemoryMap). Scan tables do the same with entry numbers in place of
 *    names. Element calls act on whatever the working record holds: zeros after load, else
 *    the last slot read, as changed since; loading an image refreshes no working record.
 *  - Menu locks live in the settings working record: _ReadTxcvrSettings, lock gets and
 *    sets, _WriteTxcvrSettings.
 *  - Exclusion zones are read and changed in the image itself, with no read or write step.
 *  - ALE memory map, to build one: _ClearALEMemoryMap, appends, ALEMM_rawdatasize_get for
 *    the bytes in use, _GetALEMemoryMap. To read one: _SetALEMemoryMap, then extractions.
 *
 * Conventions:
 *  - The slot, element and whole-image operations of the E2 memory map return 1 for
 *    success and 0 for failure (an index out of range, negative included, or an unknown
 *    element name). A failure writes nothing, neither into the library's state nor into
 *    the caller's buffer. Dimension queries return their value. ALE operations return what
 *    their comments state.
 *  - A numeric element passes as an ElementValue: 4 bytes, little-endian, whatever the
 *    host's byte order and the buffer's alignment. A set keeps the low bits of the value,
 *    as many as the field is wide; no range is tested.
 *  - A text element of width N passes as exactly N bytes: a get writes the text up to its
 *    first zero byte, then zero bytes up to N; a set reads up to and including the first
 *    zero byte, never more than N bytes. A text of N bytes has no terminating zero.
 *  - A text is bytes, one byte a character; the library stores and returns them as they
 *    are and knows no character set. The radio shows byte n as the character U+00nn
 *    (ISO 8859-1), and so do kavrel's documents, the Python package and the browser
 *    editor, which take only the characters U+0001 to U+00FF. A host converts its strings
 *    the same way, refusing a character above U+00FF rather than replacing it:
 *    .NET      a byte[] with (byte)c of each char c (check c <= '\u00FF'), and back with
 *              (char)b of each byte; not LPStr, which converts through the ANSI code page;
 *    Delphi    type Latin1String = type AnsiString(28591), passed as PAnsiChar(Latin1String(S));
 *    Python    text.encode("latin-1") and data.decode("latin-1").
 *    Element names are plain ASCII, so any of these, and LPStr, passes them unchanged.
 *  - Element names are compared exactly and case-sensitively. Every element name of every
 *    family, with its kind, width and place in the record, is listed in docs/elements.md
 *    of the source tree (and printed by `kavrel elements`).
 *  - Pointers are not tested: buffers must be as large as stated for each function.
 *  - All state is process-wide; call the library from one thread at a time.
 *
 * Buffer sizes that differ from what a dimension query reports:
 *  - ID book and phone book "Label": 23 bytes (ConstADDRESS_LABELSIZE reports 22).
 *  - Phone book "Number": 21 bytes (ConstPHONENUMBER_DIGITS reports 20).
 *  - Settings "ScanTable1Label" to "ScanTable8Label": 21 bytes (ConstSCANLABEL_LENGTH
 *    reports 20).
 *  - Status "LastPagecall": 32 bytes (ConstPAGECALLDIGITS reports 64, the width of the
 *    selcall history "Data").
 *  - AppendTxOrderwireMessageElement reads data byte 1 + 2 bytes (2 to 257), not
 *    ConstTXORDERWIREMESSAGE_DATALENGTH (92, the size of the extraction's buffer).
 *  - A menu lock is 1 byte, not an ElementValue.
 *
 * Calling convention: every function is cdecl (KAVREL_CALL below), the C default. It
 * matters on 32-bit Windows, where a host that declares a function stdcall (WINAPI, the
 * default of .NET's DllImport and of Visual Basic's Declare) corrupts its own stack on
 * every call with arguments. A host declares the functions like this:
 *
 *   C, C++           #include "KavrelDLL.h", or a pointer for GetProcAddress:
 *                    typedef int32_t (__cdecl *ReadChannelFn)(int32_t index);
 *   Delphi           const KavrelLibrary = 'KavrelDLL.dll';
 *                    function _SetE2MemoryMap(Image: Pointer): Integer; cdecl;
 *                      external KavrelLibrary;
 *                    function _GetE2MemoryMap(Image: Pointer): Integer; cdecl;
 *                      external KavrelLibrary;
 *                    function _ReadChannel(Index: Integer): Integer; cdecl;
 *                      external KavrelLibrary;
 *                    function _WriteChannel(Index: Integer): Integer; cdecl;
 *                      external KavrelLibrary;
 *                    function _GetChannelElement(Name: PAnsiChar; Value: Pointer): Integer;
 *                      cdecl; external KavrelLibrary;
 *                    function _SetChannelElement(Name: PAnsiChar; Value: Pointer): Integer;
 *                      cdecl; external KavrelLibrary;
 *   Visual Basic     <DllImport("KavrelDLL.dll", CallingConvention:=CallingConvention.Cdecl)>
 *   (.NET)           Shared Function _ReadChannel(index As Integer) As Integer
 *                    End Function
 *                    (not Declare, which is stdcall on 32-bit Windows)
 *   C# (.NET)        [DllImport("KavrelDLL", CallingConvention = CallingConvention.Cdecl)]
 *                    static extern int _GetChannelElement(
 *                      [MarshalAs(UnmanagedType.LPStr)] string name, byte[] value);
 *
 * The library's tests compile the Delphi lines above with Free Pascal in Delphi mode and
 * call the library through them, and check by reflection that every DllImport of the C#
 * example host (examples/dotnet) is cdecl. The Visual Basic lines are compiled nowhere:
 * Debian ships no Visual Basic .NET compiler.
 *
 * A buffer passes as a byte array (pinned for the call), an element name as a
 * zero-terminated 8-bit string, an int32_t as a 32-bit integer. Visual Basic 6 and 32-bit
 * VBA cannot call cdecl functions with Declare; 64-bit VBA can (Declare PtrSafe), since
 * 64-bit Windows has a single convention.
 */
#ifndef KAVRELDLL_H
#define KAVRELDLL_H

#include <stdint.h>

/* The version of the library this header belongs to, for a host that tests it when it
 * compiles. The build writes the numbers into the header it installs, from the project's
 * version; the major version is the ABI version (libKavrelDLL.so.1). The library exports
 * no function that reports its version. */
/* clang-format off */
#define KAVREL_VERSION_MAJOR @PROJECT_VERSION_MAJOR@
#define KAVREL_VERSION_MINOR @PROJECT_VERSION_MINOR@
#define KAVREL_VERSION_PATCH @PROJECT_VERSION_PATCH@
/* clang-format on */

/* KAVREL_CALL: the calling convention of every function, cdecl. On 32-bit Windows the
 * caller removes the arguments from the stack; on every other target there is only one
 * convention and the macro is empty. The library's definitions take the convention from
 * these declarations, so the two cannot differ.
 *
 * KAVREL_API: on Windows a host that links the import library (libKavrelDLL.dll.a or
 * KavrelDLL.lib) calls through __declspec(dllimport); the library's own build exports
 * exactly the names of its module-definition file and marks nothing. On ELF the library's
 * build makes the declared functions visible; its version script keeps everything else
 * local. */
#if defined(_WIN32)
#define KAVREL_CALL __cdecl
#if defined(KAVREL_BUILDING_LIBRARY)
#define KAVREL_API
#else
#define KAVREL_API __declspec(dllimport)
#endif
#elif defined(KAVREL_BUILDING_LIBRARY) && (defined(__GNUC__) || defined(__clang__))
#define KAVREL_CALL
#define KAVREL_API __attribute__((visibility("default")))
#else
#define KAVREL_CALL
#define KAVREL_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ---- E2 memory map: whole image and size ------------------------------------------ */

/* Copies the whole 32,768-byte image into buffer (32,768 writable bytes). Returns 1. */
KAVREL_API int32_t KAVREL_CALL _GetE2MemoryMap(void *buffer);
/* Replaces the whole image with the 32,768 bytes at buffer. Working records keep their
 * contents. Returns 1. */
KAVREL_API int32_t KAVREL_CALL _SetE2MemoryMap(const void *buffer);
/* Returns 32768, the size of the E2 memory map in bytes. */
KAVREL_API int32_t KAVREL_CALL SizeofEntireE2(void);

/* ---- Transceiver records: slot transfer ------------------------------------------- */

/* Copies the 56 bytes of the pins record at image offset 4 into its working record.
 * Returns 1. */
KAVREL_API int32_t KAVREL_CALL _ReadTxcvrPins(void);
/* Copies the 56-byte pins working record to image offset 4. Returns 1. */
KAVREL_API int32_t KAVREL_CALL _WriteTxcvrPins(void);
/* Copies the 120 bytes of the status record at image offset 100 into its working record.
 * Returns 1. */
KAVREL_API int32_t KAVREL_CALL _ReadTxcvrStatus(void);
/* Copies the 120-byte status working record to image offset 100. Returns 1. */
KAVREL_API int32_t KAVREL_CALL _WriteTxcvrStatus(void);
/* Copies the 284 bytes of the settings record at image offset 400, menu lock map included,
 * into its working record. Returns 1. */
KAVREL_API int32_t KAVREL_CALL _ReadTxcvrSettings(void);
/* Copies the 284-byte settings working record, menu lock map included, to image offset 400.
 * Returns 1. */
KAVREL_API int32_t KAVREL_CALL _WriteTxcvrSettings(void);

/* ---- Channels and channel labels ------------------------------------------------- */

/* Copies channel slot index (0 to 511) into the channel working record (16 bytes).
 * Returns 1, or 0 for an index out of range. */
KAVREL_API int32_t KAVREL_CALL _ReadChannel(int32_t index);
/* Copies the channel working record into channel slot index (0 to 511). Returns 1, or 0
 * for an index out of range. */
KAVREL_API int32_t KAVREL_CALL _WriteChannel(int32_t index);
/* Gets or sets one of the 13 channel elements ("ChannelNumber", "RXFrequency",
 * "TXFrequency", "Mode", "SelcallType", "PowerSelect", "AntennaSelect", "EmergencyChannel",
 * "ModeOverride", "ChannelValid", "DuplexChannel", "PreprogrammedChannel", "ChannelLabel")
 * through a 4-byte ElementValue. "ChannelLabel" is signed (8 bits, sign-extended on get).
 * "ChannelLabel" is not the label's text: it is the number of one of the 128 channel label
 * slots (0 to 127, read with _ReadChannelLabel and _GetChannelLabel). The library does not
 * follow it to the label region and does not test its range.
 * Returns 1, or 0 for an unknown name. */
KAVREL_API int32_t KAVREL_CALL _GetChannelElement(const char *name, void *value);
KAVREL_API int32_t KAVREL_CALL _SetChannelElement(const char *name, const void *value);
/* Copies channel label slot index (0 to 127) into the label working record, or back.
 * Returns 1, or 0 for an index out of range. */
KAVREL_API int32_t KAVREL_CALL _ReadChannelLabel(int32_t index);
KAVREL_API int32_t KAVREL_CALL _WriteChannelLabel(int32_t index);
/* Gets the label into exactly 20 bytes of text, or sets it from a text of up to 20 bytes
 * (read up to its first zero byte, never beyond 20 bytes). Returns 1. */
KAVREL_API int32_t KAVREL_CALL _GetChannelLabel(void *text);
KAVREL_API int32_t KAVREL_CALL _SetChannelLabel(const void *text);

/* ---- Indexed slot transfer: scan tables, selcall history, ID book, phone book ------- */

/* Copies scan table index (0 to 7, 120 bytes) into the scan table working record.
 * Returns 1, or 0 for an index out of range. */
KAVREL_API int32_t KAVREL_CALL _ReadScanTable(int32_t index);
/* Copies the scan table working record (120 bytes) into scan table index (0 to 7).
 * Returns 1, or 0 for an index out of range. */
KAVREL_API int32_t KAVREL_CALL _WriteScanTable(int32_t index);
/* Copies in-box entry index (0 to 29, 84 bytes) into the selcall history working record,
 * which the in box and the out box share. Returns 1, or 0 for an index out of range. */
KAVREL_API int32_t KAVREL_CALL _ReadSelcallHistoryInBox(int32_t index);
/* Copies the selcall history working record (84 bytes) into in-box entry index (0 to 29).
 * Returns 1, or 0 for an index out of range. */
KAVREL_API int32_t KAVREL_CALL _WriteSelcallHistoryInBox(int32_t index);
/* Copies out-box entry index (0 to 29, 84 bytes) into the shared selcall history working
 * record. Returns 1, or 0 for an index out of range. */
KAVREL_API int32_t KAVREL_CALL _ReadSelcallHistoryOutBox(int32_t index);
/* Copies the selcall history working record (84 bytes) into out-box entry index (0 to 29).
 * Returns 1, or 0 for an index out of range. */
KAVREL_API int32_t KAVREL_CALL _WriteSelcallHistoryOutBox(int32_t index);
/* Copies ID book entry index (0 to 99, 28 bytes; entries 50 to 99 lie in a second bank)
 * into the ID book working record. Returns 1, or 0 for an index out of range. */
KAVREL_API int32_t KAVREL_CALL _ReadIDBookEntry(int32_t index);
/* Copies the ID book working record (28 bytes) into entry index (0 to 99), in whichever
 * bank it lies. Returns 1, or 0 for an index out of range. */
KAVREL_API int32_t KAVREL_CALL _WriteIDBookEntry(int32_t index);
/* Copies phone book entry index (0 to 49, 44 bytes) into the phone book working record.
 * Returns 1, or 0 for an index out of range. */
KAVREL_API int32_t KAVREL_CALL _ReadPhoneBookEntry(int32_t index);
/* Copies the phone book working record (44 bytes) into entry index (0 to 49).
 * Returns 1, or 0 for an index out of range. */
KAVREL_API int32_t KAVREL_CALL _WritePhoneBookEntry(int32_t index);

/* ---- Transceiver records: elements and menu locks -------------------------------- */

/* Gets one of the 12 elements of the pins working record into value: a 4-byte ElementValue
 * for a number, exactly 9 bytes for "MMSIID", exactly 8 for "OEMPrivacyKey". Returns 1, or 0
 * for an unknown name (nothing written). */
KAVREL_API int32_t KAVREL_CALL _GetTxcvrPinsElement(const char *name, void *value);
/* Sets a pins element from value: 4 bytes for a number, a text read up to its first zero or
 * its width (9 bytes for "MMSIID", 8 for "OEMPrivacyKey"). Returns 1, or 0 for an unknown
 * name. */
KAVREL_API int32_t KAVREL_CALL _SetTxcvrPinsElement(const char *name, const void *value);
/* Gets one of the 15 elements of the status working record into value: a 4-byte ElementValue
 * for a number ("FrequencyCorrection" signed), exactly 10 bytes for "Volume", 20 for
 * "LastTelcall", 32 for "LastPagecall" (not the 64 of ConstPAGECALLDIGITS). Returns 1, or 0
 * for an unknown name. */
KAVREL_API int32_t KAVREL_CALL _GetTxcvrStatusElement(const char *name, void *value);
/* Sets a status element from value: 4 bytes for a number, a text read up to its first zero or
 * its width (10, 20 or 32 bytes as for the get). Returns 1, or 0 for an unknown name. */
KAVREL_API int32_t KAVREL_CALL _SetTxcvrStatusElement(const char *name, const void *value);
/* Gets one of the 75 elements of the settings working record (not the menu locks) into value:
 * a 4-byte ElementValue for a number, exactly 21 bytes for each of "ScanTable1Label" to
 * "ScanTable8Label" (one more than ConstSCANLABEL_LENGTH). Returns 1, or 0 for an unknown
 * name. */
KAVREL_API int32_t KAVREL_CALL _GetTxcvrSettingsElement(const char *name, void *value);
/* Sets a settings element from value: 4 bytes for a number, a label read up to its first zero
 * or 21 bytes. Never writes the menu lock map. Returns 1, or 0 for an unknown name. */
KAVREL_API int32_t KAVREL_CALL _SetTxcvrSettingsElement(const char *name, const void *value);
/* Gets one of the 67 menu locks of the settings working record ("ProgramMenu.RxFrequency",
 * ...) into exactly 1 byte, lock[0]; later bytes are untouched. Returns 1, or 0 for a name
 * that is not a menu lock (the settings element names included), nothing written. */
KAVREL_API int32_t KAVREL_CALL _GetTxcvrSettingsMenuLockElement(const char *name, void *lock);
/* Sets a menu lock from exactly 1 byte, lock[0], stored unchanged. Returns 1, or 0 for an
 * unknown name. */
KAVREL_API int32_t KAVREL_CALL _SetTxcvrSettingsMenuLockElement(const char *name, const void *lock);

/* ---- Named element access: selcall history, ID book, phone book --------------------- */

/* Gets one of the 11 selcall history elements into value: "Read" (2 bits, signed,
 * sign-extended), "Type", "Time.seconds", "Time.minutes", "Time.hours", "Time.day",
 * "Time.date", "Time.month", "ID" and "Channel" write a 4-byte ElementValue; "Data" writes
 * exactly 64 bytes of text. Returns 1, or 0 for an unknown name with nothing written. */
KAVREL_API int32_t KAVREL_CALL _GetSelcallHistoryElement(const char *name, void *value);
/* Sets one of the same 11 elements of the selcall history working record: reads a 4-byte
 * ElementValue, or for "Data" a text of up to 64 bytes (read up to its first zero byte,
 * never beyond 64). Returns 1, or 0 for an unknown name with nothing changed. */
KAVREL_API int32_t KAVREL_CALL _SetSelcallHistoryElement(const char *name, const void *value);
/* Gets an ID book element into value: "SelcallID" writes a 4-byte ElementValue, "Label"
 * exactly 23 bytes of text (one more than ConstADDRESS_LABELSIZE). Returns 1, or 0 for an
 * unknown name with nothing written. */
KAVREL_API int32_t KAVREL_CALL _GetIDBookEntryElement(const char *name, void *value);
/* Sets an ID book element: "SelcallID" reads a 4-byte ElementValue, "Label" a text of up
 * to 23 bytes (never beyond 23). Returns 1, or 0 for an unknown name with nothing changed. */
KAVREL_API int32_t KAVREL_CALL _SetIDBookEntryElement(const char *name, const void *value);
/* Gets a phone book element into value: "Label" writes exactly 23 bytes of text (one more
 * than ConstADDRESS_LABELSIZE), "Number" exactly 21 bytes (one more than
 * ConstPHONENUMBER_DIGITS). Returns 1, or 0 for an unknown name with nothing written. */
KAVREL_API int32_t KAVREL_CALL _GetPhoneBookEntryElement(const char *name, void *value);
/* Sets a phone book element from a text: "Label" of up to 23 bytes, "Number" of up to 21
 * (read up to the first zero byte, never beyond the width). Returns 1, or 0 for an unknown
 * name with nothing changed. */
KAVREL_API int32_t KAVREL_CALL _SetPhoneBookEntryElement(const char *name, const void *value);

/* ---- Scan table slot access ------------------------------------------------------- */

/* Gets entry slot (0 to 29) of the scan table working record into a 4-byte ElementValue.
 * Returns 1, or 0 for a slot out of range with nothing written. */
KAVREL_API int32_t KAVREL_CALL _GetScanTableElement(int32_t slot, void *value);
/* Sets entry slot (0 to 29) of the scan table working record from a 4-byte ElementValue;
 * the image changes at the next _WriteScanTable. Returns 1, or 0 for a slot out of range. */
KAVREL_API int32_t KAVREL_CALL _SetScanTableElement(int32_t slot, const void *value);

/* ---- Exclusion zone access -------------------------------------------------------- */

/* Copies the 4 bytes of element (0 or 1) of exclusion zone (0 to 31) out of the image
 * into value, unchanged. Returns 1, or 0 when either index is out of range. */
KAVREL_API int32_t KAVREL_CALL _GetExclusionZoneElement(int32_t zone, int32_t element, void *value);
/* Copies 4 bytes from value into element (0 or 1) of exclusion zone (0 to 31) in the
 * image at once; no write step follows. Returns 1, or 0 when either index is out of range. */
KAVREL_API int32_t KAVREL_CALL _SetExclusionZoneElement(int32_t zone, int32_t element, const void *value);

/* ---- ALE memory map transfer ------------------------------------------------------ */

/* The ALE memory map is a buffer of up to 32,768 bytes of ALE records, appended one after
 * another from offset 0. Until the first _ClearALEMemoryMap or _SetALEMemoryMap it takes no
 * bytes: appends store nothing and extractions find nothing. Extractions search circularly
 * from where the previous search stopped; a clear or a load starts over at offset 0. */

/* Empties the map: all 32,768 bytes zero, size in use 0, next search from offset 0; from
 * then on the map takes bytes. */
KAVREL_API void KAVREL_CALL _ClearALEMemoryMap(void);
/* Empties the map, then keeps the first count bytes of data (at most 32,768; reads at most
 * that many of the count bytes at data). The bytes are not checked. */
KAVREL_API void KAVREL_CALL _SetALEMemoryMap(const void *data, uint32_t count);
/* Copies the bytes in use into buffer (ALEMM_rawdatasize_get() writable bytes; 32,768
 * always suffice) and returns their count. */
KAVREL_API int32_t KAVREL_CALL _GetALEMemoryMap(void *buffer);
/* Returns the number of bytes in use, 0 to 32,768; 32,768 means the map is full and later
 * appends are dropped. */
KAVREL_API int32_t KAVREL_CALL ALEMM_rawdatasize_get(void);

/* ---- ALE table and message items --------------------------------------------------- */

/* Each element is one record; its data byte 0 is its index (0 to 255). Appends return the
 * data length (47, 33, 22, 29; for a message data byte 1 + 2), also when the map is full
 * and the record was cut off or dropped. Appending an index twice keeps both records. */

/* Each reads exactly its data length from data and returns it. */
KAVREL_API int32_t KAVREL_CALL AppendAddressTableElement(const void *data); /* 47 bytes */
KAVREL_API int32_t KAVREL_CALL AppendNetworkTableElement(const void *data); /* 33 bytes */
KAVREL_API int32_t KAVREL_CALL AppendPresetEntryElement(const void *data);  /* 22 bytes */
KAVREL_API int32_t KAVREL_CALL AppendScanListElement(const void *data);     /* 29 bytes */
/* Data byte 0 is the index, byte 1 the message length n, then n message bytes: reads
 * exactly n + 2 bytes (2 to 257) and returns n + 2. */
KAVREL_API int32_t KAVREL_CALL AppendTxOrderwireMessageElement(const void *data);

/* Find the element whose index is the low 8 bits of index, searching on from where the
 * previous search stopped. Return 1 and write exactly 47, 33, 22 or 29 bytes into buffer,
 * index byte first. Return 0 when no such element is found, buffer untouched; and return 0
 * when the first element found with that index has another data length, the buffer then
 * holding the bytes decoded from it (never more than 47, 33, 22 or 29). */
KAVREL_API int32_t KAVREL_CALL ExtractAddressTableElement(int32_t index, void *buffer); /* 47 bytes */
KAVREL_API int32_t KAVREL_CALL ExtractNetworkTableElement(int32_t index, void *buffer); /* 33 bytes */
KAVREL_API int32_t KAVREL_CALL ExtractPresetEntryElement(int32_t index, void *buffer);  /* 22 bytes */
KAVREL_API int32_t KAVREL_CALL ExtractScanListElement(int32_t index, void *buffer);     /* 29 bytes */
/* As above for a message of any length: returns 1 and writes its data, at most 92 bytes (a
 * longer message is cut at 92), into buffer, which must hold 92 bytes
 * (ConstTXORDERWIREMESSAGE_DATALENGTH); 0 and buffer untouched when not found. */
KAVREL_API int32_t KAVREL_CALL ExtractTxOrderwireMessageElement(int32_t index, void *buffer);

/* ---- ALE settings groups ----------------------------------------------------------- */

/* Append one group as one record per setting, from its settings back to back: system
 * settings 19 bytes (18 records), call settings 1 byte (1 record), sounding settings 11
 * bytes (5 records). Read exactly that many bytes of data. Multi-byte values are stored in
 * the order the host passes them. */
KAVREL_API void KAVREL_CALL AppendSystemSettings(const void *data);   /* 19 bytes */
KAVREL_API void KAVREL_CALL AppendCallSettings(const void *data);     /* 1 byte */
KAVREL_API void KAVREL_CALL AppendSoundingSettings(const void *data); /* 11 bytes */

/* Each finds its setting, searching on from where the previous search stopped, and
 * returns 1 with the setting's bytes in buffer, or 0 (buffer untouched when not found;
 * when the first record found has another length, buffer holds what was decoded from it,
 * never more than the setting's length). Buffer sizes: 1 byte unless noted. */
/* System settings. */
KAVREL_API int32_t KAVREL_CALL ExtractScanRate(void *buffer);
KAVREL_API int32_t KAVREL_CALL ExtractActivityTimeout(void *buffer); /* 2 bytes */
KAVREL_API int32_t KAVREL_CALL ExtractRetriesPerScanField(void *buffer);
KAVREL_API int32_t KAVREL_CALL ExtractCallRetryLimit(void *buffer);
KAVREL_API int32_t KAVREL_CALL ExtractTxEnable(void *buffer);
KAVREL_API int32_t KAVREL_CALL ExtractListenBeforeTransmitTime(void *buffer);
KAVREL_API int32_t KAVREL_CALL ExtractAcceptAnycall(void *buffer);
KAVREL_API int32_t KAVREL_CALL ExtractAcceptAllcall(void *buffer);
KAVREL_API int32_t KAVREL_CALL ExtractAcceptWildcardcall(void *buffer);
KAVREL_API int32_t KAVREL_CALL ExtractAdditionalScanningCallLength(void *buffer);
KAVREL_API int32_t KAVREL_CALL ExtractLQAExchange(void *buffer);
KAVREL_API int32_t KAVREL_CALL ExtractLQAExchangeMode(void *buffer);
KAVREL_API int32_t KAVREL_CALL ExtractLQADecayInterval(void *buffer);
KAVREL_API int32_t KAVREL_CALL ExtractLQAAveragingAlgorithm(void *buffer);
KAVREL_API int32_t KAVREL_CALL ExtractBERThreshold(void *buffer);
KAVREL_API int32_t KAVREL_CALL ExtractSinadThreshold(void *buffer);
KAVREL_API int32_t KAVREL_CALL ExtractSinadBERThresholdSelection(void *buffer);
KAVREL_API int32_t KAVREL_CALL ExtractAutomaticResponseMode(void *buffer);
/* Call settings. */
KAVREL_API int32_t KAVREL_CALL ExtractScanListSelection(void *buffer);
/* Sounding settings. */
KAVREL_API int32_t KAVREL_CALL ExtractSoundingMode(void *buffer);
KAVREL_API int32_t KAVREL_CALL ExtractTxSoundLength(void *buffer);
KAVREL_API int32_t KAVREL_CALL ExtractGlobalSoundingAddress(void *buffer);
KAVREL_API int32_t KAVREL_CALL ExtractGlobalSoundingInterval(void *buffer); /* 4 bytes */
KAVREL_API int32_t KAVREL_CALL ExtractGlobalNextSound(void *buffer);        /* 4 bytes */

/* ---- Record sizes ------------------------------------------------------------------ */

/* The sizes in bytes of the working records, which are also their slot sizes in the
 * image. The ID book (28), phone book (44), scan table (120) and channel label (20) records
 * have no size query. */
KAVREL_API int32_t KAVREL_CALL SizeofTxcvrPins(void);      /* 56 */
KAVREL_API int32_t KAVREL_CALL SizeofTxcvrStatus(void);    /* 120 */
KAVREL_API int32_t KAVREL_CALL SizeofTxcvrSettings(void);  /* 284 */
KAVREL_API int32_t KAVREL_CALL SizeofChannel(void);        /* 16 */
KAVREL_API int32_t KAVREL_CALL SizeofSelcallHistory(void); /* 84 */

/* ---- Value width ------------------------------------------------------------------ */

/* Returns 4, the size in bytes of an ElementValue, the buffer of every numeric element. */
KAVREL_API int32_t KAVREL_CALL _SizeOfLong(void);

/* ---- Dimension queries: E2 -------------------------------------------------------- */

/* Returns 512, the number of channels. */
KAVREL_API int32_t KAVREL_CALL ConstCHANNEL_NUMBER(void);
/* Returns 128, the number of channel labels. */
KAVREL_API int32_t KAVREL_CALL ConstLABEL_NUMBER(void);
/* Returns 20, the length of a channel label (its text buffer is 20 bytes). */
KAVREL_API int32_t KAVREL_CALL ConstLABEL_LENGTH(void);
/* Returns 8, the number of scan tables. */
KAVREL_API int32_t KAVREL_CALL ConstSCANTABLE_NUMBER(void);
/* Returns 30, the number of entries in one scan table. */
KAVREL_API int32_t KAVREL_CALL ConstSCANTABLESLOTS(void);
/* Returns 20, the length of a scan table label; the label elements of the settings record
 * are 21-byte text fields. */
KAVREL_API int32_t KAVREL_CALL ConstSCANLABEL_LENGTH(void);
/* Returns 32, the number of exclusion zones. */
KAVREL_API int32_t KAVREL_CALL ConstEXCLUSION_ZONE_NUMBER(void);
/* Returns 2, the number of elements in one exclusion zone. */
KAVREL_API int32_t KAVREL_CALL ConstEXCLUSION_ZONE_ELEMENTS(void);
/* Returns 30, the number of entries in the selcall history in box. */
KAVREL_API int32_t KAVREL_CALL ConstSELHIST_IN_NUMBER(void);
/* Returns 30, the number of entries in the selcall history out box. */
KAVREL_API int32_t KAVREL_CALL ConstSELHIST_OUT_NUMBER(void);
/* Returns 22, the length of a selcall history label; the selcall history record itself
 * holds no label element. */
KAVREL_API int32_t KAVREL_CALL ConstSELHISTORY_LABELSIZE(void);
/* Returns 100, the number of ID book entries. */
KAVREL_API int32_t KAVREL_CALL ConstIDLIST_NUMBER(void);
/* Returns 50, the number of phone book entries. */
KAVREL_API int32_t KAVREL_CALL ConstPHONELIST_NUMBER(void);
/* Returns 22, the length of an ID book or phone book label; the "Label" elements take and
 * give 23 bytes. */
KAVREL_API int32_t KAVREL_CALL ConstADDRESS_LABELSIZE(void);
/* Returns 20, the digits of a phone book number; the "Number" element takes and gives
 * 21 bytes. */
KAVREL_API int32_t KAVREL_CALL ConstPHONENUMBER_DIGITS(void);
/* Returns 20, the digits of a telephone call, and the width of the status "LastTelcall". */
KAVREL_API int32_t KAVREL_CALL ConstTELCALLDIGITS(void);
/* Returns 64, the digits of a page call, and the width of the selcall history "Data"; the
 * status "LastPagecall" holds only 32 bytes. */
KAVREL_API int32_t KAVREL_CALL ConstPAGECALLDIGITS(void);
/* Returns 8, the digits of the OEM privacy key, and the width of the pins "OEMPrivacyKey". */
KAVREL_API int32_t KAVREL_CALL ConstOEMPRIVACYKEYDIGITS(void);

/* ---- Dimension queries: ALE -------------------------------------------------------- */

/* The capacity of the ALE memory map in bytes: 32768. */
KAVREL_API int32_t KAVREL_CALL ConstALE_MEMORY_ALLOCATED(void);
/* Entry counts by which a host sizes its ALE lists: 100, 20, 100, 100, 18 and 2. The
 * library tests no index against them. */
KAVREL_API int32_t KAVREL_CALL ConstALELIST_STANDARD(void);
KAVREL_API int32_t KAVREL_CALL ConstNETWORKLIST_NUMBER(void);
KAVREL_API int32_t KAVREL_CALL ConstPRESET_NUMBER(void);
KAVREL_API int32_t KAVREL_CALL ConstPRESETMAP_NUMBER(void);
KAVREL_API int32_t KAVREL_CALL ConstMESSAGE_PRESET_NUMBER(void);
KAVREL_API int32_t KAVREL_CALL ConstMESSAGE_SLOT_PRESETS(void);
/* Data bytes of one item, the buffer sizes of its append and extraction: address table
 * 47, network table 33, preset entry 22, scan list 29; 92 is the buffer of a message
 * extraction, while a message append reads data byte 1 + 2 bytes. */
KAVREL_API int32_t KAVREL_CALL ConstADDRESSTABLE_DATALENGTH(void);
KAVREL_API int32_t KAVREL_CALL ConstNETWORKTABLE_DATALENGTH(void);
KAVREL_API int32_t KAVREL_CALL ConstPRESETENTRY_DATALENGTH(void);
KAVREL_API int32_t KAVREL_CALL ConstSCANLISTENTRY_DATALENGTH(void);
KAVREL_API int32_t KAVREL_CALL ConstTXORDERWIREMESSAGE_DATALENGTH(void);
/* Data bytes of one setting: 1, except the activity timeout (2), the global sounding
 * interval (4) and the global next sound (4). */
KAVREL_API int32_t KAVREL_CALL ConstSCANRATE_DATALENGTH(void);
KAVREL_API int32_t KAVREL_CALL ConstACTIVITYTIMEOUT_DATALENGTH(void);
KAVREL_API int32_t KAVREL_CALL ConstRETRIESPERSCANFIELD_DATALENGTH(void);
KAVREL_API int32_t KAVREL_CALL ConstCALLRETRYLIMIT_DATALENGTH(void);
KAVREL_API int32_t KAVREL_CALL ConstTXENABLE_DATALENGTH(void);
KAVREL_API int32_t KAVREL_CALL ConstLISTENBEFORETRANSMITTIME_DATALENGTH(void);
KAVREL_API int32_t KAVREL_CALL ConstACCEPTANYCALL_DATALENGTH(void);
KAVREL_API int32_t KAVREL_CALL ConstACCEPTALLCALL_DATALENGTH(void);
KAVREL_API int32_t KAVREL_CALL ConstACCEPTWILDCARDCALL_DATALENGTH(void);
KAVREL_API int32_t KAVREL_CALL ConstADDITIONALSCANNINGCALLLENGTH_DATALENGTH(void);
KAVREL_API int32_t KAVREL_CALL ConstLQAEXCHANGE_DATALENGTH(void);
KAVREL_API int32_t KAVREL_CALL ConstLQAEXCHANGEMODE_DATALENGTH(void);
KAVREL_API int32_t KAVREL_CALL ConstLQADECAYINTERVAL_DATALENGTH(void);
KAVREL_API int32_t KAVREL_CALL ConstLQAAVERAGINGALGORITHM_DATALENGTH(void);
KAVREL_API int32_t KAVREL_CALL ConstBERTHRESHOLD_DATALENGTH(void);
KAVREL_API int32_t KAVREL_CALL ConstSINADTHRESHOLD_DATALENGTH(void);
KAVREL_API int32_t KAVREL_CALL ConstSINADBERTHRESHOLDSELECTION_DATALENGTH(void);
KAVREL_API int32_t KAVREL_CALL ConstAUTOMATICRESPONSEMODE_DATALENGTH(void);
KAVREL_API int32_t KAVREL_CALL ConstSCANLISTSELECTION_DATALENGTH(void);
KAVREL_API int32_t KAVREL_CALL ConstSOUNDINGMODE_DATALENGTH(void);
KAVREL_API int32_t KAVREL_CALL ConstTXSOUNDLENGTH_DATALENGTH(void);
KAVREL_API int32_t KAVREL_CALL ConstGLOBALSOUNDINGADDRESS_DATALENGTH(void);
KAVREL_API int32_t KAVREL_CALL ConstGLOBALSOUNDINGINTERVAL_DATALENGTH(void);
KAVREL_API int32_t KAVREL_CALL ConstGLOBALNEXTSOUND_DATALENGTH(void);

#ifdef __cplusplus
}
#endif

#endif /* KAVRELDLL_H */
