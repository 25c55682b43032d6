#pragma once

#include "SensorOverview.h"

#include <string>
#include <string_view>
#include <vector>

// The overview as a semicolon-separated file: a header line, then one line per row of the list,
// lines ending in CR LF. A cell that holds a semicolon, a double quote or a line break is written
// in double quotes with its quotes doubled, so every cell stays one field; all other cells are
// written as they are.
namespace quillon {

// One cell as a field of the file.
[[nodiscard]] std::string CsvField(std::string_view cell);

// `headings`: the five column headings. With `withGroupNumbers` ("-EW") every line has all five
// columns, otherwise columns 1..4.
[[nodiscard]] std::string FormatOverviewCsv(const std::vector<std::string>& headings,
                                            const std::vector<OverviewRow>& rows, bool withGroupNumbers);

// Replaces the file at the program path with the text so that it is either the old file or the
// whole new one.
[[nodiscard]] int WriteOverviewCsv(std::string_view path, std::string_view text);

} // namespace quillon
