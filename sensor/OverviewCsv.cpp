/*
 * Turns the overview into semicolon-separated text and writes it: FormatOverviewCsv builds the
 * heading line and then one line per row, passing every cell through CsvField, and
 * WriteOverviewCsv hands the finished text to the atomic file replacement.
 */
#include "OverviewCsv.h"

#include "AtomicFile.h"

namespace quillon {

std::string CsvField(std::string_view cell)
{
    // Only a cell holding a separator, quote or line break is quoted, e.g. a;b becomes "a;b" and
    // say "hi" becomes "say ""hi""".
    if (cell.find_first_of(";\"\r\n") == std::string_view::npos)
        return std::string(cell);
    std::string field = "\"";
    for (const char c : cell) {
        if (c == '"')
            field += '"';
        field += c;
    }
    return field + "\"";
}

std::string FormatOverviewCsv(const std::vector<std::string>& headings, const std::vector<OverviewRow>& rows,
                              bool withGroupNumbers)
{
    const std::size_t firstColumn = withGroupNumbers ? 0 : 1;
    const auto line = [firstColumn](const auto& cells) {
        std::string text;
        for (std::size_t column = firstColumn; column < kOverviewColumns; ++column) {
            // The separator comes before each column but the first shown, and a missing cell still
            // leaves its empty field, so every line has the same column count.
            if (column > firstColumn)
                text += ';';
            if (column < cells.size())
                text += CsvField(cells[column]);
        }
        return text + "\r\n";
    };
    std::string text = line(headings);
    for (const OverviewRow& row : rows)
        text += line(row.cells);
    return text;
}

int WriteOverviewCsv(std::string_view path, std::string_view text)
{
    return ReplaceFileAtomically(path, text);
}

} // namespace quillon
