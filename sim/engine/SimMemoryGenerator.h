#pragma once

#include "SimHexFile.h"
#include "SimRevisionLayout.h"

#include <array>
#include <cstdint>
#include <vector>

namespace quillon {

// A device taught into the generated central: radio code, 0-based channel, name number.
struct SimDeviceEntry {
    std::array<uint8_t, 3> code{};
    uint8_t channel = 0;
    uint8_t nameNumber = 0;
};

// Builds a plausible central memory in the layout of a design revision: header bytes, settings,
// the given devices with their time programs, nine groups with weekly times, names and language
// names. A revision without layout gets the revision-14 layout under its own revision byte, which
// is what a central with an unknown design looks like.
class SimMemoryGenerator {
public:
    [[nodiscard]] static SimImage Generate(int revision, const std::vector<SimDeviceEntry>& devices);

    // Time encodings of the layouts: BCD minutes then hours; a little-endian word of minutes since
    // midnight with a 4-bit marker on top.
    [[nodiscard]] static uint8_t ToBcd(int value) { return static_cast<uint8_t>(((value / 10) << 4) | (value % 10)); }
    [[nodiscard]] static uint16_t TimeWord(int hours, int minutes, int marker)
    {
        return static_cast<uint16_t>((marker << 12) | (hours * 60 + minutes));
    }

    // Texts the generator puts in: the names of language 0 and the five language names.
    static constexpr std::array<const char*, 6> kNames{"Geraet", "Gruppe", "Kueche", "Wohnen", "Bad", "Garten"};
    static constexpr std::array<const char*, 5> kLanguageNames{"Deutsch", "English", "Francais", "Nederlands",
                                                               "Italiano"};
};

} // namespace quillon
