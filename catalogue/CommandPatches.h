#pragma once

#include "Telegrams.h"

#include <array>
#include <cstdint>
#include <string_view>

// How the set buttons of the device screens turn what the user typed into the data bytes of a
// catalogue command. Data byte k of a command is byte k + 2 of its buffer (after group and command).
namespace quillon {

// The signed whole number the edit starts with ("12abc" is 12); 0 when it starts with none.
[[nodiscard]] int EditInteger(std::string_view text);
// The decimal fraction the edit starts with, a comma read as the point ("1,25" is 1.25); 0 when none.
[[nodiscard]] double EditFraction(std::string_view text);

// A percentage: the edit's whole number clamped to 0..100.
[[nodiscard]] uint8_t PercentValue(std::string_view text);
// Slat run time in tenths of a second, 0..63: above 63 (and anything negative) sends 63.
[[nodiscard]] uint8_t SlatRunTimeValue(std::string_view text);
// Dead time in steps of 20 ms, 0..50: above 50 (and anything negative) sends 50.
[[nodiscard]] uint8_t DeadTimeValue(std::string_view text);
// Dimming time in tenths of a second as two bytes, high first: 0 sends 1 (the shortest time),
// 3276.8 s and above (and anything negative) send the longest, 127 255.
[[nodiscard]] std::array<uint8_t, 2> DimmingTimeValue(std::string_view text);

inline void SetDataByte(CommandBytes& command, int k, uint8_t value)
{
    command.at(static_cast<std::size_t>(k) + 2) = value;
}
[[nodiscard]] inline uint8_t DataByte(const CommandBytes& command, int k)
{
    return command.at(static_cast<std::size_t>(k) + 2);
}

} // namespace quillon
