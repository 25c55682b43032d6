#pragma once

#include <string>
#include <string_view>
#include <vector>

// The saved column widths of a screen's lists: every column of the first list left to right, then
// the second list's, and so on. No Qt here; the screen copies widths to and from its lists.
namespace quillon {

class ColumnWidths {
public:
    // One entry per stored list, each with one width per column.
    std::vector<std::vector<int>> lists;

    // The file's text: empty for a screen without lists, else the section key and one
    // four-byte hex line per column.
    [[nodiscard]] std::string Format() const;
    // Writes the file in the folder, replacing an old one only once the new one is complete.
    [[nodiscard]] int Save(std::string_view folder, std::string_view fileName) const;
    // Sets widths in order as far as the lists have columns; the column counts stay as they are.
    [[nodiscard]] int Load(std::string_view path);
    // From the folder, else from the copy beside the program; nothing changes when neither opens.
    [[nodiscard]] int Restore(std::string_view folder, std::string_view programFolder, std::string_view fileName);
};

} // namespace quillon
