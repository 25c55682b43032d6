#pragma once

#include "TimeWord.h"
#include "TwilightWeek.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// The records of the sensor image by their names: the threshold header, the general settings, a
// threshold group's block and an entry of the code list. A view edits the bytes of the image and
// owns none of them. A view of a record the image does not have (no sensor image or design, a
// group or entry out of range, bytes of the wrong length) is empty: it reads 0 and stores nothing,
// and a setter given a value or a group out of its range stores nothing and says so.
namespace quillon {

class CSpeicherManager;

template <std::size_t Size>
class SensorRecord {
public:
    static constexpr std::size_t kSize = Size;

    SensorRecord() = default;
    explicit SensorRecord(std::span<uint8_t> bytes) : bytes_(bytes.size() == Size ? bytes : std::span<uint8_t>{}) {}

    [[nodiscard]] bool Exists() const { return !bytes_.empty(); }

protected:
    [[nodiscard]] uint8_t Byte(std::size_t offset) const { return offset < bytes_.size() ? bytes_[offset] : 0; }
    bool SetByte(std::size_t offset, uint8_t value)
    {
        if (offset >= bytes_.size())
            return false;
        bytes_[offset] = value;
        return true;
    }

private:
    std::span<uint8_t> bytes_;
};

// The head of the thresholds: whether the sensor switches its groups at all, and how many
// threshold sets it holds.
class SensorThresholdHeader : public SensorRecord<6> {
public:
    static constexpr std::size_t kActive = 0; // 1 on, 0 off
    static constexpr std::size_t kSetCount = 1;

    using SensorRecord::SensorRecord;

    [[nodiscard]] bool Active() const { return Byte(kActive) != 0; }
    bool SetActive(bool on) { return SetByte(kActive, on ? 1 : 0); }
    [[nodiscard]] int SetCount() const { return Byte(kSetCount); }
};

// The two values of the expert settings, in the order the general page shows their sliders.
enum class ExpertValue : std::size_t {
    Sensitivity = 0, // of the brightness measurement, 1..10
    WindFactor = 1,  // correction of the wind measurement in hundredths, 50..200
};

// The general settings: the expert values, then each threshold group's twilight factor (a nibble,
// two groups a byte, the even group in the low nibble), morning and evening.
class SensorGeneralSettings : public SensorRecord<8> {
public:
    static constexpr std::size_t kMorningFactors = 2;
    static constexpr std::size_t kEveningFactors = 5;
    static constexpr int kFactorMaximum = 0x0F;

    using SensorRecord::SensorRecord;

    [[nodiscard]] uint8_t Expert(ExpertValue value) const { return Byte(static_cast<std::size_t>(value)); }
    bool SetExpert(ExpertValue value, uint8_t stored) { return SetByte(static_cast<std::size_t>(value), stored); }
    // The stored factor 0..15 of group 0..4; 0 for a group out of range.
    [[nodiscard]] int TwilightFactor(TwilightTime time, int group) const;
    bool SetTwilightFactor(TwilightTime time, int group, int factor);
};

// What a threshold group switches on, each a byte of its block: 1 on, 0 off.
enum class ThresholdSwitch : std::size_t {
    Sun = 0,
    Brightness = 1,
    Wind = 3,
    Rain = 4,
    Temperature = 6,
};

// The settings of a threshold group, each a byte of its block, stored from 0 (see
// SensorThresholds.h for how the pages show them).
enum class ThresholdSetting : std::size_t {
    Brightness = 7,
    Direction = 8,      // centre, in steps of 22.5 degrees
    DirectionWidth = 9, // half-width
    HeightCentre = 10,
    HeightWidth = 11,
    FirstDelay = 12,
    SecondDelay = 13,
    MorningBrightness = 14,
    EveningBrightness = 15,
    MorningDays = 16, // day mask: bit 0 Sunday, bits 1..6 Monday..Saturday
    EveningDays = 17,
    Temperature = 20,
};

// One threshold group's block.
class SensorThresholdBlock : public SensorRecord<22> {
public:
    static constexpr std::size_t kTwilight = 2;
    static constexpr uint8_t kMorningBit = 0x01;
    static constexpr uint8_t kEveningBit = 0x10;
    static constexpr std::size_t kWindTenths = 18; // low byte first

    using SensorRecord::SensorRecord;

    [[nodiscard]] bool IsOn(ThresholdSwitch which) const { return Byte(static_cast<std::size_t>(which)) != 0; }
    bool SetOn(ThresholdSwitch which, bool on) { return SetByte(static_cast<std::size_t>(which), on ? 1 : 0); }
    [[nodiscard]] uint8_t Get(ThresholdSetting which) const { return Byte(static_cast<std::size_t>(which)); }
    bool Set(ThresholdSetting which, uint8_t stored) { return SetByte(static_cast<std::size_t>(which), stored); }

