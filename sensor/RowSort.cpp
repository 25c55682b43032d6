/*
 * Sorts list rows by one column's text for a heading click, then flips the direction flag for the
 * next click.
 */
#include "RowSort.h"

#include <algorithm>

namespace quillon {

void SortListByColumn(std::vector<ListRowTexts>& rows, int column, int& ascending)
{
    const auto at = static_cast<std::size_t>(column);
    // A negative column, an empty list or any row too short leaves rows and flag unchanged.
    if (column < 0 || rows.empty()
        || std::any_of(rows.begin(), rows.end(), [at](const ListRowTexts& row) { return row.size() <= at; }))
        return;
    const bool up = ascending == 1;
    std::stable_sort(rows.begin(), rows.end(), [at, up](const ListRowTexts& a, const ListRowTexts& b) {
        // std::string compares as unsigned bytes.
        return up ? a[at] < b[at] : b[at] < a[at];
    });
    ascending = 1 - ascending;
}

} // namespace quillon
