#pragma once

#include "LanguageCount.h"

#include <cstdint>
#include <optional>

namespace quillon {

// How a revision keeps its device times: one BCD time and two bytes per device, seven BCD times
// and two bytes, or seven time words and two bytes.
enum class SimTimeFormat { OneBcd, SevenBcd, Words };

// Where one design revision of the central's memory keeps the items that moved between revisions.
// Settings, own address, option flags and device records sit at the same place in all of them.
struct SimRevisionLayout {
    int revision = 0;
    bool hasHeaderByte2 = true;
    bool hasHeaderByte14 = true;
    bool groupWeekBcd = false;
    SimTimeFormat timeFormat = SimTimeFormat::Words;
    uint16_t timeBlockA = 0x0680;
    uint16_t timeBlockB = 0x0BC0;
    uint16_t timeBlockStride = 16;
    uint16_t groupRecords = 0x1100;
    uint16_t deviceWords = 0x1300;
    uint16_t textBase = 0x7D80;
    int textsPerLanguage = 188;
    int nameCount = 60;

    // The layout of revisions 1..6 and 10..14; none for any other value.
    [[nodiscard]] static std::optional<SimRevisionLayout> For(int revision);
    [[nodiscard]] uint16_t TextAddress(int language, int n) const
    {
        return static_cast<uint16_t>(textBase + 32 * (textsPerLanguage * language + n));
    }
};

// Positions shared by all revisions.
namespace simlayout {
inline constexpr uint16_t kHeaderByte2 = 2;
inline constexpr uint16_t kRevision = 3;
inline constexpr uint16_t kLocation = 5;
inline constexpr uint16_t kSettings = 6;  // bytes 6..11
inline constexpr uint16_t kHeaderByte14 = 14;
inline constexpr uint16_t kOwnAddress = 16; // 3 bytes
inline constexpr uint16_t kOptionFlags = 48; // 2 bytes
inline constexpr uint16_t kDeviceRecords = 0x0040; // 7 bytes each
inline constexpr uint16_t kGroupWeeks = 0x0280;   // 56 bytes each
inline constexpr uint16_t kLanguageNames = 0x4740; // 32 bytes each
inline constexpr uint16_t kPostcodeLabels = 0x4800; // 32 bytes each
inline constexpr int kDeviceCount = 81;
inline constexpr int kGroupCount = 9;
} // namespace simlayout

} // namespace quillon
