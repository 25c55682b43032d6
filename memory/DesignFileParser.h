#pragma once

#include "DesignElement.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace quillon {

// The central unit and the sensor describe their memories in the same line grammar; they differ
// in the name their messages carry, the highest InfoId and whether bit elements exist.
struct DesignDialect {
    std::string_view name; // "Design" or "UWS Design"
    uint32_t maxInfoId;
    bool hasBits;
};

inline constexpr DesignDialect kCentralDesign{"Design", 45, true};
inline constexpr DesignDialect kSensorDesign{"UWS Design", 192, false};

// Parses the design file at `path` into the tables (entries of several files merge, later ones
// replacing earlier ones). Shows the message of the first fault and fails there; what was stored
// before stays.
[[nodiscard]] int ParseDesignFile(std::string_view path, const DesignDialect& dialect,
                                  std::span<DesignElement> elements, std::span<DesignBit> bits);

} // namespace quillon
