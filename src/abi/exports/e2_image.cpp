// Exports: the whole E2 memory map.
#include "KavrelDLL.h"
#include "e2/image.h"

// The result is 1 on every call. The buffer carries no size; SizeofEntireE2 gives the image's.
int32_t _GetE2MemoryMap(void* buffer) {
  kavrel::e2::CopyImageOut(buffer);
  return 1;
}
int32_t _SetE2MemoryMap(const void* buffer) {
  kavrel::e2::LoadImage(buffer);
  return 1;
}
int32_t SizeofEntireE2() { return static_cast<int32_t>(kavrel::e2::kImageSize); }
