/*
 * stack_check: a Windows host that links the import library and calls every export of
 * KavrelDLL through the declarations of KavrelDLL.h, held in pointers that name the
 * calling convention a host declares (__cdecl). It reads the stack pointer before and after
 * each call: a caller and a DLL that disagree on who removes the arguments (cdecl against
 * stdcall on 32-bit Windows) leave it moved by the size of the arguments.
 *
 *   stack_check                     every export: the stack pointer is the same after the
 *                                   call, and the import library and GetProcAddress give
 *                                   the same function for the name
 *   stack_check --wrong-convention  proves that the check can fail: it calls _ReadChannel
 *                                   through a __stdcall pointer and succeeds only when the
 *                                   check reports the 4 bytes of its argument (32-bit only;
 *                                   64-bit Windows has one convention, exit status 77)
 *
 * Assigning a function of the header to a __cdecl pointer is also a compile-time check:
 * GCC refuses the assignment (an error under -Werror) when the header's convention differs.
 * A function without arguments removes nothing under either convention, so only calls with
 * arguments can show a mismatch; every export is called all the same.
 */
#include <windows.h>

#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "KavrelDLL.h"
#include "export_names.h"

/* The stack pointer, read in place. The memory clobber keeps the compiler from moving the
 * read across the call that it brackets. This file is compiled with
 * -maccumulate-outgoing-args, so the compiler itself leaves the stack pointer alone
 * between the reads: arguments are stored into space reserved once at function entry. */
#if defined(__i386__)
#define READ_STACK_POINTER(out) __asm__ volatile("movl %%esp, %0" : "=r"(out) : : "memory")
#define RESTORE_STACK_POINTER(value) __asm__ volatile("movl %0, %%esp" : : "r"(value) : "memory")
#elif defined(__x86_64__)
#define READ_STACK_POINTER(out) __asm__ volatile("movq %%rsp, %0" : "=r"(out) : : "memory")
#define RESTORE_STACK_POINTER(value) __asm__ volatile("movq %0, %%rsp" : : "r"(value) : "memory")
#else
#error "stack_check reads the stack pointer of x86 and x86-64 only"
#endif

/* The shapes of the exports, each as a host declares it. */
typedef int32_t(__cdecl *NoArgFn)(void);
typedef int32_t(__cdecl *IndexFn)(int32_t);
typedef int32_t(__cdecl *OutFn)(void *);
typedef int32_t(__cdecl *InFn)(const void *);
typedef int32_t(__cdecl *GetNamedFn)(const char *, void *);
typedef int32_t(__cdecl *SetNamedFn)(const char *, const void *);
typedef int32_t(__cdecl *IndexOutFn)(int32_t, void *);
typedef int32_t(__cdecl *IndexInFn)(int32_t, const void *);
typedef int32_t(__cdecl *ZoneOutFn)(int32_t, int32_t, void *);
typedef int32_t(__cdecl *ZoneInFn)(int32_t, int32_t, const void *);
typedef void(__cdecl *ActionFn)(void);
typedef void(__cdecl *LoadFn)(const void *, uint32_t);
typedef void(__cdecl *BlockFn)(const void *);
typedef void (*AnyFn)(void);
#if defined(__i386__)
/* The wrong declaration of an export with one argument, for the check of the check. */
typedef int32_t(__stdcall *StdcallIndexFn)(int32_t);
#endif

typedef enum {
  kNoArg,
  kIndex,
  kOut,
  kIn,
  kGetNamed,
  kSetNamed,
  kIndexOut,
  kIndexIn,
  kZoneOut,
  kZoneIn,
  kAction,
  kLoad,
  kBlock,
  kStdcallIndex
} Shape;

