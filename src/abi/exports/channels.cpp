// Exports: channels and channel labels.
#include "KavrelDLL.h"
#include "e2/working_records.h"

namespace e2 = kavrel::e2;
using e2::records::channel;
using e2::records::channelLabel;

// The index is used only by the read and the write; the element calls work on the one working
// record. To change a field, read the slot, set the element, then write the slot back.
int32_t _ReadChannel(int32_t index) { return channel.Read(e2::channels::kSlots, index); }
int32_t _WriteChannel(int32_t index) { return channel.Write(e2::channels::kSlots, index); }
int32_t _GetChannelElement(const char* name, void* value) { return channel.Get<e2::channels::kFields>(name, value); }
int32_t _SetChannelElement(const char* name, const void* value) {
  return channel.Set<e2::channels::kFields>(name, value);
}

// Labels have a working record of their own, so reading a label leaves the channel record alone.
int32_t _ReadChannelLabel(int32_t index) { return channelLabel.Read(e2::channel_labels::kSlots, index); }
int32_t _WriteChannelLabel(int32_t index) { return channelLabel.Write(e2::channel_labels::kSlots, index); }
int32_t _GetChannelLabel(void* text) { return channelLabel.GetText(text); }
int32_t _SetChannelLabel(const void* text) { return channelLabel.SetText(text); }
