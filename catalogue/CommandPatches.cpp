/*
 * Turns what the user typed into a set button's edit into catalogue command data bytes.
 * EditInteger and EditFraction read the number the text starts with, and each value function
 * scales it, rounds it to whole tenths or steps, and limits it to what its command byte or bytes
 * can hold.
 */
#include "CommandPatches.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace quillon {

namespace {

constexpr uint8_t kSlatRunTimeLimit = 63;
constexpr int kDeadTimeStep = 20;
constexpr uint8_t kDeadTimeLimit = 50;
// 0x8000 tenths are 3276.8 s, the first count that no longer fits 15 bits with a high byte of at
// most 127.
constexpr double kDimmingTimeLimit = 0x8000;

} // namespace

int EditInteger(std::string_view text)
{
    const std::string copy(text);
    const long long value = std::strtoll(copy.c_str(), nullptr, 10);
    // Clamping keeps a digit run too long for int from wrapping: "99999999999" sends INT_MAX, not
    // a truncated number.
    return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

double EditFraction(std::string_view text)
{
    std::string copy(text);
    std::replace(copy.begin(), copy.end(), ',', '.');
    const double value = std::strtod(copy.c_str(), nullptr);
    // Text such as "1e999", "inf" or "nan" would give an infinite or NaN value; it reads as 0.
    return std::isfinite(value) ? value : 0.0;
}

uint8_t PercentValue(std::string_view text)
{
    return static_cast<uint8_t>(std::clamp(EditInteger(text), 0, 100));
}

uint8_t SlatRunTimeValue(std::string_view text)
{
    // The tenths are truncated toward zero: 0.04 s sends 0, 0.05 s sends 1 (0.9 s sends 9).
    const double tenths = EditFraction(text) * 10.0 + 0.5;
    // Negative input lands here too. For example "7" gives 70.5 tenths, at least 64, so 63 is
    // sent.
    if (!(tenths >= 0.0) || tenths >= kSlatRunTimeLimit + 1.0)
        return kSlatRunTimeLimit;
    return static_cast<uint8_t>(tenths);
}

uint8_t DeadTimeValue(std::string_view text)
{
    // Integer division truncates toward zero: "59" is 2 steps (40 ms), "-19" is 0 steps and sends
    // 0, and "-20" or below sends the limit.
    const int steps = EditInteger(text) / kDeadTimeStep;
    if (steps < 0 || steps > kDeadTimeLimit)
        return kDeadTimeLimit;
    return static_cast<uint8_t>(steps);
}

std::array<uint8_t, 2> DimmingTimeValue(std::string_view text)
{
    const double tenths = EditFraction(text) * 10.0 + 0.5;
    if (!(tenths >= 0.0) || tenths >= kDimmingTimeLimit)
        return {127, 255};
    // Worked examples: "12,34" gives 123.9 and sends {0, 123}; "30" gives 300.5, so 300 is sent as
    // {1, 44}.
    const auto count = static_cast<unsigned>(tenths);
    // A time below 0.05 s rounds to 0 tenths and is sent as 1.
    if (count == 0)
        return {0, 1};
    return {static_cast<uint8_t>(count >> 8), static_cast<uint8_t>(count & 0xFF)};
}

} // namespace quillon
