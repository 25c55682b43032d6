/*
 * Turns the bytes of sensor frames into measurements and clock fields.
 */
#include "SensorReadings.h"

namespace quillon {

namespace {

int FromBcd(uint8_t value)
{
    // 0x59 gives 59.
    return (value >> 4) * 10 + (value & 0x0F);
}

} // namespace

SensorReadings DecodeSensorReadings(const LinkPacket& frame)
{
    const auto& t = frame.data;
    SensorReadings r;
    r.brightnessValid = (t[7] & 0x04) != 0;
    // Byte 7's low two bits with byte 8 form ten bits: 0x05, 0x10 gives valid, 272.
    r.brightness = ((t[7] << 8) & 0x3FF) | t[8];
    r.azimuth = t[10] * 1.5;
    r.elevation = t[11] - 90;
    // Eleven bits, offset 400, in tenths: 650 gives 25.0; byte 12's top bit is rain.
    r.temperature = ((((t[12] << 8) & 0x7FF) | t[13]) - 400) / 10.0;
    r.rain = (t[12] & 0x80) != 0;
    r.wind = (((t[14] << 8) & 0x3FF) | t[15]) / 10.0;
    return r;
}

SensorClockReading DecodeSensorClock(const LinkPacket& frame)
{
    SensorClockReading clock;
    clock.set = frame.data[8] != 0;
    for (std::size_t i = 0; i < clock.bcdFields.size(); ++i)
        clock.bcdFields[i] = FromBcd(frame.data[9 + i]);
    return clock;
}

} // namespace quillon
