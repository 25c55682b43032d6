/*
 * Builds the status reply of a device channel by packing its settings into the payload bytes that
 * simstatus names. The common bytes are written for every kind. A thermostat then swaps in its
 * temperature and stops, while the other kinds add their automatics byte and their kind-specific
 * bytes.
 */
#include "SimDeviceStatus.h"

namespace quillon {
namespace {

using namespace simstatus;

uint8_t Bit7(bool on)
{
    return on ? 0x80 : 0x00;
}

// Indexes payload bytes, so p[n] is telegram byte kPayloadStart + n and the simstatus constants
// can be used as they stand.
class Payload {
public:
    explicit Payload(SimTelegram& telegram) : telegram_(telegram) {}
    uint8_t& operator[](std::size_t n) { return telegram_[kPayloadStart + n]; }

private:
    SimTelegram& telegram_;
};

void BlindSettings(const SimDeviceSettings& s, Payload& p)
{
    p[kRunTime] = s.runTime;
    // Each value is masked to its field's width before a flag is or-ed in, so a setting above 127
    // cannot reach the flag bit.
    p[kSunPosition] = static_cast<uint8_t>((s.sunPosition & 0x7F) | Bit7(s.rainRelease));
    // With ventilation off the reply reports position 0, but the stored position is kept for when
    // ventilation comes back on.
    const uint8_t ventilation = s.ventilationOn ? s.ventilationPosition : 0;
    p[kVentilation] = static_cast<uint8_t>((ventilation & 0x7F) | Bit7(s.windRelease));
    p[kSlatRunTime] = static_cast<uint8_t>((s.slatRunTime & 0x3F) | (s.slatOnWindowX ? 0x40 : 0) | Bit7(s.slatOnVentilation));
    p[kSlatPosition] = static_cast<uint8_t>((s.slatPosition & 0x7F) | Bit7(s.slatOnSun));
}

void StaircaseTime(const SimDeviceSettings& s, Payload& p)
{
    // High byte first, 15 bits: 1800 tenths gives 0x07 and then 0x08.
    p[kStaircaseTime] = static_cast<uint8_t>((s.staircaseTime >> 8) & 0x7F);
    p[kStaircaseTime + 1] = static_cast<uint8_t>(s.staircaseTime & 0xFF);
}

} // namespace

SimTelegram DeviceStatus(const SimRadioDevice& device, uint8_t channelBit)
{
    using namespace simtelegram;
    SimTelegram t = Make(kDataReply, device.code, channelBit, kDeviceStatusGroup, kStatusRequest | kReplyBit);
    Payload p(t);
    const SimDeviceSettings& s = device.settings;
    p[kPosition] = s.position;
    p[kVersion] = s.version;
    p[kLastGroup] = device.lastGroup;
    p[kLastCommand] = device.lastCommand;
    if (device.kind == SimDeviceKind::Thermostat) {
        p[kPosition] = s.temperature;
        return t;
    }
    p[kAutomatics] = static_cast<uint8_t>((s.automatics & 0x7F) | Bit7(s.slatOrStaircase));
    switch (device.kind) {
    case SimDeviceKind::Blind:
        BlindSettings(s, p);
        break;
    case SimDeviceKind::Dimmer:
        StaircaseTime(s, p);
        p[kIntermediatePosition] = static_cast<uint8_t>(s.intermediatePosition & 0x7F);
        p[kIntermediateFlags] = static_cast<uint8_t>((s.intermediateOn ? 0x01 : 0) | (s.intermediateManual ? 0x02 : 0));
        break;
    case SimDeviceKind::Switch:
        // Any nonzero position is reported as 1.
        p[kPosition] = s.position != 0 ? 1 : 0;
        StaircaseTime(s, p);
        break;
    case SimDeviceKind::Thermostat:
        break;
    }
    return t;
}

} // namespace quillon
