#pragma once

#include "SimMemoryGenerator.h"
#include "SimTelegram.h"

#include <string>
#include <vector>

namespace quillon {

enum class SimDeviceKind { Blind, Dimmer, Switch };

struct SimRadioDevice {
    SimDeviceKind kind = SimDeviceKind::Blind;
    SimRadioCode code{};
    uint8_t position = 0; // percent; a switch knows only 0 and 100
    uint8_t version = 0x23;
    uint8_t automatics = 0x05;
    uint8_t runTime = 30;
    std::vector<SimTelegram> received; // every telegram addressed to it, in order
};

// The actuators within radio reach of the central: a blind actuator, a dimmer and a switching
// actuator. Each acknowledges what asks for it, answers status requests with a data reply, and
// keeps what it was told.
class SimRadioDevices : public SimRadioPeer {
public:
    SimRadioDevices();

    [[nodiscard]] bool Answers(const SimRadioCode& code) const override;
    [[nodiscard]] std::vector<SimTelegram> Receive(const SimTelegram& request) override;

    [[nodiscard]] const std::vector<SimRadioDevice>& Devices() const { return devices_; }
    [[nodiscard]] SimRadioDevice* Find(const SimRadioCode& code);
    // A status data reply of device i as it would answer a request on channel 1.
    [[nodiscard]] SimTelegram StatusOf(std::size_t i, uint8_t channel = 1) const;
    // The devices as entries of a central's device table.
    [[nodiscard]] std::vector<SimDeviceEntry> Entries() const;

    // Status payload layout (telegram bytes): 4 channel mask, 7 position, 8 version,
    // 9 automatic flags, 10 run time, 11 and 12 group and command of the last command.
    static constexpr std::size_t kPositionByte = 7;
    static constexpr std::size_t kVersionByte = 8;

private:
    std::vector<SimRadioDevice> devices_;
};

} // namespace quillon
