#pragma once

#include "LinkPacket.h"
#include "SimBootLoader.h"
#include "SimConfig.h"
#include "SimMemory.h"
#include "SimRadioDevices.h"
#include "SimSensor.h"

namespace quillon {

// Where the handler's frames go; the central adds timing and faults.
class SimResponder {
public:
    virtual ~SimResponder() = default;
    // The answer to the request at hand.
    virtual void Answer(const LinkPacket& frame) = 0;
    // A radio device's telegram, `delay` after the answer.
    virtual void Radio(const SimTelegram& telegram, Milliseconds delay) = 0;
    // A frame of the central's own, `delay` after the answer.
    virtual void Later(const LinkPacket& frame, Milliseconds delay) = 0;
};

// What the central does with each command of the PC: its memory, its transfer and boot-loader
// state, and the radio side it relays telegrams to. Requests it does not understand go unanswered.
class SimCommandHandler {
public:
    explicit SimCommandHandler(const SimConfig& config);

    void Handle(const LinkPacket& request, SimResponder& out);

    [[nodiscard]] SimMemory& Memory() { return memory_; }
    [[nodiscard]] SimRadioDevices& Devices() { return devices_; }
    [[nodiscard]] SimSensor& Sensor() { return sensor_; }
    [[nodiscard]] SimBootLoader& BootLoader() { return bootLoader_; }
    // Between CMD_BEGIN and CMD_RESTART (or the end of a firmware stream); the boot loader takes
    // program memory writes only then.
    [[nodiscard]] bool InTransfer() const { return transfer_; }
    [[nodiscard]] std::size_t IgnoredCount() const { return ignored_; }
    // Gap between two radio telegrams that answer one request.
    static constexpr Milliseconds kRadioGap{20};

private:
    void ReadMemory(const LinkPacket& request, SimResponder& out);
    void WriteMemory(const LinkPacket& request, SimResponder& out);
    void FirmwareEnd(SimResponder& out);
    void Telegram(const LinkPacket& request, SimResponder& out);
    void Key(const LinkPacket& request, SimResponder& out);
    void Ignore() { ++ignored_; }

    const SimConfig& config_;
    SimMemory memory_;
    SimRadioDevices devices_;
    SimSensor sensor_;
    SimBootLoader bootLoader_;
    bool transfer_ = false;
    std::size_t ignored_ = 0;
};

} // namespace quillon
