#pragma once

#include "SimDeviceSpec.h"
#include "SimDeviceState.h"
#include "SimTelegram.h"

#include <vector>

namespace quillon {

// The actuators within radio reach of the central, one entry per channel (a two-channel device
// has two entries with one radio code). Each keeps every telegram addressed to it, acknowledges
// what asks for it, answers status requests with its status telegram, carries out the commands
// of its catalogue entry and goes into teach mode on a teach telegram (group 6).
//
// The parameter byte of a request names the channel 1..8: a device of one channel answers on
// any, a channel of a two-channel device only on its own (0xFF: all channels).
class SimRadioDevices : public SimRadioPeer {
public:
    // The devices of the specs (sensor specs are not actuators and are skipped).
    explicit SimRadioDevices(const std::vector<SimDeviceSpec>& specs = DefaultSimDevices());

    [[nodiscard]] bool Answers(const SimRadioCode& code) const override;
    [[nodiscard]] std::vector<SimTelegram> Receive(const SimTelegram& request) override;

    [[nodiscard]] const std::vector<SimRadioDevice>& Devices() const { return devices_; }
    [[nodiscard]] std::vector<SimRadioDevice>& Devices() { return devices_; }
    // The first channel with the code, or the channel 1..8 of it.
    [[nodiscard]] SimRadioDevice* Find(const SimRadioCode& code);
    [[nodiscard]] SimRadioDevice* Find(const SimRadioCode& code, uint8_t channel);
    // The status telegram of entry i, for a request on `channel` (0: its own channel).
    [[nodiscard]] SimTelegram StatusOf(std::size_t i, uint8_t channel = 0) const;
    // The entries in teach mode, in order.
    [[nodiscard]] std::vector<SimRadioDevice*> InTeachMode(SimTeachAction action);
    void EndTeachMode();

    // How a device of the kind stands when the user says nothing else.
    [[nodiscard]] static std::vector<SimRadioDevice> FromSpec(const SimDeviceSpec& spec);

private:
    [[nodiscard]] std::vector<SimRadioDevice*> Targets(const SimRadioCode& code, uint8_t parameter);

    std::vector<SimRadioDevice> devices_;
};

} // namespace quillon
