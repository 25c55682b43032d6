#pragma once

#include "GroupEntry.h"
#include "GroupWeek.h"
#include "TransferFixture.h"

#include <string>
#include <vector>

class QComboBox;
class QTimeEdit;
class QTreeWidget;

namespace quillon::test {

// The window on one of the group pages, with the sample configuration as the current image:
// devices 1..4 in use, group 1 holding all four (its slot 0 holds 9: device word 0), group 2
// holding device 1, the others empty; the week of every group set 1 one row for all days.
class GroupScreenFixture : public TransferFixture {
public:
    void OpenOnSample(int screen, int language = 0);

    // The page's controls in the order the group pages claim them.
    [[nodiscard]] CMyButton* Radio(int index) const;    // pool 2201..: group radios 0..8 first
    [[nodiscard]] CMyButton* CheckBox(int index) const; // pool 2001..
    [[nodiscard]] QTreeWidget* List(int index) const;
    [[nodiscard]] QComboBox* Combo(int index) const;
    [[nodiscard]] QTimeEdit* Picker(int index) const;

    // As the user does it: a mouse click on a button.
    void MouseClick(QWidget* control);
    // The user chooses the entry of a combo box showing this text (UTF-8).
    void ChooseEntry(QComboBox* combo, const std::string& text);
    // The texts of a list row, UTF-8.
    [[nodiscard]] static std::vector<std::string> RowTexts(const QTreeWidget* list, int row);
    [[nodiscard]] static int Selected(const QTreeWidget* list);

    // What the current image holds.
    [[nodiscard]] static GroupEntry StoredGroup(int group);
    [[nodiscard]] static GroupWeekBytes StoredWeek(int group);
    [[nodiscard]] static uint16_t StoredWord(int group, TimeSet set, int dayRow, int slot);
    // Puts bytes into the current image before the page is opened.
    static void StoreGroup(int group, const GroupEntry& entry);
};

} // namespace quillon::test
