/*
 * Reads and writes saved column widths as a section key followed by one hex line per column, list
 * after list. Load only fills column slots already present in lists, so the caller sizes lists
 * before loading. Restore tries the given folder first and then the copy below the program folder.
 */
#include "ColumnWidths.h"

#include "AtomicFile.h"
#include "LineReader.h"
#include "Paths.h"
#include "Status.h"
#include "TextHelpers.h"

namespace quillon {

namespace {

constexpr std::string_view kSectionKey = "[SCREEN_COLUMN_WIDTH]";
constexpr std::string_view kFallbackFolder = "LoaderDaten\\ScreenSpezIni";

} // namespace

std::string ColumnWidths::Format() const
{
    if (lists.empty())
        return {};
    std::string text(kSectionKey);
    text += '\n';
    // For example, lists {{80,120},{50}} gives the key followed by three lines, for 80, 120 and
    // 50.
    for (const auto& list : lists)
        for (int width : list)
            text += FormatHex32(static_cast<uint32_t>(width)) + '\n';
    return text;
}

int ColumnWidths::Save(std::string_view folder, std::string_view fileName) const
{
    return ReplaceFileAtomically(JoinPath(folder, fileName), Format());
}

int ColumnWidths::Load(std::string_view path)
{
    const FilePtr file = OpenFile(path, "rb");
    if (!file)
        return kFailed;
    LineReader reader(file.get());
    std::size_t list = 0;
    std::size_t column = 0;
    bool inSection = false;
    std::string line;
    while (reader.Next(line)) {
        const int kind = ClassifyLine(line, {kSectionKey});
        if (kind == 0) {
            inSection = true;
            continue;
        }
        if (kind == kUnknownSection) {
            inSection = false;
            continue;
        }
        // Lines outside the section, and lines past the last column of the last list, are skipped.
        if (!inSection || list >= lists.size())
            continue;
        auto& widths = lists[list];
        // A list without columns swallows the line and keeps the following ones.
        if (column >= widths.size())
            continue;
        // Only the low 16 bits are kept, so a line reading 0001FFFF yields 65535.
        widths[column] = static_cast<int>(ParseHex32(line) & 0xFFFF);
        if (++column == widths.size()) {
            ++list;
            column = 0;
        }
    }
    // kOk whatever the file held, even with no section or too few lines; columns that were not
    // read keep their earlier widths.
    return kOk;
}

int ColumnWidths::Restore(std::string_view folder, std::string_view programFolder, std::string_view fileName)
{
    if (Succeeded(Load(JoinPath(folder, fileName))))
        return kOk;
    return Load(JoinPath(JoinPath(programFolder, kFallbackFolder), fileName));
}

} // namespace quillon
