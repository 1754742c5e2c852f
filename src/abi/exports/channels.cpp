// Exports: channels and channel labels.
#include "KavrelDLL.h"
#include "e2/families/channel_labels.h"
#include "e2/families/channels.h"

namespace channels = kavrel::e2::channels;
namespace labels = kavrel::e2::channel_labels;

int32_t _ReadChannel(int32_t index) { return channels::Read(index); }
int32_t _WriteChannel(int32_t index) { return channels::Write(index); }
int32_t _GetChannelElement(const char* name, void* value) { return channels::GetElement(name, value); }
int32_t _SetChannelElement(const char* name, const void* value) { return channels::SetElement(name, value); }

int32_t _ReadChannelLabel(int32_t index) { return labels::Read(index); }
int32_t _WriteChannelLabel(int32_t index) { return labels::Write(index); }
int32_t _GetChannelLabel(void* text) { return labels::GetLabel(text); }
int32_t _SetChannelLabel(const void* text) { return labels::SetLabel(text); }
