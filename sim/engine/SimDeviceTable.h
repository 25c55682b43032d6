#pragma once

#include "SimMemory.h"
#include "SimRevisionLayout.h"
#include "SimTelegram.h"

#include <optional>

namespace quillon {

// The device words of the central's memory, in the layout of its design revision (the revision-14
// layout for a revision without one): word i at the layout's device words + 4 i, byte 0 the name
// number, byte 1 bit 7 in use and the 0-based channel in bits 0..3, byte 2 the index of the
// 7-byte device record at 0x40 + 7 r that holds the radio code.
class SimDeviceTable {
public:
    explicit SimDeviceTable(SimMemory& memory);

    // The word naming the device's channel 1..8; none when it is not taught.
    [[nodiscard]] std::optional<int> Find(const SimRadioCode& code, uint8_t channel) const;
    // Teaches the channel into the first free word, with a device record of its own (a record no
    // word in use names); none when every word or every record is taken.
    [[nodiscard]] std::optional<int> Add(const SimRadioCode& code, uint8_t channel);
    // Frees every word naming the channel; returns how many.
    int Remove(const SimRadioCode& code, uint8_t channel);
    [[nodiscard]] int InUseCount() const;

    static constexpr int kWordCount = simlayout::kDeviceCount;
    static constexpr uint32_t kRecords = simlayout::kDeviceRecords;
    static constexpr uint32_t kRecordSize = 7;

private:
    [[nodiscard]] uint32_t WordAddress(int i) const { return wordsAt_ + 4 * static_cast<uint32_t>(i); }
    [[nodiscard]] bool InUse(int i) const { return (memory_.At(WordAddress(i) + 1) & 0x80) != 0; }
    [[nodiscard]] bool Names(int i, const SimRadioCode& code, uint8_t channel) const;
    [[nodiscard]] bool RecordTaken(int record) const;

    SimMemory& memory_;
    uint32_t wordsAt_;
};

} // namespace quillon
