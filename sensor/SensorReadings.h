#pragma once

#include "LinkPacket.h"

#include <array>
#include <cstdint>
#include <string>

// What the sensor's status answers say: its readings (group 0x13) and its clock (group 0x10).
// Both arrive among the frames the central passes on; the pages test them with IsStatusAnswer.
namespace quillon {

struct SensorReadings {
    // Bit 2 of telegram byte 7 set: the sensor measured the brightness. The value is shown only
    // then; a clear bit means there is no brightness to show.
    bool brightnessValid = false;
    int brightness = 0;       // bytes 7 (bits 0..1) and 8
    double azimuth = 0.0;     // degrees, byte 10 x 1.5
    int elevation = 0;        // degrees, byte 11 - 90
    double temperature = 0.0; // degrees, bytes 12 (bits 0..2) and 13, tenths above -40
    bool rain = false;        // bit 7 of byte 12
    double wind = 0.0;        // bytes 14 (bits 0..1) and 15, tenths
};
[[nodiscard]] SensorReadings DecodeSensorReadings(const LinkPacket& frame);

struct SensorClockReading {
    bool set = false;                  // byte 8 not 0: the clock was set
    std::array<int, 7> bcdFields{};    // bytes 9..15 read as binary-coded decimal
};
[[nodiscard]] SensorClockReading DecodeSensorClock(const LinkPacket& frame);

} // namespace quillon
