#pragma once

#include "LinkPacket.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// The radio telegrams the screens send, as values: a worker sends them with SendTelegram, tests
// compare them, and nothing here touches the port.
namespace quillon {

using RadioCode = std::array<uint8_t, 3>;
using TelegramExtension = std::array<uint8_t, telegram::kExtensionLength>;

// How SendTelegram waits: mode 0 also needs the addressed device's acknowledgement.
inline constexpr int kTelegramAwaitDevice = 0;
inline constexpr int kTelegramNoAcknowledge = 1;

struct TelegramRequest {
    uint8_t group = 0;
    uint8_t command = 0;
    int mode = kTelegramNoAcknowledge;
    uint8_t parameter = 0;
    std::optional<RadioCode> code; // none: the link's current sensor
    TelegramExtension extension{};

    friend bool operator==(const TelegramRequest&, const TelegramRequest&) = default;
};

// The CMD_TELEGRAM frame that carries the request to `code`.
[[nodiscard]] LinkPacket TelegramPacket(const TelegramRequest& request, const RadioCode& code);

// A device command as the catalogue and the sensor's test templates write it: group, command
// and the ten extension bytes.
using CommandBytes = std::array<uint8_t, 2 + telegram::kExtensionLength>;

// Hexadecimal pairs of text, blanks ignored, into at most min(length of text with its blanks / 2,
// bytes.size()) bytes; decoding stops at a pair that is not hexadecimal or incomplete, and the
// bytes not decoded keep what the caller put there.
void DecodeHexBytes(std::string_view text, std::span<uint8_t> bytes);

// The channel 1..8 as the bit a status answer carries in its parameter byte; 0 for others.
[[nodiscard]] uint8_t ChannelMask(int channel);

// Device screens: the status request, and a command of the device's catalogue entry.
[[nodiscard]] TelegramRequest DeviceStatusRequest(const RadioCode& code, uint8_t channel);
[[nodiscard]] TelegramRequest DeviceCommand(const RadioCode& code, uint8_t channel, const CommandBytes& command);

// Teach-in. The three buttons send actions 1, 3 and 2, in this order, as telegrams of group 6
// and as CMD_KEY frames.
inline constexpr std::array<uint8_t, 3> kTeachActions{1, 3, 2};
// Direct: the device acknowledges, parameter = byte 3. Extended: no acknowledgement, parameter
// 0xFF, bytes 3 and 4 and 0xFF in the extension.
enum class TeachForm { Direct, Extended };
using TeachBytes = std::array<uint8_t, 5>; // radio code, then two more bytes
[[nodiscard]] TeachBytes ParseTeachBytes(std::string_view text);
[[nodiscard]] TelegramRequest TeachTelegram(uint8_t action, const TeachBytes& bytes, TeachForm form);
[[nodiscard]] LinkPacket KeyPacket(uint8_t action);

// Sensor screens, all to the link's current sensor.
[[nodiscard]] TelegramRequest SensorStatusRequest(); // readings of the threshold screens
[[nodiscard]] TelegramRequest SensorClockRequest();  // the sensor's clock and version
struct ClockTime {
    int year = 2000; // 2000..2099
    int month = 1;
    int dayOfWeek = 0; // 0 = Sunday
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};
[[nodiscard]] TelegramRequest SensorClockSet(const ClockTime& time);
// A test template of the screen description for threshold group 0..4 (A..E); none for a template
// of fewer than four hexadecimal digits. Blanks are dropped first; then at most 24 digits count.
[[nodiscard]] std::optional<TelegramRequest> SensorTestTelegram(std::string_view text, int thresholdGroup);

} // namespace quillon
