#pragma once

#include "WeekProgram.h"

#include <cstddef>
#include <cstdint>
#include <span>

// The sensor's twilight times of one threshold group, morning or evening: a minute and an hour
// byte for each day row in the time table, a day mask in the group's threshold block (bit 0 =
// row 6, bits 1..6 = rows 0..5) and the group's mode, shared by morning and evening.
namespace quillon {

class CSpeicherManager;

enum class TwilightTime : int { Morning = 0, Evening = 1 };

inline constexpr int kTwilightGroups = 5;
// The time table runs from row 6 of group 0 to row 5 of group 4.
inline constexpr std::size_t kTwilightTableSize = 140;
inline constexpr std::size_t kThresholdBlockSize = 22;

// Modes 1 = all seven rows, 2 = rows 0..4, 3 = rows 5 and 6, 4 = the selected row only; the day
// mask always decides which rows are shown, and modes 1..3 turn all seven days on.
extern const WeekLayout kTwilightWeek;

// Offset of row r of group g in the time table; its minute and hour of the evening follow the
// morning's.
[[nodiscard]] std::size_t TwilightRowOffset(int group, int row);

// mode is the group's level (GetSensorLevel); the table starts at the sensor's 0x400.
[[nodiscard]] WeekProgram DecodeTwilight(std::span<const uint8_t, kTwilightTableSize> table,
                                         std::span<const uint8_t, kThresholdBlockSize> threshold, int mode,
                                         int group, TwilightTime time);
void EncodeTwilight(const WeekProgram& program, int group, TwilightTime time,
                    std::span<uint8_t, kTwilightTableSize> table, std::span<uint8_t, kThresholdBlockSize> threshold);

// In place in the sensor image; failure without a sensor image or design, or for a group
// outside 0..4. Storing writes the level only when it changed and lies in 1..4.
[[nodiscard]] int LoadTwilightWeek(CSpeicherManager& manager, int group, TwilightTime time, WeekProgram& program);
[[nodiscard]] int StoreTwilightWeek(CSpeicherManager& manager, int group, TwilightTime time,
                                    const WeekProgram& program);

} // namespace quillon
