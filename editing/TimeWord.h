#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// One switching time of a week program. The central unit keeps a 16-bit word: minutes after
// midnight in bits 0..11 and an option 0..15 in bits 12..15. The sensor keeps a minute byte and an
// hour byte, held here as one value with the hour in the high byte.
namespace quillon {

enum class TimeCoding { Word, HourMinuteBytes };

struct TimeOfDay {
    int hour = 0;
    int minute = 0;
    friend bool operator==(const TimeOfDay&, const TimeOfDay&) = default;
};

inline constexpr uint16_t kMinuteBits = 0x0FFF;
inline constexpr int kOptionShift = 12;

[[nodiscard]] constexpr int MinutesOf(uint16_t word) { return word & kMinuteBits; }
[[nodiscard]] constexpr uint8_t OptionOf(uint16_t word) { return static_cast<uint8_t>(word >> kOptionShift); }
[[nodiscard]] constexpr uint16_t WithOption(uint16_t word, uint8_t option)
{
    return static_cast<uint16_t>((word & kMinuteBits) | ((option & 0x0F) << kOptionShift));
}
// Minutes that do not fit twelve bits wrap, as the central unit would read them.
[[nodiscard]] constexpr uint16_t MakeTimeWord(int hour, int minute, uint8_t option)
{
    return WithOption(static_cast<uint16_t>((hour * 60 + minute) & kMinuteBits), option);
}

// Hours and minutes of a stored value; the option (if any) is left out.
[[nodiscard]] TimeOfDay HoursAndMinutes(TimeCoding coding, uint16_t value);
// The value to store for a picked time. The sensor's bytes carry no option.
[[nodiscard]] uint16_t ComposeTime(TimeCoding coding, TimeOfDay time, uint8_t option);
// "H:MM", as the day lists show a time.
[[nodiscard]] std::string FormatTime(TimeOfDay time);
[[nodiscard]] std::string FormatTime(TimeCoding coding, uint16_t value);
// The reverse of FormatTime: one to three digits of hours, a colon and two digits of minutes
// below 60; nothing else, not even blanks.
[[nodiscard]] std::optional<TimeOfDay> ParseTime(std::string_view text);

} // namespace quillon
