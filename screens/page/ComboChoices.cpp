/*
 * Combo boxes whose entries carry their line number as data, so a value keeps its number even when
 * empty lines before it were skipped. Signals are blocked while the program fills or selects, so
 * screens react only to the user.
 */
#include "ComboChoices.h"

#include "DisplayText.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace quillon {

void FillChoices(QComboBox* combo, const std::vector<std::string>& lines)
{
    if (combo == nullptr)
        return;
    const QSignalBlocker quiet(combo);
    combo->clear();
    for (std::size_t v = 0; v < lines.size(); ++v)
        if (!lines[v].empty())
            combo->addItem(FromCp1252(lines[v]), static_cast<int>(v));
}

void SelectChoice(QComboBox* combo, int value)
{
    if (combo == nullptr)
        return;
    const QSignalBlocker quiet(combo);
    // A value without an entry finds -1, which leaves no entry chosen.
    combo->setCurrentIndex(combo->findData(value));
}

int ChosenValue(const QComboBox* combo)
{
    if (combo == nullptr || combo->currentIndex() < 0)
        return -1;
    return combo->currentData().toInt();
}

} // namespace quillon
