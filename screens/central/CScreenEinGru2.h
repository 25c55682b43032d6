#pragma once

#include "GroupPage.h"
#include "GroupWeek.h"

#include <array>
#include <vector>

class QComboBox;
class QTimeEdit;
class QTreeWidget;

// Screen 7: the weekly switching times of each group. Every group has two time sets; a set's mode
// says which day rows it lists (one for all days, workdays and weekend, each day, none), and each
// row holds two times with an option each. The page's copy is the nine records and the week
// block of the current group; choosing another group stores the copy first.
namespace quillon {

class CMyStatic;

class CScreenEinGru2 : public GroupPage {
public:
    explicit CScreenEinGru2(ScreenHost* host);

    void UpdateControls() override;
    void Layout() override;
    void OnButton(QWidget* focus) override;
    void OnButtonA(QWidget* focus) override;
    void OnButtonC(QWidget* focus) override;
    void OnComboSelChange(QWidget* focus) override;
    void OnDateTimeChange(const ControlNotice& notice, QWidget* focus) override;
    void OnListClick(const ControlNotice& notice, QTreeWidget* list) override;
    void OnListItemChanged(const ControlNotice& notice, QTreeWidget* list) override;
    void SaveViewState() override;
    void RestoreViewState() override;

private:
    // The controls of time 1 and time 2 of the selected row.
    struct TimeControls {
        CMyButton* box = nullptr;
        QTimeEdit* picker = nullptr;
        QComboBox* combo = nullptr;
        TimeOfDay shown; // what the picker showed before the user moved it
    };

    std::vector<QWidget*> ClaimScreenControls() override;
    void FillTexts() override;
    void ShowImage() override;
    void StoreEdits() override;

    [[nodiscard]] WeekProgram Program() const;
    void Keep(const WeekProgram& program);
    // The chosen set of the current group: radios, options, mode, the day list with row 0 chosen.
    void ShowSet();
    void FillDayList();
    void ShowModeRadio();
    // The selected list row's day row, -1 when no row is selected.
    [[nodiscard]] int SelectedDayRow() const;
    // The selected row's times into the editing controls.
    void ShowSelectedRow();
    void ShowPicker(TimeControls& time, TimeOfDay value);
    // The word as the row's time of the slot, copied onward as the mode says; the list follows.
    void EditSelected(int slot, uint16_t word);
    [[nodiscard]] uint16_t SelectedWord(int slot) const;
    // The option the combo offers, or the word's own when its option has no entry.
    [[nodiscard]] uint8_t ChosenOption(int slot) const;
    [[nodiscard]] int SlotOf(const QWidget* control) const;

    void ChooseGroup(int group);
    void ChooseMode(int radio);
    void OnTimeBox(int slot);
    void OnOptionBox(CMyButton* box, uint8_t bit);

    GroupWeekBytes week{};
    TimeSet set = TimeSet::First;

    std::array<CMyButton*, 2> setRadios{};
    std::array<CMyButton*, 4> modeRadios{};
    CMyButton* optionABox = nullptr;
    CMyButton* optionBBox = nullptr;
    std::array<TimeControls, 2> times{};
    QTreeWidget* dayList = nullptr;
    CMyStatic* listLabel = nullptr;
    int setFrame = -1;
    int optionFrame = -1;
    int modeFrame = -1;
};

} // namespace quillon
