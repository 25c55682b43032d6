/*
 * Carries out the teach keys the PC presses on the central, matching radio devices in reach
 * against the device table. A device waiting in teach mode for the pressed action takes priority.
 * Otherwise the key falls back to a search over all devices. Each path ends in the six-byte result
 * from Result.
 */
#include "SimTeachKeys.h"

namespace quillon {
namespace {

using namespace simkey;

// With no device, bytes 2..5 stay zero, which reports no code and channel 0.
std::vector<uint8_t> Result(uint8_t type, uint8_t key, const SimRadioDevice* device = nullptr)
{
    std::vector<uint8_t> data(kResultLength, 0);
    data[0] = type;
    data[1] = key;
    if (device != nullptr) {
        std::copy(device->code.begin(), device->code.end(), data.begin() + 2);
        data[5] = device->channel;
    }
    return data;
}

std::vector<uint8_t> TeachIn(uint8_t key, SimRadioDevices& devices, SimDeviceTable& table)
{
    SimRadioDevice* device = nullptr;
    // Only the first device waiting for teach-in is considered.
    if (const auto waiting = devices.InTeachMode(SimTeachAction::TeachIn); !waiting.empty()) {
        device = waiting.front();
        if (table.Find(device->code, device->channel)) {
            // An already-taught device still leaves teach mode.
            device->teachMode.reset();
            return Result(kAlreadyTaught, key, device);
        }
    } else {
        // The fallback picks the first device, in list order, whose code and channel are not in
        // the table.
        for (SimRadioDevice& candidate : devices.Devices()) {
            if (!table.Find(candidate.code, candidate.channel)) {
                device = &candidate;
                break;
            }
        }
    }
    if (device == nullptr)
        return Result(kNoDevice, key);
    // If the table is full, the device keeps its teach mode.
    if (!table.Add(device->code, device->channel))
        return Result(kTableFull, key, device);
    device->teachMode.reset();
    return Result(kTaughtIn, key, device);
}

std::vector<uint8_t> TeachOut(uint8_t key, SimRadioDevices& devices, SimDeviceTable& table)
{
    SimRadioDevice* device = nullptr;
    if (const auto waiting = devices.InTeachMode(SimTeachAction::TeachOut); !waiting.empty()) {
        device = waiting.front();
        // Teach mode ends before the check, so a device that was not taught also leaves it.
        device->teachMode.reset();
        if (!table.Find(device->code, device->channel))
            return Result(kNotTaught, key, device);
    } else {
        // Iterating in reverse finds the last taught device in list order.
        for (auto it = devices.Devices().rbegin(); it != devices.Devices().rend() && device == nullptr; ++it) {
            if (table.Find(it->code, it->channel))
                device = &*it;
        }
    }
    if (device == nullptr)
        return Result(kNoDevice, key);
    (void)table.Remove(device->code, device->channel);
    return Result(kTaughtOut, key, device);
}

} // namespace

// Keys 1 to 3 are compared with the SimTeachAction values, and any other key gives result 12.
std::vector<uint8_t> PressTeachKey(uint8_t key, SimRadioDevices& devices, SimDeviceTable table)
{
    switch (key) {
    case static_cast<uint8_t>(SimTeachAction::TeachIn):
        return TeachIn(key, devices, table);
    case static_cast<uint8_t>(SimTeachAction::TeachOut):
        return TeachOut(key, devices, table);
    case static_cast<uint8_t>(SimTeachAction::EndTeach):
        devices.EndTeachMode();
        return Result(kTeachModeEnded, key);
    default:
        return Result(kUnknownKey, key);
    }
}

} // namespace quillon