typedef struct {
  const char *name;
  Shape shape;
  AnyFn address; /* the function as the import library gives it */
  union {
    NoArgFn NoArg;
    IndexFn Index;
    OutFn Out;
    InFn In;
    GetNamedFn GetNamed;
    SetNamedFn SetNamed;
    IndexOutFn IndexOut;
    IndexInFn IndexIn;
    ZoneOutFn ZoneOut;
    ZoneInFn ZoneIn;
    ActionFn Action;
    LoadFn Load;
    BlockFn Block;
#if defined(__i386__)
    StdcallIndexFn StdcallIndex;
#endif
  } call;
} Export;

/* Large enough for every buffer of every export (the two images are the largest); zero,
 * so that the calls read an empty image, empty ALE items and an empty message. */
static uint8_t scratch[32768];

/* Calls the export with harmless arguments and returns how far the call moved the stack
 * pointer (0 when caller and DLL agree). The stack pointer is put back afterwards, so
 * that a mismatch is reported rather than crashing this program. */
static __attribute__((noinline)) intptr_t stack_moved_by_call(const Export *e) {
  uintptr_t before, after;
  READ_STACK_POINTER(before);
  switch (e->shape) {
    case kNoArg: (void)e->call.NoArg(); break;
    case kIndex: (void)e->call.Index(0); break;
    case kOut: (void)e->call.Out(scratch); break;
    case kIn: (void)e->call.In(scratch); break;
    case kGetNamed: (void)e->call.GetNamed("RXFrequency", scratch); break;
    case kSetNamed: (void)e->call.SetNamed("RXFrequency", scratch); break;
    case kIndexOut: (void)e->call.IndexOut(0, scratch); break;
    case kIndexIn: (void)e->call.IndexIn(0, scratch); break;
    case kZoneOut: (void)e->call.ZoneOut(0, 0, scratch); break;
    case kZoneIn: (void)e->call.ZoneIn(0, 0, scratch); break;
    case kAction: e->call.Action(); break;
    case kLoad: e->call.Load(scratch, 0); break;
    case kBlock: e->call.Block(scratch); break;
    case kStdcallIndex:
#if defined(__i386__)
      (void)e->call.StdcallIndex(0);
#endif
      break;
  }
  READ_STACK_POINTER(after);
  RESTORE_STACK_POINTER(before);
  return (intptr_t)(before - after);
}

/* Every export through its declaration in the header: the assignment to the member of the
 * shape's __cdecl pointer type is where the compiler compares the conventions. */
#define ADD(kind, function)                   \
  do {                                        \
    exports[count].name = #function;          \
    exports[count].shape = k##kind;           \
    exports[count].call.kind = function;      \
    exports[count].address = (AnyFn)function; \
    ++count;                                  \
  } while (0)

