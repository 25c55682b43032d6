/*
 * Looks up device type records and reads function values out of a status payload. A lookup matches
 * the type code and shares a channel-mask bit. ReadFunctionValue assembles the function's bytes,
 * then masks, offsets and clamps them. FunctionValueText spreads the value range linearly over the
 * function's text numbers and fills in the placeholder. GetFunctionCommand decodes one hexadecimal
 * entry into the caller's command buffer. The flag helpers decide which functions a record enables
 * and how it reads its version.
 */
#include "DeviceCatalogue.h"

#include "ScreenDescription.h"
#include "Status.h"
#include "TextHelpers.h"

#include <algorithm>
#include <charconv>
#include <climits>

namespace quillon {
namespace {

// Indexed by function number, so the order must match the fn constants. FunctionKey and the file
// reader's function selectors both map a key to its position here.
constexpr std::array<std::string_view, kFunctionCount> kFunctionKeys{
    "[AUTO_ZEIT]",   "[AUTO_SONNE]",  "[AUTO_MORDAM]",  "[AUTO_ABDDAM]",   "[AUTO_REGEN]", "[AUTO_WIND]",
    "[AUTO_MANU]",   "[LAUFZEIT]",    "[SOPOS]",        "[LUPOS_ONOFF]",   "[LUPOS]",      "[FR_REGEN]",
    "[FR_WIND]",     "[FUNKTIO_CHANGE]", "[VER]",       "[MAIN_POS]",      "[JAL_LAMLAUF]", "[JAL_WE_X]",
    "[JAL_WE_LUPOS]", "[JAL_REVFAK]", "[JAL_WE_STPAB]", "[JAL_TOTZEIT]",   "[JAL_WE_SO]",  "[JAL_LAMPOS]",
    "[JAL]",         "[TRP]",         "[TRP_CNT]",      "[ZWI]",           "[ZWI_MANU]",   "[ZWI_POS]",
    "[RESET]"};

// Bits 14 and 15. Either one enables the version function; both together make it read as decimal
// nibbles.
constexpr uint32_t kVersionBits = 0xC000;
// The type whose main position reads as half degrees counted from -40 °C.
constexpr uint8_t kTemperatureType = 0x73;
// The 16-bit limit CanReadValue puts on mask and shift, the width the file reader fills them with.
constexpr uint32_t kMaxField = 0xFFFF;

bool ValidFunction(int function)
{
    return function >= 0 && function < kFunctionCount;
}

// The bytes first..last, the last one least significant. A shift drops the low bits of every
// byte; only the last byte's bits stay where they are.
uint32_t AssembleBytes(const FunctionRecord& f, std::span<const uint8_t> payload)
{
    if (f.lastByte < f.firstByte || f.shift >= 8)
        return 0; // a shift of a whole byte or more leaves nothing of any byte
    uint64_t raw = 0;
    // Walks from the least significant byte upward. For example, with firstByte 2, lastByte 3,
    // shift 4 and bytes 0x12 0x34: 0x34 >> 4 gives 0x3 at bit 0, and 0x12 >> 4 gives 0x1, shifted
    // left by 4. The result is 0x13.
    for (int i = f.lastByte, k = 0; i >= f.firstByte; --i, ++k) {
        const auto byte = static_cast<std::size_t>(i) < payload.size() ? payload[static_cast<std::size_t>(i)] : 0;
        uint64_t part = static_cast<uint64_t>(byte) >> f.shift;
        if (k > 0) {
            const uint32_t left = 8u * static_cast<uint32_t>(k) - f.shift;
            // A shift of 64 or more would be undefined. It is only reached for spans of more than
            // eight bytes, whose high parts cannot show in 32 bits anyway.
            part = left < 64 ? part << left : 0;
        }
        raw |= part;
    }
    return static_cast<uint32_t>(raw); // bits beyond 32 have no place in the value
}

// Two decimal digits a byte: 0x37 reads as 37, and so on for higher nibbles.
int32_t DecimalNibbles(int32_t value)
{
    auto bits = static_cast<uint32_t>(value);
    int32_t result = 0;
    int32_t weight = 1;
    // Low nibble first, each one weighted by the next power of ten, so 0x0137 gives 7 + 30 + 100 =
    // 137. The weight stops growing before it would overflow int32.
    for (int digit = 0; digit < 8 && bits != 0; ++digit, bits >>= 4) {
        result += static_cast<int32_t>(bits & 0xF) * weight;
        if (weight <= INT32_MAX / 10)
            weight *= 10;
    }
    return result;
}

std::string FixedOneDecimal(double value)
{
    char buffer[64];
    // Fails, giving an empty string, when the number needs more than 64 characters.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

} // namespace

std::string_view FunctionKey(int function)
{
    return ValidFunction(function) ? kFunctionKeys[static_cast<std::size_t>(function)] : std::string_view();
}

// Bit 7 belongs to no function. Functions 9 and 10 share bit 10. From function 15 on, each
// function sits one bit higher, leaving bit 15 to the version, so function 30 takes bit 31.
uint32_t FunctionFlagBit(int function)
{
    if (function >= 0 && function <= 6)
        return 1u << function;
    if (function == 7 || function == 8)
        return 1u << (function + 1);
    if (function == 9 || function == 10)
        return 1u << 10;
    if (function >= 11 && function <= 14)
        return 1u << function;
    if (function >= 15 && function <= 30)
        return 1u << (function + 1);
    return 0;
}

bool FunctionEnabled(uint32_t flags, int function)
{
    if (function == fn::kVer)
        return (flags & kVersionBits) != 0;
    return (flags & FunctionFlagBit(function)) != 0;
}

bool VersionReadsDecimalNibbles(uint32_t flags)
{
    return (flags & kVersionBits) == kVersionBits;
}

uint8_t ChannelToMask(int channel)
{
    // Channel 3 gives 0x04.
    return channel >= 1 && channel <= 8 ? static_cast<uint8_t>(1u << (channel - 1)) : 0;
}

bool CanReadValue(const FunctionRecord& f)
{
    // A minimum equal to the maximum is refused because FunctionValueText divides by their
    // difference.
    return f.firstByte <= kLastPayloadByte && f.lastByte <= kLastPayloadByte && f.mask <= kMaxField
        && f.shift <= kMaxField && f.minimum != f.maximum;
}

const DeviceTypeRecord* DeviceCatalogue::FindDeviceType(uint8_t typeCode, uint8_t channelMask) const
{
    for (const DeviceTypeRecord& record : records) {
        // The first match wins, so file order decides between records whose masks overlap.
        if (record.typeCode == typeCode && (channelMask == 0 || (record.channelMask & channelMask) != 0))
            return &record;
    }
    return nullptr;
}

const DeviceTypeRecord* DeviceCatalogue::FindDeviceTypeOrDefault(uint8_t typeCode, uint8_t channelMask) const
{
    if (const DeviceTypeRecord* record = FindDeviceType(typeCode, channelMask))
        return record;
    for (const DeviceTypeRecord& record : records) {
        // A type-0 record with mask 0 is passed over as the default.
        if (record.typeCode == 0 && record.channelMask != 0)
            return &record;
    }
    return nullptr;
}

std::optional<int32_t> ReadFunctionValue(const DeviceTypeRecord& record, int function,
                                         std::span<const uint8_t> payload)
{
    if (!ValidFunction(function) || !FunctionEnabled(record.flags, function))
        return std::nullopt;
    const FunctionRecord& f = record.functions[static_cast<std::size_t>(function)];
    if (!CanReadValue(f))
        return std::nullopt;
    // Added in 64 bits so the offset cannot overflow. For example, mask 0xFF, offset 0 and byte
    // 0xC8 give 200, which a maximum of 100 clamps to 100.
    int64_t value = static_cast<int64_t>(AssembleBytes(f, payload) & f.mask) + f.offset;
    value = std::max<int64_t>(value, f.minimum);
    value = std::min<int64_t>(value, f.maximum);
    auto result = static_cast<int32_t>(value);
    // Applied after clamping, so minimum and maximum bound the raw hexadecimal value, not the
    // decimal one.
    if (function == fn::kVer && VersionReadsDecimalNibbles(record.flags))
        result = DecimalNibbles(result);
    return result;
}

std::string FunctionValueText(const DeviceTypeRecord& record, int function, int32_t value,
                              const ScreenDescription& commonTexts)
{
    if (!ValidFunction(function))
        return {};
    const FunctionRecord& f = record.functions[static_cast<std::size_t>(function)];
    if (f.texts.empty() || f.minimum == f.maximum)
        return {};
    // The range is spread over the texts. With minimum 0, maximum 100 and three texts, 49 gives
    // index 0, 50 gives 1 and 100 gives 2.
    const int64_t index = (static_cast<int64_t>(value) - f.minimum) * static_cast<int64_t>(f.texts.size() - 1)
        / (static_cast<int64_t>(f.maximum) - f.minimum);
    if (index < 0 || static_cast<std::size_t>(index) >= f.texts.size())
        return {};
    // Text numbers above INT_MAX are refused because GetText takes an int.
    const uint32_t textNumber = ParseHex32(f.texts[static_cast<std::size_t>(index)]);
    if (textNumber > static_cast<uint32_t>(INT_MAX))
        return {};
    std::string text = commonTexts.GetText(kValueTextsObject, static_cast<int>(textNumber));
    // Three placeholder forms. With a divisor, "%f" gets one decimal (value 25, divisor 10 gives
    // "2.5"). The temperature main position turns "%d%" into degrees (130 gives "25.0" plus the
    // degree sign and C). Otherwise "%d" gets the whole value.
    if (f.divisor != 1.0f) {
        ReplaceAll(text, "%f", FixedOneDecimal(static_cast<double>(static_cast<float>(value) / f.divisor)));
    } else if (record.typeCode == kTemperatureType && function == fn::kMainPos) {
        ReplaceAll(text, "%d%", FixedOneDecimal(value * 0.5 - 40.0) + "\xB0" "C");
    } else {
        ReplaceAll(text, "%d", std::to_string(value));
    }
    return text;
}

std::string TypeName(const DeviceTypeRecord& record, const ScreenDescription& commonTexts)
{
    if (record.nameText > static_cast<uint32_t>(INT_MAX))
        return {};
    return commonTexts.GetText(kTypeNamesObject, static_cast<int>(record.nameText));
}

std::string DeviceCatalogue::FormatFunctionValue(uint8_t typeCode, int channel, int function,
                                                 std::span<const uint8_t> payload,
                                                 const ScreenDescription& commonTexts) const
{
    // Channel 0 gives mask 0 and so matches any record of the type. There is no fall-back to the
    // default record here.
    const DeviceTypeRecord* record = FindDeviceType(typeCode, ChannelToMask(channel));
    if (record == nullptr)
        return {};
    const std::optional<int32_t> value = ReadFunctionValue(*record, function, payload);
    return value ? FunctionValueText(*record, function, *value, commonTexts) : std::string();
}

int DeviceCatalogue::GetFunctionCommand(uint8_t typeCode, int channel, int function, int index,
                                        CommandBytes& command) const
{
    const DeviceTypeRecord* record = FindDeviceType(typeCode, ChannelToMask(channel));
    if (record == nullptr || !ValidFunction(function) || index < 0)
        return kFailed;
    const std::vector<std::string>& commands = record->functions[static_cast<std::size_t>(function)].commands;
    if (static_cast<std::size_t>(index) >= commands.size())
        return kFailed;
    const std::string& entry = commands[static_cast<std::size_t>(index)];
    // A telegram with a byte that is not hexadecimal is not what the catalogue meant to send.
    // As many bytes as the entry has pairs of digits, not as its length with the blanks would
    // allow: the bytes it does not give keep what the caller put there. An entry without a whole
    // pair gives no telegram at all.
    const std::string digits = RemoveBlanks(entry);
    // "01 02 0A" gives 3 pairs. In "0102 3" the lone trailing digit is dropped, giving 2 pairs.
    // The count is capped at the buffer's size.
    const std::size_t pairs = std::min(digits.size() / 2, command.size());
    // The hexadecimal check runs on the entry with its blanks.
    if (pairs == 0 || !IsHexText(entry))
        return kFailed;
    // Only the first `pairs` bytes of the buffer are written.
    DecodeHexBytes(std::string_view(digits).substr(0, 2 * pairs), std::span(command).first(pairs));
    return kOk;
}

} // namespace quillon
