// Export: the width of an ElementValue, the buffer of every numeric element.
#include "KavrelDLL.h"
#include "engine/little_endian.h"

int32_t _SizeOfLong() { return kavrel::kElementValueSize; }
