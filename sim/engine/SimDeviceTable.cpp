/*
 * Reads and changes the central's device words directly in the simulated memory, so every answer
 * drawn from that memory sees a teach at once. A word is in use while bit 7 of its byte 1 is set.
 * Find and Remove match a word by the radio code in the record it points to and by the channel.
 * Add picks a free word and a record that no word in use points to.
 */
#include "SimDeviceTable.h"

namespace quillon {

SimDeviceTable::SimDeviceTable(SimMemory& memory)
    : memory_(memory),
      wordsAt_(SimRevisionLayout::For(memory.Revision()).value_or(*SimRevisionLayout::For(14)).deviceWords)
{
}

bool SimDeviceTable::Names(int i, const SimRadioCode& code, uint8_t channel) const
{
    if (!InUse(i))
        return false;
    const uint32_t word = WordAddress(i);
    const uint32_t record = kRecords + kRecordSize * memory_.At(word + 2);
    for (uint32_t b = 0; b < 3; ++b) {
        if (memory_.At(record + b) != code[b])
            return false;
    }
    // The channel is stored 0-based: flags 0x82 name channel 3.
    return (memory_.At(word + 1) & 0x0F) + 1 == channel;
}

bool SimDeviceTable::RecordTaken(int record) const
{
    for (int i = 0; i < kWordCount; ++i) {
        if (InUse(i) && memory_.At(WordAddress(i) + 2) == record)
            return true;
    }
    return false;
}

std::optional<int> SimDeviceTable::Find(const SimRadioCode& code, uint8_t channel) const
{
    for (int i = 0; i < kWordCount; ++i) {
        if (Names(i, code, channel))
            return i;
    }
    return std::nullopt;
}

std::optional<int> SimDeviceTable::Add(const SimRadioCode& code, uint8_t channel)
{
    std::optional<int> slot;
    for (int i = 0; i < kWordCount && !slot; ++i) {
        if (!InUse(i))
            slot = i;
    }
    if (!slot)
        return std::nullopt;
    // The record of the same number when it is free, else the first free one.
    std::optional<int> record;
    // The free word's own number is tried first as the record; another word in use may still point
    // to that record.
    if (!RecordTaken(*slot))
        record = *slot;
    for (int r = 0; r < kWordCount && !record; ++r) {
        if (!RecordTaken(r))
            record = r;
    }
    if (!record)
        return std::nullopt;
    // The record is written before the word that points to it, and only its first four bytes
    // change: the code, then 0x01.
    memory_.Write(kRecords + kRecordSize * static_cast<uint32_t>(*record), {code[0], code[1], code[2], 0x01});
    memory_.Write(WordAddress(*slot), {0x00, static_cast<uint8_t>(0x80 | ((channel - 1) & 0x0F)),
                                       static_cast<uint8_t>(*record), 0x00});
    return slot;
}

int SimDeviceTable::Remove(const SimRadioCode& code, uint8_t channel)
{
    int removed = 0;
    for (int i = 0; i < kWordCount; ++i) {
        if (Names(i, code, channel)) {
            const uint32_t flags = WordAddress(i) + 1;
            // Only the in-use bit is cleared, so the channel and record bytes stay and the record
            // becomes free for Add.
            memory_.Write(flags, {static_cast<uint8_t>(memory_.At(flags) & 0x7F)});
            ++removed;
        }
    }
    return removed;
}

int SimDeviceTable::InUseCount() const
{
    int count = 0;
    for (int i = 0; i < kWordCount; ++i)
        count += InUse(i) ? 1 : 0;
    return count;
}

} // namespace quillon