    // Morning and evening twilight are bits of one byte.
    [[nodiscard]] bool TwilightOn(TwilightTime time) const { return (Byte(kTwilight) & TwilightBit(time)) != 0; }
    bool SetTwilightOn(TwilightTime time, bool on);
    // Both at once, as older sensors keep them: the byte holds the two bits or nothing.
    bool SetTwilightBothOn(bool on) { return SetByte(kTwilight, on ? (kMorningBit | kEveningBit) : 0); }
    [[nodiscard]] static ThresholdSetting TwilightBrightness(TwilightTime time)
    {
        return time == TwilightTime::Morning ? ThresholdSetting::MorningBrightness : ThresholdSetting::EveningBrightness;
    }
    [[nodiscard]] static ThresholdSetting TwilightDays(TwilightTime time)
    {
        return time == TwilightTime::Morning ? ThresholdSetting::MorningDays : ThresholdSetting::EveningDays;
    }

    [[nodiscard]] int WindTenths() const { return Byte(kWindTenths) | (Byte(kWindTenths + 1) << 8); }
    // A value outside 0..0xFFFF is refused.
    bool SetWindTenths(int tenths);

private:
    [[nodiscard]] static uint8_t TwilightBit(TwilightTime time)
    {
        return time == TwilightTime::Morning ? kMorningBit : kEveningBit;
    }
};

// An entry of the sensor's code list: the 3 bytes of a radio code (type code first) and a status
// byte. Entry 0 is the sensor itself.
class SensorCodeEntry : public SensorRecord<4> {
public:
    static constexpr std::size_t kCode = 0;
    static constexpr std::size_t kStatus = 3;

    using SensorRecord::SensorRecord;

    // The 24-bit code, first byte most significant.
    [[nodiscard]] uint32_t Code() const { return (uint32_t{Byte(0)} << 16) | (uint32_t{Byte(1)} << 8) | Byte(2); }
    [[nodiscard]] uint8_t TypeCode() const { return Byte(kCode); }
    // The code as the saved names and the device catalogue know a device: shifted up by a byte.
    [[nodiscard]] uint32_t DeviceKey() const { return Code() << 8; }
    // "69 0A 1B"
    [[nodiscard]] std::string AddressText() const;
    // 00 00 00: never used.
    [[nodiscard]] bool Unused() const { return Code() == 0; }
    // FF FF FF: erased.
    [[nodiscard]] bool Erased() const { return Code() == 0xFFFFFF; }
    [[nodiscard]] bool NamesReceiver() const { return !Unused() && !Erased(); }
    // Used, with a type code of a radio device (0x40..0x7F).
    [[nodiscard]] bool NamesRadioDevice() const { return !Unused() && TypeCode() >= 0x40 && TypeCode() <= 0x7F; }
};

// The twilight times of every threshold group: an hour and a minute per group, day row (0 Monday
// .. 6 Sunday) and time of day, where TwilightRowOffset puts them.
class SensorTwilightTimes : public SensorRecord<kTwilightTableSize> {
public:
    using SensorRecord::SensorRecord;

    // 0:00 for a group or a row out of range.
    [[nodiscard]] TimeOfDay Time(int group, int row, TwilightTime time) const;
};

// The views of the sensor image of the manager; empty without a sensor image or design.
[[nodiscard]] SensorThresholdHeader ThresholdHeaderOf(CSpeicherManager& manager);
[[nodiscard]] SensorGeneralSettings GeneralSettingsOf(CSpeicherManager& manager);
[[nodiscard]] SensorTwilightTimes TwilightTimesOf(CSpeicherManager& manager);
// Empty for a group outside 0..4.
[[nodiscard]] SensorThresholdBlock ThresholdBlockOf(CSpeicherManager& manager, int group);
// Empty for an entry outside the code list (without a sensor image: every entry).
[[nodiscard]] SensorCodeEntry CodeEntryOf(CSpeicherManager& manager, int entry);

// The sending interval byte: bit 7 set switches it off, bits 0..6 hold the value 1..100.
inline constexpr uint8_t kSendingIntervalOff = 0x80;
inline constexpr int kSendingIntervalDefault = 5;
inline constexpr int kSendingIntervalMaximum = 100;
[[nodiscard]] constexpr bool SendingIntervalOn(int stored) { return (stored & kSendingIntervalOff) == 0; }
[[nodiscard]] constexpr int SendingIntervalValue(int stored) { return stored & 0x7F; }
// What a typed whole number stores: nothing given (0 or less) the default, more than the maximum
// the maximum.
[[nodiscard]] constexpr uint8_t StoredSendingInterval(int typed)
{
    return static_cast<uint8_t>(typed <= 0 ? kSendingIntervalDefault
                                           : (typed > kSendingIntervalMaximum ? kSendingIntervalMaximum : typed));
}
// Switched off, the value kept.
[[nodiscard]] constexpr uint8_t SendingIntervalSwitchedOff(int stored)
{
    return static_cast<uint8_t>(stored | kSendingIntervalOff);
}

} // namespace quillon
