/*
 * Thin helpers over the top-level items of a QTreeWidget that convert between the program's
 * Windows-1252 strings and Qt text. The row setters hold a QSignalBlocker, so the list emits no
 * signals while the program changes it. The row functions return quietly, 0 or -1 on a null list.
 */
#include "ListRows.h"

#include "DisplayText.h"

#include <QSignalBlocker>
#include <QTreeWidget>

namespace quillon {

void AddRow(QTreeWidget* list, const std::vector<std::string>& texts)
{
    if (list == nullptr)
        return;
    const QSignalBlocker quiet(list);
    auto* item = new QTreeWidgetItem(list);
    for (std::size_t c = 0; c < texts.size(); ++c)
        item->setText(static_cast<int>(c), FromCp1252(texts[c]));
}

void SetRowTexts(QTreeWidget* list, int row, const std::vector<std::string>& texts)
{
    // topLevelItem gives null for a row outside 0..count-1, so a bad row does nothing as well.
    QTreeWidgetItem* item = list != nullptr ? list->topLevelItem(row) : nullptr;
    if (item == nullptr)
        return;
    const QSignalBlocker quiet(list);
    // The loop runs over the list's columns, not over texts: with 3 columns and 2 texts, column 2
    // gets an empty string, and texts beyond the last column are dropped.
    for (int c = 0; c < list->columnCount(); ++c)
        item->setText(c, c < static_cast<int>(texts.size()) ? FromCp1252(texts[static_cast<std::size_t>(c)]) : QString());
}

int RowCount(const QTreeWidget* list)
{
    return list != nullptr ? list->topLevelItemCount() : 0;
}

int SelectedRow(const QTreeWidget* list)
{
    if (list == nullptr)
        return -1;
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    // Only the first selected item counts; its top-level index is the row.
    return selected.isEmpty() ? -1 : list->indexOfTopLevelItem(selected.front());
}

void SelectRow(QTreeWidget* list, int row)
{
    if (list == nullptr)
        return;
    const QSignalBlocker quiet(list);
    QTreeWidgetItem* item = list->topLevelItem(row);
    // An out-of-range row, e.g. -1, clears both the selection and the current item.
    if (item == nullptr) {
        list->clearSelection();
        list->setCurrentItem(nullptr);
        return;
    }
    list->setCurrentItem(item);
    item->setSelected(true);
    list->scrollToItem(item);
}

std::string CellText(const QTreeWidget* list, int row, int column)
{
    const QTreeWidgetItem* item = list != nullptr ? list->topLevelItem(row) : nullptr;
    return item != nullptr ? ToCp1252(item->text(column)) : std::string();
}

void ClearRows(QTreeWidget* list)
{
    if (list == nullptr)
        return;
    const QSignalBlocker quiet(list);
    list->clear();
}

void SetColumnWidths(QTreeWidget* list, const std::vector<int>& widths)
{
    for (std::size_t column = 0; column < widths.size(); ++column) {
        const int c = static_cast<int>(column);
        // A negative width leaves the column shown at its present width.
        list->setColumnHidden(c, widths[column] == 0);
        if (widths[column] > 0)
            list->setColumnWidth(c, widths[column]);
    }
}

} // namespace quillon
