#pragma once

#include <string>
#include <vector>

class QTreeWidget;

// Rows of the pool's report lists, filled with the texts of the images and descriptions
// (Windows-1252). None of these setters reports a change to the screen: what the program shows
// is no edit of the user's.
namespace quillon {

// Appends a row with one text per column.
void AddRow(QTreeWidget* list, const std::vector<std::string>& texts);
// Replaces the texts of an existing row; columns beyond `texts` are emptied.
void SetRowTexts(QTreeWidget* list, int row, const std::vector<std::string>& texts);
[[nodiscard]] int RowCount(const QTreeWidget* list);
// The selected row, -1 when none.
[[nodiscard]] int SelectedRow(const QTreeWidget* list);
// Selects the row and scrolls it into view; a row outside the list clears the selection.
void SelectRow(QTreeWidget* list, int row);
// The text of a cell as shown; empty outside the list.
[[nodiscard]] std::string CellText(const QTreeWidget* list, int row, int column);
void ClearRows(QTreeWidget* list);
// Column widths from the first column on; a width of 0 hides the column (the list's header keeps a
// least width for every column it shows).
void SetColumnWidths(QTreeWidget* list, const std::vector<int>& widths);

} // namespace quillon
