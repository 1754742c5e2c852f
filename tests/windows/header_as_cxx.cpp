// KavrelDLL.h compiled as C++ for Windows, as a C++ host that links the import library
// includes it (the stack check compiles it as C). The declarations must reach C++ as
// extern "C" cdecl functions: a different convention would be a different function type.
#include "KavrelDLL.h"

#include <type_traits>

static_assert(std::is_same_v<decltype(&_ReadChannel), int32_t(__cdecl *)(int32_t)>);
static_assert(std::is_same_v<decltype(&_GetChannelElement), int32_t(__cdecl *)(const char *, void *)>);
static_assert(std::is_same_v<decltype(&_SetExclusionZoneElement), int32_t(__cdecl *)(int32_t, int32_t, const void *)>);
static_assert(std::is_same_v<decltype(&_SetALEMemoryMap), void(__cdecl *)(const void *, uint32_t)>);
static_assert(std::is_same_v<decltype(&ConstCHANNEL_NUMBER), int32_t(__cdecl *)(void)>);
