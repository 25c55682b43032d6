#pragma once

#include "DesignElement.h"

#include <cstdint>
#include <string_view>

namespace quillon {

class CSpeicherManager;

// The central unit and the sensor share the default-file format; they differ in the storing
// operation and in the names their messages carry.
struct DefaultFileKind {
    std::string_view name;      // "Default": the path, open and design messages
    std::string_view storeName; // "default": the message about a value that could not be stored
    int (CSpeicherManager::*store)(uint32_t infoId, uint32_t index, std::string_view hexText);
};

// One value a line: InfoId (two hex digits), a separator, element index (two hex digits), a
// separator, the value's hex digits to the end of the line. Stops at the first value not stored.
[[nodiscard]] int ReadDefaultFile(CSpeicherManager& manager, const DefaultFileKind& kind, DesignState design,
                                  std::string_view path);

} // namespace quillon
