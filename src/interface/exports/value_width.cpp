// Export: the width of an ElementValue, the buffer of every numeric element.
#include "KavrelDLL.h"
#include "interface/element_value.h"

int32_t _SizeOfLong() { return kavrel::kElementValueSize; }
