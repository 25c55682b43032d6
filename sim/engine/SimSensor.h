#pragma once

#include "Clock.h"
#include "SimMemory.h"
#include "SimTelegram.h"

#include <array>
#include <mutex>

namespace quillon {

// The environment sensor within radio reach: its own 64 KiB memory, read and written in blocks of
// up to 8 bytes by group-0x18 telegrams, and status replies for the sensor screens (group 0x10:
// its clock, group 0x13: its readings) and for the device screens (group 0x0F: the device status
// of the catalogue, which names no function of the sensor: its version stands in payload byte 4).
class SimSensor : public SimRadioPeer {
public:
    SimSensor();
    // A generated memory with the code and the receivers.
    SimSensor(const SimRadioCode& code, const std::vector<SimRadioCode>& receivers);

    [[nodiscard]] bool Answers(const SimRadioCode& code) const override { return code == Code(); }
    [[nodiscard]] std::vector<SimTelegram> Receive(const SimTelegram& request) override;

    // Its radio code is what its memory holds at 0x310..0x312.
    [[nodiscard]] SimRadioCode Code() const;
    [[nodiscard]] SimMemory& Memory() { return memory_; }
    [[nodiscard]] const SimMemory& Memory() const { return memory_; }
    // Between a begin-write and an end-write telegram.
    [[nodiscard]] bool InWriteSession() const { return writeSession_; }
    [[nodiscard]] int WriteSessionsCompleted() const { return writeSessionsCompleted_; }

    // Readings and clock follow this clock (the engine's); without one, time stands at 0.
    void FollowClock(const Clock* clock) { clock_ = clock; }
    // The readings telegram (group 0x13) the sensor sends at engine time `now`: every minute the
    // readings move a step, so a test that knows the time knows what the sensor says.
    [[nodiscard]] static SimTelegram ReadingsAt(const SimRadioCode& code, Milliseconds now);
    // Its clock as the status telegram (group 0x10) carries it: year - 2000, month, day of week,
    // day, hour, minute, second (binary-coded decimal), running on from the last clock set.
    [[nodiscard]] std::array<uint8_t, 7> ClockAt(Milliseconds now) const;
    [[nodiscard]] bool ClockWasSet() const { return clockSet_; }
    // Telegrams of other groups than the memory transfer, as received (the test telegrams).
    [[nodiscard]] std::vector<SimTelegram> Heard() const;
    void ClearHeard();

    // A sensor memory of revision 1 with consistent groups, thresholds and code list.
    [[nodiscard]] static SimImage Generate(const SimRadioCode& code, const std::vector<SimRadioCode>& receivers);

    static constexpr uint16_t kOwnCodeAddress = 0x0310;
    static constexpr uint16_t kRevisionAddress = 0x0031;
    static constexpr uint8_t kClockGroup = 0x10;
    static constexpr uint8_t kReadingsGroup = 0x13;
    static constexpr uint8_t kSetClock = 0x80;
    static constexpr uint8_t kVersion = 0x12; // as the device status reports it
    static constexpr SimRadioCode kDefaultCode{0x69, 0x0A, 0x1B};

private:
    enum TransferCommand : uint8_t { kReadRequest = 1, kReadReply = 2, kWriteBlock = 3, kBeginWrite = 4, kEndWrite = 5 };

    [[nodiscard]] std::vector<SimTelegram> Transfer(const SimTelegram& request);
    [[nodiscard]] SimTelegram ClockStatus() const;
    [[nodiscard]] SimTelegram Readings() const;
    [[nodiscard]] Milliseconds Now() const { return clock_ != nullptr ? clock_->Now() : Milliseconds{0}; }
    void SetClock(const SimTelegram& request);
    void Hear(const SimTelegram& request);
    [[nodiscard]] SimTelegram DeviceStatus(uint8_t channel) const;

    SimMemory memory_;
    bool writeSession_ = false;
    int writeSessionsCompleted_ = 0;
    bool clockSet_ = false;
    // Year - 2000, month, day of week, day, hour, minute, second; binary-coded decimal: the clock
    // as it stood at engine time clockBase_.
    std::array<uint8_t, 7> clockSetTo_{0x24, 0x06, 0x06, 0x15, 0x12, 0x00, 0x00};
    Milliseconds clockBase_{0};
    const Clock* clock_ = nullptr;
    mutable std::mutex heardMutex_;
    std::vector<SimTelegram> heard_;
};

} // namespace quillon
