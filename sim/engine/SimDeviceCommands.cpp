/*
 * Turns a command telegram addressed to one channel into changes to that channel's simulated
 * settings. ApplyDeviceCommand reads the group, the command and the data bytes from the telegram,
 * filters by channel kind and hands off to one helper per group. Each helper writes the settings
 * in place and reports whether it knew the command, so an unknown command changes nothing.
 */
#include "SimDeviceCommands.h"

#include <algorithm>

namespace quillon {
namespace {

enum Group : uint8_t { kDrive = 1, kAutomatic = 2, kDriveSetting = 3, kSlatSetting = 4, kDimmerSetting = 5 };

// Caps a percentage at 100: 150 becomes 100, and 100 or below stays as it is.
uint8_t Percent(uint8_t value)
{
    return std::min<uint8_t>(value, 100);
}

bool Drive(SimRadioDevice& device, uint8_t command, const uint8_t* data)
{
    const bool isSwitch = device.kind == SimDeviceKind::Switch;
    uint8_t& position = device.settings.position;
    switch (command) {
    case 1:
        position = isSwitch ? 1 : 100;
        return true;
    case 2:
        position = 0;
        return true;
    case 3:
        return true; // it moves at once, so there is nothing to stop
    case 4:
        // A switch keeps 0 or 1 where other channels keep a percentage, so data 0 = 40 turns a
        // switch on and sets a blind or dimmer to 40.
        position = isSwitch ? (data[0] != 0 ? 1 : 0) : Percent(data[0]);
        return true;
    default:
        return false;
    }
}

bool Automatic(SimDeviceSettings& s, uint8_t command, const uint8_t* data)
{
    if (command < 1 || command > 7)
        return false;
    // Command c owns bit c - 1: command 3 sets or clears 0x04 and leaves the other automatics as
    // they were.
    const auto bit = static_cast<uint8_t>(1u << (command - 1));
    s.automatics = data[0] != 0 ? static_cast<uint8_t>(s.automatics | bit) : static_cast<uint8_t>(s.automatics & ~bit);
    return true;
}

bool DriveSetting(SimDeviceSettings& s, uint8_t command, const uint8_t* data)
{
    switch (command) {
    // A run time of 0 is raised to 1.
    case 1: s.runTime = std::max<uint8_t>(data[0], 1); return true;
    case 2: s.sunPosition = Percent(data[1]); return true;
    case 3: s.ventilationPosition = Percent(data[1]); return true;
    case 4: s.ventilationOn = data[0] != 0; return true;
    case 5: s.rainRelease = data[0] != 0; return true;
    case 6: s.windRelease = data[0] != 0; return true;
    case 7: ++s.functionChanges; return true;
    default: return false;
    }
}

bool SlatSetting(SimDeviceSettings& s, uint8_t command, const uint8_t* data)
{
    switch (command) {
    case 1: s.slatOrStaircase = data[0] != 0; return true;
    case 2: s.slatOnSun = data[0] != 0; return true;
    case 3: s.slatOnVentilation = data[0] != 0; return true;
    case 4: s.slatOnWindowX = data[0] != 0; return true;
    case 5: s.slatStopOnDown = data[0] != 0; return true;
    case 6: s.slatPosition = Percent(data[4]); return true;
    case 7: s.reversingFactor = Percent(data[0]); return true;
    case 8: s.slatRunTime = std::min<uint8_t>(data[0], 63); return true;
    case 9:
        s.deadTimeOption = data[0];
        s.deadTime = std::min<uint8_t>(data[1], 50);
        return true;
    default: return false;
    }
}

bool DimmerSetting(SimRadioDevice& device, uint8_t command, const uint8_t* data)
{
    SimDeviceSettings& s = device.settings;
    switch (command) {
    case 1: s.slatOrStaircase = data[0] != 0; return true;
    // Data 2 is the high byte and bit 15 is dropped: 0x87 and 0x08 give 0x0708, which is 1800
    // tenths.
    case 2: s.staircaseTime = static_cast<uint16_t>(((data[2] << 8) | data[3]) & 0x7FFF); return true;
    case 3: s.intermediateOn = data[0] != 0; return true;
    case 4: s.intermediateManual = data[0] != 0; return true;
    case 5: s.intermediatePosition = Percent(data[1]); return true;
    case 6: {
        // The reset counter is read before the factory settings overwrite the whole struct, so it
        // keeps counting up instead of falling back to the factory value.
        const int resets = s.resets + 1;
        s = device.factory;
        s.resets = resets;
        s.lastReset = data[0];
        return true;
    }
    default: return false;
    }
}

} // namespace

bool ApplyDeviceCommand(SimRadioDevice& device, const SimTelegram& command)
{
    if (device.kind == SimDeviceKind::Thermostat)
        return false; // it only reports
    const uint8_t group = command[telegram::kGroup];
    const uint8_t code = command[telegram::kCommand];
    const uint8_t* data = command.data() + telegram::kExtension;
    const bool blind = device.kind == SimDeviceKind::Blind;
    switch (group) {
    case kDrive:
        return Drive(device, code, data);
    case kAutomatic:
        return Automatic(device.settings, code, data);
    case kDriveSetting:
        // The && skips the helper for a channel that is not a blind, so its settings stay
        // untouched and the command counts as unknown; group 5 reaches only dimmers and switches
        // because thermostats returned earlier.
        return blind && DriveSetting(device.settings, code, data);
    case kSlatSetting:
        return blind && SlatSetting(device.settings, code, data);
    case kDimmerSetting:
        return !blind && DimmerSetting(device, code, data);
    default:
        return false;
    }
}

} // namespace quillon
