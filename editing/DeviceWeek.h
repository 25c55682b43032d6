#pragma once

#include "WeekProgram.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

// The two time blocks of a device slot (B and A): 16 bytes each, the time of row 6 first, then
// rows 0..5, the day mask (bit k = row k) and the day mode 1..4.
namespace quillon {

class CSpeicherManager;

// The `which` of GetTimeBlock / SetTimeBlock.
enum class TimeBlockKind : int { A = 0, B = 1 };

inline constexpr std::size_t kTimeBlockSize = 16;
using TimeBlockBytes = std::array<uint8_t, kTimeBlockSize>;

// Modes 1 = all seven rows, 2 = rows 0..4, 3 = rows 5 and 6, 4 = the rows of the day mask.
extern const WeekLayout kDeviceWeek;

// The option a written time carries unless the user may choose it.
[[nodiscard]] constexpr uint8_t DefaultTimeOption(TimeBlockKind kind) { return kind == TimeBlockKind::B ? 14 : 15; }

// Whether the user may choose the option of a time.
enum class TimeOptions { Fixed, Chosen };

// The option of a time picked for a row that holds `rowTime`: the block's default where the
// options are fixed; otherwise the option the user chose, and without a choice the row's own, so
// changing only the hour or minute never loses the option.
[[nodiscard]] constexpr uint8_t OptionForTime(TimeBlockKind kind, TimeOptions options, std::optional<uint8_t> chosen,
                                              uint16_t rowTime)
{
    if (options == TimeOptions::Fixed)
        return DefaultTimeOption(kind);
    return chosen ? static_cast<uint8_t>(*chosen & 0x0F) : OptionOf(rowTime);
}

[[nodiscard]] WeekProgram DecodeTimeBlock(const TimeBlockBytes& block);
[[nodiscard]] TimeBlockBytes EncodeTimeBlock(const WeekProgram& program);

// Through the current image; failure when the slot's block cannot be read or written.
[[nodiscard]] int LoadDeviceWeek(const CSpeicherManager& manager, int slot, TimeBlockKind kind, WeekProgram& program);
[[nodiscard]] int StoreDeviceWeek(CSpeicherManager& manager, int slot, TimeBlockKind kind, const WeekProgram& program);

} // namespace quillon
