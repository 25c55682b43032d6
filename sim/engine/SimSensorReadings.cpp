// What the simulated sensor measures and what its clock says, as functions of the engine's time,
// and the telegrams it hears besides the memory transfer.
#include "SimSensor.h"

#include <algorithm>
#include <chrono>

namespace quillon {

using namespace simtelegram;

namespace {

constexpr uint8_t Bcd(int value)
{
    return static_cast<uint8_t>((value / 10) * 16 + value % 10);
}

constexpr int FromBcd(uint8_t value)
{
    return (value >> 4) * 10 + (value & 0x0F);
}

} // namespace

SimTelegram SimSensor::ReadingsAt(const SimRadioCode& code, Milliseconds now)
{
    // One step a minute. Brightness 200..999 (not measured in the last minute of every ten), sun
    // from 90 degrees round in steps of 1.5 and 10..59 degrees high, temperature 19.5..23.4
    // degrees with rain every other five minutes, wind 3.2 m/s and more.
    const auto step = static_cast<int>(std::chrono::duration_cast<std::chrono::minutes>(now).count());
    const bool brightnessValid = step % 10 != 9;
    const int brightness = 200 + (7 * step) % 800;
    const int azimuth = (60 + step) % 240;
    const int elevation = 10 + step % 50;
    const int temperature = 195 + step % 40 + 400;
    const bool rain = (step / 5) % 2 == 1;
    const int wind = 32 + (3 * step) % 200;

    SimTelegram t = Make(kDataReply, code, 0, kReadingsGroup, kStatusRequest | kReplyBit);
    t[7] = static_cast<uint8_t>((brightnessValid ? 0x04 : 0x00) | ((brightness >> 8) & 0x03));
    t[8] = static_cast<uint8_t>(brightness & 0xFF);
    t[10] = static_cast<uint8_t>(azimuth);
    t[11] = static_cast<uint8_t>(elevation + 90);
    t[12] = static_cast<uint8_t>((rain ? 0x80 : 0x00) | ((temperature >> 8) & 0x07));
    t[13] = static_cast<uint8_t>(temperature & 0xFF);
    t[14] = static_cast<uint8_t>((wind >> 8) & 0x03);
    t[15] = static_cast<uint8_t>(wind & 0xFF);
    return t;
}

SimTelegram SimSensor::Readings() const
{
    return ReadingsAt(Code(), Now());
}

std::array<uint8_t, 7> SimSensor::ClockAt(Milliseconds now) const
{
    using namespace std::chrono;
    const year_month_day date{year{2000 + FromBcd(clockSetTo_[0])}, month{static_cast<unsigned>(FromBcd(clockSetTo_[1]))},
                              day{static_cast<unsigned>(FromBcd(clockSetTo_[3]))}};
    if (!date.ok())
        return clockSetTo_; // a clock set to no date stands still
    const sys_seconds setTo = sys_days{date} + hours{FromBcd(clockSetTo_[4])} + minutes{FromBcd(clockSetTo_[5])} +
                              seconds{FromBcd(clockSetTo_[6])};
    const sys_seconds shown = setTo + duration_cast<seconds>(now - clockBase_);
    const sys_days shownDay = floor<days>(shown);
    const year_month_day shownDate{shownDay};
    const hh_mm_ss time{shown - shownDay};
    return {Bcd((static_cast<int>(shownDate.year()) - 2000) % 100),
            Bcd(static_cast<int>(static_cast<unsigned>(shownDate.month()))),
            Bcd(static_cast<int>(weekday{shownDay}.c_encoding())),
            Bcd(static_cast<int>(static_cast<unsigned>(shownDate.day()))),
            Bcd(static_cast<int>(time.hours().count())),
            Bcd(static_cast<int>(time.minutes().count())),
            Bcd(static_cast<int>(time.seconds().count()))};
}

SimTelegram SimSensor::ClockStatus() const
{
    SimTelegram t = Make(kDataReply, Code(), 0, kClockGroup, kStatusRequest | kReplyBit);
    t[8] = clockSet_ ? 1 : 0;
    const std::array<uint8_t, 7> clock = ClockAt(Now());
    std::copy(clock.begin(), clock.end(), t.begin() + 9);
    return t;
}

void SimSensor::SetClock(const SimTelegram& request)
{
    // Extension: 0x00, 0x01, then year, month, day of week, day, hour, minute, second.
    std::copy_n(request.begin() + telegram::kExtension + 2, clockSetTo_.size(), clockSetTo_.begin());
    clockBase_ = Now();
    clockSet_ = true;
}

void SimSensor::Hear(const SimTelegram& request)
{
    const std::lock_guard lock(heardMutex_);
    heard_.push_back(request);
}

std::vector<SimTelegram> SimSensor::Heard() const
{
    const std::lock_guard lock(heardMutex_);
    return heard_;
}

void SimSensor::ClearHeard()
{
    const std::lock_guard lock(heardMutex_);
    heard_.clear();
}

} // namespace quillon
