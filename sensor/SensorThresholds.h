#pragma once

#include <cstdint>

// How the threshold pages turn what the user typed into the bytes of a threshold block: whole
// numbers are clamped, never cut to their low byte.
namespace quillon {

// Shown first..last, stored from 0: below first stores 0, above last stores last - first.
[[nodiscard]] constexpr uint8_t StoreShifted(int shown, int first, int last)
{
    if (shown < first)
        return 0;
    if (shown > last)
        return static_cast<uint8_t>(last - first);
    return static_cast<uint8_t>(shown - first);
}

// Brightness thresholds are shown 1..100, delays 1..30, the temperature -5..26.
inline constexpr int kBrightnessFirst = 1;
inline constexpr int kBrightnessLast = 100;
inline constexpr int kDelayFirst = 1;
inline constexpr int kDelayLast = 30;
inline constexpr int kTemperatureFirst = -5;
inline constexpr int kTemperatureLast = 26;
// The wind threshold is stored in tenths, 10..320; shown in units.
inline constexpr int kWindTenthsLow = 10;
inline constexpr int kWindTenthsHigh = 320;

// Sun direction in steps of 22.5 degrees; the height steps depend on the sensor's software revision:
// above 2 both centre and half-width go by 13 degrees, else the centre by 22.5 and the half-width
// by 8.
inline constexpr double kDirectionStep = 22.5;
[[nodiscard]] constexpr bool FineHeightSteps(int softwareRevision) { return softwareRevision > 2; }

struct AngleRange {
    double from = 0.0;
    double to = 0.0;
};
// The directions covered around `centreIndex`, wrapping round north.
[[nodiscard]] AngleRange DirectionRange(int centreIndex, int halfWidthIndex);
// The heights covered, kept within -90..90.
[[nodiscard]] AngleRange HeightRange(int centreIndex, int halfWidthIndex, int softwareRevision);

} // namespace quillon
