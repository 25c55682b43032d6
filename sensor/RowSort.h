#pragma once

#include <string>
#include <vector>

// Sorting the rows of a list by the text of one column, as a click on a column heading does.
namespace quillon {

using ListRowTexts = std::vector<std::string>;

// Sorts by the column's text, compared byte by byte with letter case (so "-1" comes before "0"
// and "10" before "2"): ascending when `ascending` is 1, descending when 0; rows with equal texts
// keep their order. Then flips `ascending` (1 - ascending) for the next click. A column that no
// row has leaves rows and flag alone.
void SortListByColumn(std::vector<ListRowTexts>& rows, int column, int& ascending);

} // namespace quillon