static size_t declared_exports(Export *exports) {
  size_t count = 0;
  ADD(Out, _GetE2MemoryMap);
  ADD(In, _SetE2MemoryMap);
  ADD(NoArg, SizeofEntireE2);
  ADD(NoArg, _ReadTxcvrPins);
  ADD(NoArg, _WriteTxcvrPins);
  ADD(NoArg, _ReadTxcvrStatus);
  ADD(NoArg, _WriteTxcvrStatus);
  ADD(NoArg, _ReadTxcvrSettings);
  ADD(NoArg, _WriteTxcvrSettings);
  ADD(Index, _ReadChannel);
  ADD(Index, _WriteChannel);
  ADD(GetNamed, _GetChannelElement);
  ADD(SetNamed, _SetChannelElement);
  ADD(Index, _ReadChannelLabel);
  ADD(Index, _WriteChannelLabel);
  ADD(Out, _GetChannelLabel);
  ADD(In, _SetChannelLabel);
  ADD(Index, _ReadScanTable);
  ADD(Index, _WriteScanTable);
  ADD(Index, _ReadSelcallHistoryInBox);
  ADD(Index, _WriteSelcallHistoryInBox);
  ADD(Index, _ReadSelcallHistoryOutBox);
  ADD(Index, _WriteSelcallHistoryOutBox);
  ADD(Index, _ReadIDBookEntry);
  ADD(Index, _WriteIDBookEntry);
  ADD(Index, _ReadPhoneBookEntry);
  ADD(Index, _WritePhoneBookEntry);
  ADD(GetNamed, _GetTxcvrPinsElement);
  ADD(SetNamed, _SetTxcvrPinsElement);
  ADD(GetNamed, _GetTxcvrStatusElement);
  ADD(SetNamed, _SetTxcvrStatusElement);
  ADD(GetNamed, _GetTxcvrSettingsElement);
  ADD(SetNamed, _SetTxcvrSettingsElement);
  ADD(GetNamed, _GetTxcvrSettingsMenuLockElement);
  ADD(SetNamed, _SetTxcvrSettingsMenuLockElement);
  ADD(GetNamed, _GetSelcallHistoryElement);
  ADD(SetNamed, _SetSelcallHistoryElement);
  ADD(GetNamed, _GetIDBookEntryElement);
  ADD(SetNamed, _SetIDBookEntryElement);
  ADD(GetNamed, _GetPhoneBookEntryElement);
  ADD(SetNamed, _SetPhoneBookEntryElement);
  ADD(IndexOut, _GetScanTableElement);
  ADD(IndexIn, _SetScanTableElement);
  ADD(ZoneOut, _GetExclusionZoneElement);
  ADD(ZoneIn, _SetExclusionZoneElement);
  ADD(Action, _ClearALEMemoryMap);
  ADD(Load, _SetALEMemoryMap);
  ADD(Out, _GetALEMemoryMap);
  ADD(NoArg, ALEMM_rawdatasize_get);
  ADD(In, AppendAddressTableElement);
  ADD(In, AppendNetworkTableElement);
  ADD(In, AppendPresetEntryElement);
  ADD(In, AppendScanListElement);
  ADD(In, AppendTxOrderwireMessageElement);
  ADD(IndexOut, ExtractAddressTableElement);
  ADD(IndexOut, ExtractNetworkTableElement);
  ADD(IndexOut, ExtractPresetEntryElement);
  ADD(IndexOut, ExtractScanListElement);
  ADD(IndexOut, ExtractTxOrderwireMessageElement);
  ADD(Block, AppendSystemSettings);
  ADD(Block, AppendCallSettings);
  ADD(Block, AppendSoundingSettings);
  ADD(Out, ExtractScanRate);
  ADD(Out, ExtractActivityTimeout);
  ADD(Out, ExtractRetriesPerScanField);
  ADD(Out, ExtractCallRetryLimit);
  ADD(Out, ExtractTxEnable);
  ADD(Out, ExtractListenBeforeTransmitTime);
  ADD(Out, ExtractAcceptAnycall);
  ADD(Out, ExtractAcceptAllcall);
  ADD(Out, ExtractAcceptWildcardcall);
  ADD(Out, ExtractAdditionalScanningCallLength);
  ADD(Out, ExtractLQAExchange);
  ADD(Out, ExtractLQAExchangeMode);
  ADD(Out, ExtractLQADecayInterval);
  ADD(Out, ExtractLQAAveragingAlgorithm);
  ADD(Out, ExtractBERThreshold);
  ADD(Out, ExtractSinadThreshold);
  ADD(Out, ExtractSinadBERThresholdSelection);
  ADD(Out, ExtractAutomaticResponseMode);
  ADD(Out, ExtractScanListSelection);
  ADD(Out, ExtractSoundingMode);
  ADD(Out, ExtractTxSoundLength);
  ADD(Out, ExtractGlobalSoundingAddress);
  ADD(Out, ExtractGlobalSoundingInterval);
  ADD(Out, ExtractGlobalNextSound);
  ADD(NoArg, SizeofTxcvrPins);
  ADD(NoArg, SizeofTxcvrStatus);
  ADD(NoArg, SizeofTxcvrSettings);
  ADD(NoArg, SizeofChannel);
  ADD(NoArg, SizeofSelcallHistory);
  ADD(NoArg, _SizeOfLong);
  ADD(NoArg, ConstCHANNEL_NUMBER);
  ADD(NoArg, ConstLABEL_NUMBER);
  ADD(NoArg, ConstLABEL_LENGTH);
  ADD(NoArg, ConstSCANTABLE_NUMBER);
  ADD(NoArg, ConstSCANTABLESLOTS);
  ADD(NoArg, ConstSCANLABEL_LENGTH);
  ADD(NoArg, ConstEXCLUSION_ZONE_NUMBER);
  ADD(NoArg, ConstEXCLUSION_ZONE_ELEMENTS);
  ADD(NoArg, ConstSELHIST_IN_NUMBER);
  ADD(NoArg, ConstSELHIST_OUT_NUMBER);
  ADD(NoArg, ConstSELHISTORY_LABELSIZE);
  ADD(NoArg, ConstIDLIST_NUMBER);
  ADD(NoArg, ConstPHONELIST_NUMBER);
  ADD(NoArg, ConstADDRESS_LABELSIZE);
  ADD(NoArg, ConstPHONENUMBER_DIGITS);
  ADD(NoArg, ConstTELCALLDIGITS);
  ADD(NoArg, ConstPAGECALLDIGITS);
  ADD(NoArg, ConstOEMPRIVACYKEYDIGITS);
  ADD(NoArg, ConstALE_MEMORY_ALLOCATED);
  ADD(NoArg, ConstALELIST_STANDARD);
  ADD(NoArg, ConstNETWORKLIST_NUMBER);
  ADD(NoArg, ConstPRESET_NUMBER);
  ADD(NoArg, ConstPRESETMAP_NUMBER);
  ADD(NoArg, ConstMESSAGE_PRESET_NUMBER);
  ADD(NoArg, ConstMESSAGE_SLOT_PRESETS);
  ADD(NoArg, ConstADDRESSTABLE_DATALENGTH);
  ADD(NoArg, ConstNETWORKTABLE_DATALENGTH);
  ADD(NoArg, ConstPRESETENTRY_DATALENGTH);
  ADD(NoArg, ConstSCANLISTENTRY_DATALENGTH);
  ADD(NoArg, ConstTXORDERWIREMESSAGE_DATALENGTH);
  ADD(NoArg, ConstSCANRATE_DATALENGTH);
  ADD(NoArg, ConstACTIVITYTIMEOUT_DATALENGTH);
  ADD(NoArg, ConstRETRIESPERSCANFIELD_DATALENGTH);
  ADD(NoArg, ConstCALLRETRYLIMIT_DATALENGTH);
  ADD(NoArg, ConstTXENABLE_DATALENGTH);
  ADD(NoArg, ConstLISTENBEFORETRANSMITTIME_DATALENGTH);
  ADD(NoArg, ConstACCEPTANYCALL_DATALENGTH);
  ADD(NoArg, ConstACCEPTALLCALL_DATALENGTH);
  ADD(NoArg, ConstACCEPTWILDCARDCALL_DATALENGTH);
  ADD(NoArg, ConstADDITIONALSCANNINGCALLLENGTH_DATALENGTH);
  ADD(NoArg, ConstLQAEXCHANGE_DATALENGTH);
  ADD(NoArg, ConstLQAEXCHANGEMODE_DATALENGTH);
  ADD(NoArg, ConstLQADECAYINTERVAL_DATALENGTH);
  ADD(NoArg, ConstLQAAVERAGINGALGORITHM_DATALENGTH);
  ADD(NoArg, ConstBERTHRESHOLD_DATALENGTH);
  ADD(NoArg, ConstSINADTHRESHOLD_DATALENGTH);
  ADD(NoArg, ConstSINADBERTHRESHOLDSELECTION_DATALENGTH);
  ADD(NoArg, ConstAUTOMATICRESPONSEMODE_DATALENGTH);
  ADD(NoArg, ConstSCANLISTSELECTION_DATALENGTH);
  ADD(NoArg, ConstSOUNDINGMODE_DATALENGTH);
  ADD(NoArg, ConstTXSOUNDLENGTH_DATALENGTH);
  ADD(NoArg, ConstGLOBALSOUNDINGADDRESS_DATALENGTH);
  ADD(NoArg, ConstGLOBALSOUNDINGINTERVAL_DATALENGTH);
  ADD(NoArg, ConstGLOBALNEXTSOUND_DATALENGTH);
  return count;
}

