// Exports: ALE memory map transfer and size in use.
#include "KavrelDLL.h"
#include "ale/ale_buffer.h"

namespace ale = kavrel::ale;

void _ClearALEMemoryMap() { ale::ALEBufferClear(); }
void _SetALEMemoryMap(const void* data, uint32_t count) { ale::ALEBufferLoad(data, count); }
int32_t _GetALEMemoryMap(void* buffer) { return static_cast<int32_t>(ale::ALEBufferCopyOut(buffer)); }
int32_t ALEMM_rawdatasize_get() { return static_cast<int32_t>(ale::ALEBufferSizeInUse()); }
