#pragma once

#include <string>
#include <string_view>
#include <vector>

// The ports the user wants left alone. Entries are kept without "\\.\" and ":" and compared
// exactly (letter case and blanks count). An entry may be a device name ("ttyUSB0") or a path
// ("/dev/ttyUSB0"); either form excludes the port.
namespace quillon {

class IgnorePortList {
public:
    // Reads the "[IGNORE]" section of a file named by a program path; a missing file adds nothing.
    void Load(std::string_view path);
    // Adds one entry, normalised, unless an equal one is there.
    void Add(std::string_view entry);
    [[nodiscard]] bool Excludes(std::string_view port) const;
    [[nodiscard]] const std::vector<std::string>& Entries() const { return entries_; }

    // The entry as it is stored: every "\\.\" and every ":" removed.
    [[nodiscard]] static std::string Normalize(std::string_view entry);

private:
    std::vector<std::string> entries_;
};

} // namespace quillon
