#include "SimRadioDevices.h"

#include <algorithm>

namespace quillon {

using namespace simtelegram;

SimRadioDevices::SimRadioDevices()
{
    devices_.push_back({SimDeviceKind::Blind, {0x41, 0x1A, 0x01}, 40, 0x23, 0x05, 30, {}});
    devices_.push_back({SimDeviceKind::Dimmer, {0x43, 0x1A, 0x02}, 75, 0x12, 0x01, 0, {}});
    devices_.push_back({SimDeviceKind::Switch, {0x45, 0x1A, 0x03}, 100, 0x31, 0x00, 0, {}});
}

bool SimRadioDevices::Answers(const SimRadioCode& code) const
{
    return std::any_of(devices_.begin(), devices_.end(), [&](const SimRadioDevice& d) { return d.code == code; });
}

SimRadioDevice* SimRadioDevices::Find(const SimRadioCode& code)
{
    const auto it = std::find_if(devices_.begin(), devices_.end(), [&](const SimRadioDevice& d) { return d.code == code; });
    return it == devices_.end() ? nullptr : &*it;
}

SimTelegram SimRadioDevices::StatusOf(std::size_t i, uint8_t channel) const
{
    const SimRadioDevice& device = devices_.at(i);
    const uint8_t mask = (channel >= 1 && channel <= 8) ? static_cast<uint8_t>(1u << (channel - 1)) : 1;
    SimTelegram t = Make(kDataReply, device.code, mask, kDeviceStatusGroup, kStatusRequest | kReplyBit);
    t[kPositionByte] = device.position;
    t[kVersionByte] = device.version;
    t[9] = device.automatics;
    t[10] = device.runTime;
    for (auto it = device.received.rbegin(); it != device.received.rend(); ++it) {
        if ((*it)[telegram::kGroup] != kDeviceStatusGroup) {
            t[11] = (*it)[telegram::kGroup];
            t[12] = (*it)[telegram::kCommand];
            break;
        }
    }
    return t;
}

std::vector<SimTelegram> SimRadioDevices::Receive(const SimTelegram& request)
{
    SimRadioDevice* device = Find(CodeOf(request));
    if (device == nullptr)
        return {};
    device->received.push_back(request);
    std::vector<SimTelegram> replies;
    if (request[telegram::kMode] == 1)
        replies.push_back(AcknowledgementOf(request));
    if (request[telegram::kGroup] == kDeviceStatusGroup && request[telegram::kCommand] == kStatusRequest) {
        const auto index = static_cast<std::size_t>(device - devices_.data());
        replies.push_back(StatusOf(index, request[telegram::kParameter]));
    }
    return replies;
}

std::vector<SimDeviceEntry> SimRadioDevices::Entries() const
{
    std::vector<SimDeviceEntry> entries;
    for (const SimRadioDevice& device : devices_)
        entries.push_back({device.code, 0, 0});
    return entries;
}

} // namespace quillon
