/*
 * Builds the radio telegrams of the device, teach-in and sensor screens as TelegramRequest values,
 * and turns one into a CMD_TELEGRAM frame. Requests meant for the link's current sensor leave code
 * empty, so TelegramPacket takes the actual code as its own argument. Hex text from the catalogue
 * and the screen descriptions is decoded by DecodeHexBytes.
 */
#include "Telegrams.h"

#include "TextHelpers.h"

#include <algorithm>

namespace quillon {
namespace {

// Hexadecimal digits of a test template: group and command at least, twelve bytes at most.
constexpr std::size_t kTestTemplateLimit = 24;
constexpr std::size_t kTestTemplateMinimum = 4;
constexpr uint8_t kThresholdGroupLetter = 0x41; // 'A'
constexpr uint8_t kEveryChannel = 0xFF;

// Two decimal digits packed into one byte after clamping to 0..99: 37 gives 0x37, 123 gives 0x99,
// and -5 gives 0x00.
uint8_t Bcd(int value)
{
    const int v = std::clamp(value, 0, 99);
    return static_cast<uint8_t>(((v / 10) << 4) | (v % 10));
}

TelegramRequest ToSensor(uint8_t group, uint8_t command, int mode)
{
    TelegramRequest request;
    request.group = group;
    request.command = command;
    request.mode = mode;
    return request;
}

} // namespace

LinkPacket TelegramPacket(const TelegramRequest& request, const RadioCode& code)
{
    LinkPacket packet;
    packet.command = CMD_TELEGRAM;
    packet.length = telegram::kLength;
    // The frame's mode byte is the reverse of the int constants: kTelegramNoAcknowledge (1) is
    // sent as 0, and any other mode as 1.
    packet.data[telegram::kMode] = request.mode == kTelegramNoAcknowledge ? 0 : 1;
    std::copy(code.begin(), code.end(), packet.data.begin() + telegram::kCode);
    packet.data[telegram::kParameter] = request.parameter;
    packet.data[telegram::kGroup] = request.group;
    packet.data[telegram::kCommand] = request.command;
    std::copy(request.extension.begin(), request.extension.end(), packet.data.begin() + telegram::kExtension);
    return packet;
}

void DecodeHexBytes(std::string_view text, std::span<uint8_t> bytes)
{
    const std::string digits = RemoveBlanks(text);
    // The count is taken from the text with its blanks, while the pairs come from the blank-free
    // digits, and the loop also stops when no full pair remains; for "0A 1B" and a 12-byte span
    // the count is min(2, 12), giving 0x0A and 0x1B.
    const std::size_t count = std::min(text.size() / 2, bytes.size());
    for (std::size_t i = 0; i < count && 2 * i + 1 < digits.size(); ++i) {
        const int high = HexDigitValue(digits[2 * i]);
        const int low = HexDigitValue(digits[2 * i + 1]);
        if (high < 0 || low < 0)
            return;
        bytes[i] = static_cast<uint8_t>(high * 16 + low);
    }
}

uint8_t ChannelMask(int channel)
{
    // Channel 3 gives 1 << 2 = 0x04; channel 0 or 9 gives 0, which no status answer's bit test can
    // match.
    return channel >= 1 && channel <= 8 ? static_cast<uint8_t>(1u << (channel - 1)) : 0;
}

TelegramRequest DeviceStatusRequest(const RadioCode& code, uint8_t channel)
{
    TelegramRequest request;
    request.group = telegram::kDeviceStatusGroup;
    request.command = telegram::kStatusRequest;
    request.mode = kTelegramNoAcknowledge;
    request.parameter = channel;
    request.code = code;
    return request;
}

TelegramRequest DeviceCommand(const RadioCode& code, uint8_t channel, const CommandBytes& command)
{
    TelegramRequest request;
    request.group = command[0];
    request.command = command[1];
    request.mode = kTelegramAwaitDevice;
    request.parameter = channel;
    request.code = code;
    std::copy(command.begin() + 2, command.end(), request.extension.begin());
    return request;
}

TeachBytes ParseTeachBytes(std::string_view text)
{
    TeachBytes bytes{};
    DecodeHexBytes(text, bytes);
    return bytes;
}

TelegramRequest TeachTelegram(uint8_t action, const TeachBytes& bytes, TeachForm form)
{
    TelegramRequest request;
    request.group = telegram::kTeachGroup;
    request.command = action;
    request.code = RadioCode{bytes[0], bytes[1], bytes[2]};
    // Byte 4 of the teach bytes is used only by the Extended form; the Direct form drops it.
    if (form == TeachForm::Extended) {
        request.mode = kTelegramNoAcknowledge;
        request.parameter = kEveryChannel;
        request.extension[0] = bytes[3];
        request.extension[1] = bytes[4];
        request.extension[2] = 0xFF;
    } else {
        request.mode = kTelegramAwaitDevice;
        request.parameter = bytes[3];
    }
    return request;
}

LinkPacket KeyPacket(uint8_t action)
{
    return LinkPacket::Make(CMD_KEY, {action});
}

TelegramRequest SensorStatusRequest()
{
    return ToSensor(telegram::kSensorStatusGroup, telegram::kStatusRequest, kTelegramNoAcknowledge);
}

TelegramRequest SensorClockRequest()
{
    return ToSensor(telegram::kSensorClockGroup, telegram::kStatusRequest, kTelegramNoAcknowledge);
}

TelegramRequest SensorClockSet(const ClockTime& time)
{
    TelegramRequest request = ToSensor(telegram::kSensorClockGroup, telegram::kSetClock, kTelegramAwaitDevice);
    request.parameter = 0xFF;
    // Extension layout: two fixed bytes, then the year within the century, month, weekday, day,
    // hour, minute and second as packed decimal, then a zero byte; a year outside 2000..2099
    // clamps to 00 or 99.
    request.extension = {0x00,           0x01,           Bcd(time.year - 2000), Bcd(time.month), Bcd(time.dayOfWeek),
                         Bcd(time.day), Bcd(time.hour), Bcd(time.minute),     Bcd(time.second), 0x00};
    return request;
}

std::optional<TelegramRequest> SensorTestTelegram(std::string_view text, int thresholdGroup)
{
    // Blanks only separate the bytes: the limits count digits, so a template written in pairs
    // keeps all its twelve bytes.
    const std::string digits = RemoveBlanks(text);
    if (digits.size() < kTestTemplateMinimum)
        return std::nullopt;
    CommandBytes bytes{};
    // Only the first 24 digits are decoded, so at most twelve bytes; a template of 7 digits gives
    // three bytes with the odd digit ignored, and the bytes not decoded stay zero.
    DecodeHexBytes(std::string_view(digits).substr(0, kTestTemplateLimit), bytes);
    TelegramRequest request = ToSensor(bytes[0], bytes[1], kTelegramAwaitDevice);
    // Threshold group 2 gives 0x41 + 2 = 0x43, the letter C.
    request.parameter = static_cast<uint8_t>(kThresholdGroupLetter + thresholdGroup);
    std::copy(bytes.begin() + 2, bytes.end(), request.extension.begin());
    return request;
}

} // namespace quillon
