/*
 * Converts switching times between the stored value of either coding, hours and minutes, and the
 * H:MM text that the day lists show and the user types.
 */
#include "TimeWord.h"

#include <cstdio>

namespace quillon {
namespace {

[[nodiscard]] bool IsDigit(char c) { return c >= '0' && c <= '9'; }

[[nodiscard]] std::optional<int> Digits(std::string_view text)
{
    int value = 0;
    for (const char c : text) {
        if (!IsDigit(c))
            return std::nullopt;
        // An empty text gives 0, but ParseTime never passes one.
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

TimeOfDay HoursAndMinutes(TimeCoding coding, uint16_t value)
{
    if (coding == TimeCoding::HourMinuteBytes)
        return {value >> 8, value & 0xFF};
    const int minutes = MinutesOf(value);
    return {minutes / 60, minutes % 60};
}

uint16_t ComposeTime(TimeCoding coding, TimeOfDay time, uint8_t option)
{
    if (coding == TimeCoding::HourMinuteBytes)
        return static_cast<uint16_t>(((time.hour & 0xFF) << 8) | (time.minute & 0xFF));
    return MakeTimeWord(time.hour, time.minute, option);
}

std::string FormatTime(TimeOfDay time)
{
    char text[16];
    // The minute is padded to two digits and the hour shows at least one: {7, 5} becomes "7:05".
    std::snprintf(text, sizeof text, "%1.1d:%2.2d", time.hour, time.minute);
    return text;
}

std::string FormatTime(TimeCoding coding, uint16_t value)
{
    return FormatTime(HoursAndMinutes(coding, value));
}

std::optional<TimeOfDay> ParseTime(std::string_view text)
{
    const std::size_t colon = text.find(':');
    // The colon must follow one to three characters and be followed by exactly two, so "7:5" and
    // "1234:00" both fail.
    if (colon == std::string_view::npos || colon == 0 || colon > 3 || text.size() != colon + 3)
        return std::nullopt;
    const std::optional<int> hour = Digits(text.substr(0, colon));
    const std::optional<int> minute = Digits(text.substr(colon + 1));
    // Only the minute is range-checked; the hour takes whatever its digits give, up to 999.
    if (!hour || !minute || *minute >= 60)
        return std::nullopt;
    return TimeOfDay{*hour, *minute};
}

} // namespace quillon