#define MAX_EXPORTS 200

/* Fails for a name of the export list that the table above lacks or has twice, and for a
 * name of the table that the list lacks. */
static int covers_export_list(const Export *exports, size_t count) {
  int ok = 1;
  size_t i, j;
  for (i = 0; i < EXPORT_NAME_COUNT; ++i) {
    int seen = 0;
    for (j = 0; j < count; ++j) {
      seen += strcmp(exports[j].name, kExportNames[i]) == 0;
    }
    if (seen != 1) {
      printf("FAIL %s of the export list is called %d times\n", kExportNames[i], seen);
      ok = 0;
    }
  }
  if (count != EXPORT_NAME_COUNT) {
    printf("FAIL %lu functions called, the export list has %d\n", (unsigned long)count, EXPORT_NAME_COUNT);
    ok = 0;
  }
  return ok;
}

static int check_every_export(void) {
  static Export exports[MAX_EXPORTS];
  HMODULE library = GetModuleHandleA("KavrelDLL.dll");
  size_t count = declared_exports(exports), i;
  int passed = 0, failed = 0;
  if (library == NULL) {
    printf("FAIL KavrelDLL.dll is not loaded through the import library\n");
    return 1;
  }
  if (covers_export_list(exports, count)) {
    ++passed;
  } else {
    ++failed;
  }
  for (i = 0; i < count; ++i) {
    AnyFn byName = (AnyFn)GetProcAddress(library, exports[i].name);
    intptr_t moved = stack_moved_by_call(&exports[i]);
    int ok = moved == 0;
    if (!ok) {
      printf("FAIL %s moved the stack pointer by %ld bytes\n", exports[i].name, (long)moved);
    }
    if (byName != exports[i].address) {
      printf("FAIL %s: the import library and GetProcAddress give different functions\n", exports[i].name);
      ok = 0;
    }
    if (ok) {
      ++passed;
    } else {
      ++failed;
    }
  }
  printf("stack pointer kept over %lu exports\n", (unsigned long)count);
  printf("%d passed, %d failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}

#if defined(__i386__)
/* The mistake of a host that declares _ReadChannel stdcall: it expects the DLL to remove
 * the 4-byte index, the DLL leaves it there, and the host's stack pointer ends 4 bytes
 * off. The same measurement as for every export must see that. */
static int check_fires_on_wrong_convention(void) {
  Export wrong;
  intptr_t moved;
  memset(&wrong, 0, sizeof wrong);
  wrong.shape = kStdcallIndex;
  wrong.call.StdcallIndex = (StdcallIndexFn)(AnyFn)GetProcAddress(GetModuleHandleA("KavrelDLL.dll"), "_ReadChannel");
  moved = stack_moved_by_call(&wrong);
  if (moved != 4 && moved != -4) {
    printf(
        "FAIL _ReadChannel through a __stdcall declaration moved the stack pointer by %ld"
        " bytes, expected the 4 bytes of its index\n",
        (long)moved);
    printf("0 passed, 1 failed\n");
    return 1;
  }
  printf(
      "ok   the stack check fires: _ReadChannel through a __stdcall declaration moved the"
      " stack pointer by %ld bytes\n",
      (long)moved);
  printf("1 passed, 0 failed\n");
  return 0;
}
#endif

int main(int argc, char **argv) {
  if (argc == 1) {
    return check_every_export();
  }
  if (argc == 2 && strcmp(argv[1], "--wrong-convention") == 0) {
#if defined(__i386__)
    return check_fires_on_wrong_convention();
#else
    printf("skip 64-bit Windows has a single calling convention\n");
    return 77;
#endif
  }
  fprintf(stderr, "usage: stack_check [--wrong-convention]\n");
  return 2;
}
