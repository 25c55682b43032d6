#pragma once

#include "DeviceSlots.h"
#include "PageScreen.h"
#include "WeekButtons.h"

#include <array>
#include <functional>
#include <optional>

class QComboBox;
class QTimeEdit;
class QTreeWidget;

// Screen 5: the devices taught into the central unit and, for the one selected, its two weekly
// time programs (blocks B and A): a time per day row, the day mode, the day mask and the block's
// action, plus the device's own option. Every edit goes into the current image at once, never
// while a job holds the images. With "-BOSS" a device can be removed from the central's table.
namespace quillon {

class CScreenEinGer2 : public PageScreen {
public:
    explicit CScreenEinGer2(ScreenHost* host);

    void UpdateContents() override;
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

    // The block the editing controls work on.
    [[nodiscard]] TimeBlockKind EditedBlock() const { return block; }

private:
    // The selected device with the program of the edited block, as the image holds them.
    struct Selection {
        DeviceSlot slot;
        WeekProgram week{kDeviceWeek};
    };

    std::vector<QWidget*> ClaimScreenControls() override;
    void FillTexts() override;
    void FillCombos();
    void ShowNotices();
    void FillDeviceList();

    [[nodiscard]] std::optional<Selection> Selected() const;
    [[nodiscard]] int SelectedRow() const;
    [[nodiscard]] bool OffersOptions() const;
    // Reads the selected device anew and shows it, unless a job holds the images.
    void Refresh();
    // The day rows of both blocks; placeholders where a block's mode covers no time.
    void ShowDays();
    // What was read last into the check box, action, mode, day buttons, and the time and option
    // of the selected row.
    void ShowEditing();

    // Changes the selected device's word and the edited block, then writes both back. Nothing is
    // written without a selected device or while a job holds the images; the controls then show
    // the image again.
    void Edit(const std::function<void(DeviceWord& word, WeekProgram& week)>& change);
    void EditTime(std::optional<uint8_t> chosenOption);
    void ChooseBlock(TimeBlockKind kind);
    void ChooseMode(int mode);
    void AskToDelete();

    std::array<CMyButton*, 2> blockRadios{};
    WeekButtons weekButtons;
    CMyButton* optionBox = nullptr;
    CMyButton* deleteButton = nullptr;
    QTreeWidget* deviceList = nullptr;
    QTreeWidget* dayList = nullptr;
    QComboBox* actionCombo = nullptr;
    QComboBox* optionCombo = nullptr;
    CMyStatic* blockLabel = nullptr;
    std::array<CMyStatic*, 2> notices{};
    QTimeEdit* timePicker = nullptr;
    int blockFrame = -1;
    int dayFrame = -1;

    TimeBlockKind block = TimeBlockKind::B;
    // The selected device as last read from the image; none without one.
    std::optional<Selection> shown;
};

} // namespace quillon
