#pragma once

#include "Telegrams.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The device catalogue: for every kind of radio actuator, which functions it has, where each
// function's value stands in the device's status answer, how the value reads as text, and which
// command telegrams set it. Texts are numbers into the common texts of the active language:
// object 5 names the types, object 6 holds the value texts.
namespace quillon {

class ScreenDescription;

inline constexpr int kFunctionCount = 31;
inline constexpr std::size_t kLastPayloadByte = 12; // the status payload holds bytes 0..12
inline constexpr int kTypeNamesObject = 5;
inline constexpr int kValueTextsObject = 6;

// The function numbers, in the order of their selector keys.
namespace fn {
inline constexpr int kAutoZeit = 0;     // automatic: time program
inline constexpr int kAutoSonne = 1;    // automatic: sun
inline constexpr int kAutoMorDam = 2;   // automatic: morning twilight
inline constexpr int kAutoAbdDam = 3;   // automatic: evening twilight
inline constexpr int kAutoRegen = 4;    // automatic: rain
inline constexpr int kAutoWind = 5;     // automatic: wind
inline constexpr int kAutoManu = 6;     // automatic: manual operation
inline constexpr int kLaufzeit = 7;     // run time
inline constexpr int kSoPos = 8;        // sun position
inline constexpr int kLuPosOnOff = 9;   // ventilation position on or off
inline constexpr int kLuPos = 10;       // ventilation position
inline constexpr int kFrRegen = 11;     // release on rain
inline constexpr int kFrWind = 12;      // release on wind
inline constexpr int kFunktioChange = 13;
inline constexpr int kVer = 14;         // program version
inline constexpr int kMainPos = 15;     // main position (a temperature for type 0x73)
inline constexpr int kJalLamLauf = 16;  // slat run time
inline constexpr int kJalWeX = 17;
inline constexpr int kJalWeLuPos = 18;
inline constexpr int kJalRevFak = 19;   // reversing factor
inline constexpr int kJalWeStpAb = 20;
inline constexpr int kJalTotZeit = 21;  // dead time
inline constexpr int kJalWeSo = 22;
inline constexpr int kJalLamPos = 23;   // slat position
inline constexpr int kJal = 24;         // slat operation
inline constexpr int kTrp = 25;         // dimmer
inline constexpr int kTrpCnt = 26;      // dimming time
inline constexpr int kZwi = 27;         // intermediate position
inline constexpr int kZwiManu = 28;
inline constexpr int kZwiPos = 29;
inline constexpr int kReset = 30;
} // namespace fn

// The selector key of a function ("[MAIN_POS]"); empty outside 0..30.
[[nodiscard]] std::string_view FunctionKey(int function);
// The flag bit that enables a function (bit 14 of the two that enable function 14); 0 outside 0..30.
[[nodiscard]] uint32_t FunctionFlagBit(int function);
// Whether the flags enable the function: function 14 by bit 14 or bit 15.
[[nodiscard]] bool FunctionEnabled(uint32_t flags, int function);
// Bits 14 and 15 together: the version reads as two decimal digits, one a nibble.
[[nodiscard]] bool VersionReadsDecimalNibbles(uint32_t flags);
// The channel 1..8 as its mask bit; 0 for 0 (any channel) and above 8.
[[nodiscard]] uint8_t ChannelToMask(int channel);

struct FunctionRecord {
    uint8_t firstByte = 0; // payload index of the most significant byte
    uint8_t lastByte = 0;  // payload index of the least significant byte
    uint32_t shift = 0;
    uint32_t mask = 0;
    uint32_t offset = 0;
    int32_t minimum = 0;
    int32_t maximum = 0;
    float divisor = 1.0f;
    std::vector<std::string> texts;    // hexadecimal text numbers into object 6
    std::vector<std::string> commands; // command telegrams as hexadecimal bytes
    int line = 0;                      // file line of the first value given to it, for the data check
};

// Whether a function's value can be read: both bytes within the payload, mask and shift of 16
// bits, and a range that is not a single value.
[[nodiscard]] bool CanReadValue(const FunctionRecord& function);

struct DeviceTypeRecord {
    uint8_t typeCode = 0;
    uint8_t channelMask = 0xFF;
    uint32_t nameText = 0;
    uint32_t flags = 0;
    std::array<FunctionRecord, kFunctionCount> functions{};
    int line = 0; // file line of the first value given to it, for the data check
};

class DeviceCatalogue {
public:
    // In file order; empty while no catalogue was read.
    std::vector<DeviceTypeRecord> records;

    [[nodiscard]] bool Empty() const { return records.empty(); }

    // The first record of the type whose channel mask shares a bit with `channelMask` (any record
    // of the type for mask 0).
    [[nodiscard]] const DeviceTypeRecord* FindDeviceType(uint8_t typeCode, uint8_t channelMask) const;
    // As FindDeviceType, else the first record of type 0 with a channel mask (the one for
    // unknown devices).
    [[nodiscard]] const DeviceTypeRecord* FindDeviceTypeOrDefault(uint8_t typeCode, uint8_t channelMask) const;

    // The value text of a function of a device of the type on channel 1..8 (0: any), read from a
    // status payload (payload byte 0 = telegram byte 4); empty when there is none.
    [[nodiscard]] std::string FormatFunctionValue(uint8_t typeCode, int channel, int function,
                                                  std::span<const uint8_t> payload,
                                                  const ScreenDescription& commonTexts) const;

    // Command `index` of the function into `command` (group, command, ten extension bytes); the
    // bytes the entry does not give keep what the caller put there. Fails without a record for
    // the type and channel, for a function outside 0..30, and for a missing or non-hexadecimal
    // entry or one without a whole pair of digits. Only the entry's pairs of digits (at most 12)
    // become bytes, however many blanks it has.
    [[nodiscard]] int GetFunctionCommand(uint8_t typeCode, int channel, int function, int index,
                                         CommandBytes& command) const;
};

// The steps of FormatFunctionValue, for those that show the value itself.

// The function's value in a payload: the bytes assembled, shifted, masked, offset and clamped,
// and the version read as decimal nibbles when the flags ask for it. None when the record does
// not enable the function or the value cannot be read. Payload bytes beyond the span read as 0.
[[nodiscard]] std::optional<int32_t> ReadFunctionValue(const DeviceTypeRecord& record, int function,
                                                       std::span<const uint8_t> payload);
// The value text of a value of the function: its text of object 6 with the value put in for the
// placeholder; empty when the function has no text for the value.
[[nodiscard]] std::string FunctionValueText(const DeviceTypeRecord& record, int function, int32_t value,
                                            const ScreenDescription& commonTexts);
// The type's name (object 5 of the common texts).
[[nodiscard]] std::string TypeName(const DeviceTypeRecord& record, const ScreenDescription& commonTexts);

} // namespace quillon
