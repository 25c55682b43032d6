#pragma once

#include "DesignElement.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Fast-read files list the address ranges worth transferring, one entry a line: 8 hex digits start
// and 8 hex digits byte count. The central unit has one list, the sensor a read and a write list.
namespace quillon {

struct FastReadSection {
    std::string_view key;       // the section line that starts this list, "[DATEN]"
    std::string_view faultName; // leads the messages about rejected lines
    std::string_view emptyName; // leads the message about an empty list
    std::vector<std::string>* entries;
};

// Replaces the lists with the file's ranges. `fileName` leads the path, open and design messages.
// Rejected lines are reported and skipped; an empty list is reported but does not fail the load.
[[nodiscard]] int LoadFastReadFile(std::string_view path, std::string_view fileName, DesignState design,
                                   std::span<const FastReadSection> sections);

// Checks one line of a section; true when it is a valid range, otherwise false after the message.
[[nodiscard]] bool CheckFastReadLine(std::string_view line, std::string_view faultName);

// Start and count of entry index; fails beyond the list.
[[nodiscard]] int GetFastReadEntry(const std::vector<std::string>& entries, int index, uint32_t& start,
                                   uint32_t& count);

} // namespace quillon
