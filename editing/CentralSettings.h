#pragma once

#include <cstdint>

// The central unit's own settings as the settings page edits them: a copy read from the current
// image and stored back as a whole.
namespace quillon {

class CSpeicherManager;

// Bits of option flag byte 0 that the page shows as check boxes A to F (E is never shown).
enum CentralOption : uint8_t {
    kOptionA = 0x04,
    kOptionB = 0x02, // enables the time of day
    kOptionC = 0x08,
    kOptionD = 0x10,
    kOptionF = 0x80,
};
inline constexpr uint8_t kCentralOptions = kOptionA | kOptionB | kOptionC | kOptionD | kOptionF;

struct CentralSettings {
    int language = 0;          // display language of the central, 0..4
    int location = 0;          // location number 0..255: postcode region below 100, city from 100 on
    int keySound = 0;          // 0 off, 1 quiet, 2 loud
    int displayBrightness = 1; // 1..5
    int displayContrast = 1;   // 1..8
    uint8_t options = 0;       // the bits of kCentralOptions
    int hour = 0;
    int minute = 0;

    [[nodiscard]] bool Has(CentralOption option) const { return (options & option) != 0; }
    void Set(CentralOption option, bool on);

    [[nodiscard]] static CentralSettings Read(const CSpeicherManager& memory);
    // Writes every value; the image keeps its old value where one is out of its range. The option
    // byte is written whole: its bits outside kCentralOptions become 0.
    void Store(CSpeicherManager& memory) const;
};

} // namespace quillon
