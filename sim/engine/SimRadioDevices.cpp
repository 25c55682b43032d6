/*
 * Simulates the actuators the central talks to by radio. The constructor expands each spec into
 * one entry per channel with default settings. Receive checks the telegram's code, queues an
 * acknowledgement when the mode byte is 1 and picks the addressed entries through Targets. It logs
 * the telegram in each entry, then answers a status request from the first target, updates teach
 * mode or applies the device command. Returned pointers point into the entry vector.
 */
#include "SimRadioDevices.h"

#include "SimDeviceCommands.h"
#include "SimDeviceStatus.h"

#include <algorithm>

namespace quillon {
namespace {

using namespace simtelegram;

constexpr uint8_t kAllChannels = 0xFF;

// Channel 1..8 becomes its status bit, so channel 3 gives 0x04; any other value gives 0.
uint8_t ChannelBit(uint8_t channel)
{
    return channel >= 1 && channel <= 8 ? static_cast<uint8_t>(1u << (channel - 1)) : 0;
}

SimRadioDevice Channel(SimDeviceKind kind, const SimRadioCode& code, uint8_t channel, const SimDeviceSettings& settings)
{
    SimRadioDevice device;
    device.kind = kind;
    device.code = code;
    device.channel = channel;
    device.settings = settings;
    return device;
}

SimDeviceSettings BlindSettings(uint8_t position, uint8_t version, uint8_t automatics, uint8_t runTime)
{
    SimDeviceSettings s;
    s.position = position;
    s.version = version;
    s.automatics = automatics;
    s.runTime = runTime;
    s.sunPosition = 80;
    s.ventilationPosition = 20;
    s.slatPosition = 50;
    return s;
}

SimDeviceSettings OutputSettings(uint8_t position, uint8_t version, uint8_t automatics)
{
    SimDeviceSettings s;
    s.position = position;
    s.version = version;
    s.automatics = automatics;
    s.runTime = 0;
    return s;
}

// Half degrees from -40.
uint8_t Temperature(int tenths)
{
    // Example: 21.5 °C (215 tenths) gives (215 + 400) / 5 = 123; readings below -40 °C clamp to 0
    // and those above 87.5 °C clamp to 255.
    return static_cast<uint8_t>(std::clamp((tenths + 400) / 5, 0, 255));
}

} // namespace

std::vector<SimRadioDevice> SimRadioDevices::FromSpec(const SimDeviceSpec& spec)
{
    std::vector<SimRadioDevice> channels;
    switch (spec.kind) {
    case SimDeviceSpecKind::Blind:
        channels.push_back(Channel(SimDeviceKind::Blind, spec.code, 1, BlindSettings(40, 0x23, 0x05, 30)));
        break;
    case SimDeviceSpecKind::Dimmer:
        channels.push_back(Channel(SimDeviceKind::Dimmer, spec.code, 1, OutputSettings(75, 0x12, 0x01)));
        break;
    case SimDeviceSpecKind::Switch:
        channels.push_back(Channel(SimDeviceKind::Switch, spec.code, 1, OutputSettings(1, 0x31, 0x00)));
        break;
    case SimDeviceSpecKind::TwoChannel:
        channels.push_back(Channel(SimDeviceKind::Blind, spec.code, 1, BlindSettings(60, 0x14, 0x03, 45)));
        channels.push_back(Channel(SimDeviceKind::Switch, spec.code, 2, OutputSettings(0, 0x14, 0x01)));
        break;
    case SimDeviceSpecKind::Thermostat: {
        SimDeviceSettings s = OutputSettings(0, 0x15, 0x00);
        s.temperature = Temperature(spec.temperatureTenths.value_or(215));
        channels.push_back(Channel(SimDeviceKind::Thermostat, spec.code, 1, s));
        break;
    }
    case SimDeviceSpecKind::Sensor:
        return {};
    }
    for (SimRadioDevice& device : channels) {
        // Only the TwoChannel kind yields more than one entry, and multiChannel makes Targets
        // honour the channel parameter for it.
        device.multiChannel = channels.size() > 1;
        // The described position and version are those of channel 1.
        if (device.channel == 1 && spec.position)
            device.settings.position = static_cast<uint8_t>(*spec.position);
        if (device.channel == 1 && spec.version)
            device.settings.version = *spec.version;
        // The factory copy is taken after the spec's overrides, so those count as the device's
        // factory state.
        device.factory = device.settings;
    }
    return channels;
}

SimRadioDevices::SimRadioDevices(const std::vector<SimDeviceSpec>& specs)
{
    for (const SimDeviceSpec& spec : specs) {
        for (SimRadioDevice& device : FromSpec(spec))
            devices_.push_back(std::move(device));
    }
}

bool SimRadioDevices::Answers(const SimRadioCode& code) const
{
    return std::any_of(devices_.begin(), devices_.end(), [&](const SimRadioDevice& d) { return d.code == code; });
}

SimRadioDevice* SimRadioDevices::Find(const SimRadioCode& code)
{
    const auto it = std::find_if(devices_.begin(), devices_.end(), [&](const SimRadioDevice& d) { return d.code == code; });
    // The pointer refers into devices_ and stays valid only while the vector is not resized.
    return it == devices_.end() ? nullptr : &*it;
}

SimRadioDevice* SimRadioDevices::Find(const SimRadioCode& code, uint8_t channel)
{
    const auto it = std::find_if(devices_.begin(), devices_.end(),
                                 [&](const SimRadioDevice& d) { return d.code == code && d.channel == channel; });
    return it == devices_.end() ? nullptr : &*it;
}

SimTelegram SimRadioDevices::StatusOf(std::size_t i, uint8_t channel) const
{
    // at() throws std::out_of_range for an index past the last entry.
    const SimRadioDevice& device = devices_.at(i);
    const uint8_t bit = ChannelBit(channel);
    // A channel outside 1..8 falls back to the bit of the entry's own channel.
    return DeviceStatus(device, bit != 0 ? bit : ChannelBit(device.channel));
}

std::vector<SimRadioDevice*> SimRadioDevices::Targets(const SimRadioCode& code, uint8_t parameter)
{
    std::vector<SimRadioDevice*> targets;
    for (SimRadioDevice& device : devices_) {
        if (device.code != code)
            continue;
        // For a two-channel code, parameter 2 selects only the switch entry and 0xFF selects both;
        // parameter 0 selects neither, so Receive then sends at most the acknowledgement.
        if (!device.multiChannel || parameter == kAllChannels || parameter == device.channel)
            targets.push_back(&device);
    }
    return targets;
}

std::vector<SimTelegram> SimRadioDevices::Receive(const SimTelegram& request)
{
    const uint8_t parameter = request[telegram::kParameter];
    const uint8_t group = request[telegram::kGroup];
    const uint8_t command = request[telegram::kCommand];
    std::vector<SimTelegram> replies;
    if (!Answers(CodeOf(request)))
        return replies;
    // The acknowledgement is queued first, so it comes before a status reply in the returned
    // order.
    if (request[telegram::kMode] == 1)
        replies.push_back(AcknowledgementOf(request));
    const std::vector<SimRadioDevice*> targets = Targets(CodeOf(request), parameter);
    for (SimRadioDevice* device : targets)
        device->received.push_back(request);
    if (targets.empty())
        return replies;
    if (group == kDeviceStatusGroup && command == kStatusRequest) {
        // A status request is answered once, by the first target in entry order, even when 0xFF
        // selects several channels.
        const SimRadioDevice& device = *targets.front();
        const uint8_t bit = ChannelBit(parameter);
        replies.push_back(DeviceStatus(device, bit != 0 ? bit : ChannelBit(device.channel)));
        return replies;
    }
    for (SimRadioDevice* device : targets) {
        device->lastGroup = group;
        device->lastCommand = command;
        // Other commands of the teach group only update lastGroup and lastCommand and leave the
        // teach mode as it is.
        if (group == telegram::kTeachGroup) {
            if (command == static_cast<uint8_t>(SimTeachAction::TeachIn) || command == static_cast<uint8_t>(SimTeachAction::TeachOut))
                device->teachMode = static_cast<SimTeachAction>(command);
            else if (command == static_cast<uint8_t>(SimTeachAction::EndTeach))
                device->teachMode.reset();
        } else {
            (void)ApplyDeviceCommand(*device, request);
        }
    }
    // Commands other than status requests add no reply of their own, since the result of
    // ApplyDeviceCommand is discarded.
    return replies;
}

std::vector<SimRadioDevice*> SimRadioDevices::InTeachMode(SimTeachAction action)
{
    std::vector<SimRadioDevice*> waiting;
    for (SimRadioDevice& device : devices_) {
        // Compares the optional with the action, so entries without a teach mode never match.
        if (device.teachMode == action)
            waiting.push_back(&device);
    }
    return waiting;
}

void SimRadioDevices::EndTeachMode()
{
    for (SimRadioDevice& device : devices_)
        device.teachMode.reset();
}

} // namespace quillon
