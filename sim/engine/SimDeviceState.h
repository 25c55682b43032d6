#pragma once

#include "SimTelegram.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace quillon {

// How a channel answers and what its commands change: a blind drive (also channel 1 of the
// two-channel device), a dimmer, a switching output (also channel 2 of the two-channel device)
// or a room thermostat.
enum class SimDeviceKind { Blind, Dimmer, Switch, Thermostat };

// The teach telegrams of group 6 and the central's teach keys share their actions.
enum class SimTeachAction : uint8_t { TeachIn = 1, TeachOut = 2, EndTeach = 3 };

// The settings of one channel of a radio device, what its status telegram reports and its
// command telegrams change.
struct SimDeviceSettings {
    uint8_t position = 0;    // percent of travel or brightness; a switch: 0 off, 1 on
    uint8_t version = 0x10;  // two decimal digits, one a nibble
    uint8_t automatics = 0;  // bits 0..6: time, sun, morning and evening twilight, rain, wind, manual
    bool slatOrStaircase = false; // a blind's slat operation, a dimmer's or switch's staircase light
    uint8_t runTime = 30;    // seconds, 1..255
    // Blind settings.
    uint8_t sunPosition = 0;         // percent
    bool rainRelease = false;
    bool ventilationOn = false;
    uint8_t ventilationPosition = 0; // percent
    bool windRelease = false;
    uint8_t slatRunTime = 9;         // tenths of a second, 0..63
    bool slatOnWindowX = false;
    bool slatOnVentilation = false;
    bool slatOnSun = false;
    uint8_t slatPosition = 0;        // percent
    bool slatStopOnDown = false;
    uint8_t reversingFactor = 0;     // percent
    uint8_t deadTimeOption = 0;
    uint8_t deadTime = 0;            // units of 20 ms, 0..50
    int functionChanges = 0;
    // Dimmer and switch settings.
    uint16_t staircaseTime = 1800;   // tenths of a second, 0..32767
    bool intermediateOn = false;
    bool intermediateManual = false;
    uint8_t intermediatePosition = 50; // percent
    int resets = 0;
    uint8_t lastReset = 0;             // the kind of the last reset command
    // Thermostat: half degrees from -40 degrees.
    uint8_t temperature = 0;

    friend bool operator==(const SimDeviceSettings&, const SimDeviceSettings&) = default;
};

// One channel of a radio device within reach of the central: what a device word of the central
// names. The channels of one device share its radio code.
struct SimRadioDevice {
    SimDeviceKind kind = SimDeviceKind::Blind;
    SimRadioCode code{};
    uint8_t channel = 1;       // 1..8
    bool multiChannel = false; // answers only telegrams for its own channel
    SimDeviceSettings settings;
    SimDeviceSettings factory; // what a reset command brings back
    std::optional<SimTeachAction> teachMode; // set by a teach telegram, until the central acts
    std::vector<SimTelegram> received;       // every telegram addressed to it, in order
    // The last command it received (group and command), reported in its status.
    uint8_t lastGroup = 0;
    uint8_t lastCommand = 0;
};

} // namespace quillon
