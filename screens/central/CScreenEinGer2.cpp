/*
 * Shows and edits the week time programs of the devices in the memory model. A list holds the
 * devices in use; for the selected device, a day list shows time and action for both time blocks,
 * B and A, beside controls for the edited block, its action, the option, the time of the selected
 * day row, and the week mode and days. ClaimScreenControls borrows the controls and FillTexts
 * fills them once. Refresh reloads the selected device into `shown`, then ShowDays and ShowEditing
 * redraw from it. UpdateControls enables controls from `shown`, the selected day row and the busy
 * state, and clicks in either list drive these steps.
 */
#include "CScreenEinGer2.h"

#include "CMyButton.h"
#include "CMyStatic.h"
#include "CSpeicherManager.h"
#include "DeviceListObjects.h"
#include "DisplayText.h"
#include "ScreenHost.h"
#include "ScreenMessages.h"
#include "StateBits.h"
#include "Status.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QTimeEdit>
#include <QTreeWidget>

namespace quillon {

using namespace device_list;

namespace {

// The number of action texts loaded into the action combo; each entry's data is its index.
constexpr int kActionCount = 13;
// The number of option texts tried; blank ones are left out of the option combo.
constexpr int kOptionCount = 16;
// The central's option bits that decide how the notices read.
constexpr std::array<uint8_t, 2> kNoticeBits{0x08, 0x10};
// The colour of a notice whose option bit is clear; a notice whose bit is set is shown in black.
const QColor kNoticeWarning(255, 0, 0);

// List columns.
enum DeviceColumn : int { kSlotColumn, kNameColumn, kTypeColumn, kAddressColumn };
// Day list columns: column 0 holds the day text, columns 1 and 2 the time and action of block B,
// and columns 3 and 4 those of block A, picked through BlockIndex.
constexpr int kTimeColumn[2] = {1, 3};   // block B, block A
constexpr int kActionColumn[2] = {2, 4};

// Block B maps to 0 and any other kind to 1; this indexes the column pairs, the block radios and
// the block label texts.
[[nodiscard]] int BlockIndex(TimeBlockKind kind) { return kind == TimeBlockKind::B ? 0 : 1; }

[[nodiscard]] bool Blank(const std::string& text)
{
    // True for an empty text as well as for one made only of spaces.
    return text.find_first_not_of(' ') == std::string::npos;
}

// Sets the combo to the entry holding `value`; none when no entry does.
void SelectValue(QComboBox* combo, int value)
{
    // findData gives -1 when no entry holds the value, and index -1 leaves the combo with nothing
    // chosen, for example for an option whose blank text was never added.
    combo->setCurrentIndex(combo->findData(value));
}

} // namespace

// The 5 matches this class's row in the screen table.
CScreenEinGer2::CScreenEinGer2(ScreenHost* host) : PageScreen(host, 5) {}

std::vector<QWidget*> CScreenEinGer2::ClaimScreenControls()
{
    for (int k = 0; k < 2; ++k)
        blockRadios[static_cast<std::size_t>(k)] = ClaimRadio(kBlockRadios, k);
    for (int k = 0; k < 4; ++k)
        weekButtons.modes[static_cast<std::size_t>(k)] = ClaimRadio(kModeRadios, k);
    for (int k = 0; k < kDayRows; ++k)
        weekButtons.days[static_cast<std::size_t>(k)] = ClaimCheckBox(kDayButtons, k);
    optionBox = ClaimCheckBox(kOptionBoxText);
    deleteButton = ClaimButton(kDelete);
    deviceList = ClaimList(kDeviceHeaders);
    dayList = ClaimList(kDayHeaders);
    actionCombo = ClaimCombo();
    optionCombo = ClaimCombo();
    blockLabel = ClaimLine();
    notices = {ClaimLine(), ClaimLine()};
    timePicker = ClaimTimePicker(kPickerTooltip);

    // The returned vector runs from the device list, through the block and editing controls and
    // the day list, to the week buttons, with the delete button last.
    std::vector<QWidget*> tabStops{deviceList, optionBox};
    tabStops.insert(tabStops.end(), blockRadios.begin(), blockRadios.end());
    tabStops.insert(tabStops.end(), {actionCombo, timePicker, optionCombo, dayList});
    tabStops.insert(tabStops.end(), weekButtons.modes.begin(), weekButtons.modes.end());
    tabStops.insert(tabStops.end(), weekButtons.days.begin(), weekButtons.days.end());
    tabStops.push_back(deleteButton);
    return tabStops;
}

void CScreenEinGer2::FillTexts()
{
    // The two block radios form one group, and block B's radio starts checked; ShowEditing later
    // checks whichever block is current.
    static_cast<void>(blockRadios[0]->LinkRadio(blockRadios[1]));
    weekButtons.LinkModes();
    blockRadios[0]->SetCheck(true);
    blockFrame = AddFrame(kBlockFrameCaption);
    dayFrame = AddFrame(kDayFrameCaption);
    FillCombos();
    ShowNotices();

    // Every day row starts with the placeholder line in each time and action column, and ShowDays
    // overwrites only the rows a week covers.
    const QString placeholder = FromCp1252(Text(kDayRowTexts, kPlaceholderLine));
    for (int r = 0; r < kDayRows; ++r) {
        auto* item = new QTreeWidgetItem(dayList);
        item->setText(0, FromCp1252(Text(kDayRowTexts, r)));
        for (int column = 1; column < dayList->columnCount(); ++column)
            item->setText(column, placeholder);
    }
    // Default widths are set first and RestoreColumnWidths runs afterwards, so restored widths
    // replace these defaults.
    for (const auto& [list, widths] : {std::pair{deviceList, std::vector<int>{29, 64, 118, 60}},
                                       std::pair{dayList, std::vector<int>{80, 48, 120, 48, 111}}})
        for (std::size_t c = 0; c < widths.size(); ++c)
            list->setColumnWidth(static_cast<int>(c), widths[c]);
    RestoreColumnWidths({deviceList, dayList});
    // The device list is filled last, after its columns have been sized.
    FillDeviceList();
}

void CScreenEinGer2::FillCombos()
{
    for (int action = 0; action < kActionCount; ++action)
        actionCombo->addItem(FromCp1252(Text(kActions, action)), action);
    // Options without a text are not offered; each entry keeps its own value, so the entries
    // after a gap still write the option they name.
    for (int option = 0; option < kOptionCount; ++option) {
        const std::string text = Text(kOptions, option);
        if (!Blank(text))
            optionCombo->addItem(FromCp1252(text), option);
    }
}

void CScreenEinGer2::ShowNotices()
{
    for (std::size_t k = 0; k < notices.size(); ++k) {
        const bool set = Memory().TestOptionBit(kNoticeBits[k]) != 0;
        SetLine(notices[k], Text(kFirstNotice + static_cast<int>(k), set ? 0 : 1));
        notices[k]->SetTextColour(set ? QColor(Qt::black) : kNoticeWarning);
    }
}

void CScreenEinGer2::FillDeviceList()
{
    // The list is cleared first, so a refill shows only the devices still in use.
    deviceList->clear();
    for (const DeviceSlot& slot : DevicesInUse(Memory())) {
        auto* item = new QTreeWidgetItem(deviceList);
        // Slot numbers are shown one-based, while the zero-based index is kept in UserRole for
        // Selected; slot index 0 shows as 1.
        item->setText(kSlotColumn, QString::number(slot.index + 1));
        item->setData(kSlotColumn, Qt::UserRole, slot.index);
        item->setText(kNameColumn, FromCp1252(DeviceName(Memory(), slot)));
        // The type column names the device's radio code from any source the host knows.
        item->setText(kTypeColumn, FromCp1252(services->DescribeDevice(DeviceCode(slot.address), NameSource::AnySource).typeName));
        item->setText(kAddressColumn, QString::fromLatin1(AddressText(slot.address)));
    }
    // An empty list has no item 0, so nothing is made current and Selected later returns nullopt.
    if (QTreeWidgetItem* first = deviceList->topLevelItem(0)) {
        deviceList->setCurrentItem(first);
        deviceList->scrollToItem(first);
    }
}

std::optional<CScreenEinGer2::Selection> CScreenEinGer2::Selected() const
{
    const QTreeWidgetItem* item = deviceList->currentItem();
    // A row must be both current and selected; a current row that is deselected counts as no
    // device.
    if (item == nullptr || !item->isSelected())
        return std::nullopt;
    Selection selection;
    // Loads the slot from the stored index, then its week for the block now being edited; if
    // either load fails, the result is nullopt, so the page shows placeholders and editing stays
    // disabled.
    if (Failed(LoadDeviceSlot(Memory(), item->data(kSlotColumn, Qt::UserRole).toInt(), selection.slot)) ||
        Failed(LoadDeviceWeek(Memory(), selection.slot.index, block, selection.week)))
        return std::nullopt;
    return selection;
}

int CScreenEinGer2::SelectedRow() const
{
    QTreeWidgetItem* item = dayList->currentItem();
    // The day row index of a row that is current and selected, otherwise -1.
    return item != nullptr && item->isSelected() ? dayList->indexOfTopLevelItem(item) : -1;
}

bool CScreenEinGer2::OffersOptions() const
{
    // The option combo is shown only while kSwitchUseInDam is set in the state word.
    return HasState(kSwitchUseInDam);
}

void CScreenEinGer2::UpdateContents()
{
    Refresh();
}

void CScreenEinGer2::Refresh()
{
    // A job swaps the images: what the page shows stays until it has ended.
    if (ImagesBusy())
        return;
    // `shown` is set before ShowDays and ShowEditing run, because both read it.
    shown = Selected();
    ShowDays();
    ShowEditing();
}

void CScreenEinGer2::ShowDays()
{
    const QString placeholder = FromCp1252(Text(kDayRowTexts, kPlaceholderLine));
    // Every cell goes back to the placeholder first, so no text is left behind from a previous
    // device or from a block that fails to load.
    for (int r = 0; r < kDayRows; ++r)
        for (int column = 1; column < dayList->columnCount(); ++column)
            dayList->topLevelItem(r)->setText(column, placeholder);
    if (!shown)
        return;
    for (const TimeBlockKind kind : kBlocks) {
        WeekProgram week(kDeviceWeek);
        // Each block loads its own week here, because shown->week holds only the block being
        // edited; a block that fails to load is skipped and keeps its placeholders.
        if (Failed(LoadDeviceWeek(Memory(), shown->slot.index, kind, week)))
            continue;
        const QString action = FromCp1252(Text(kActions, shown->slot.word.Action(kind)));
        for (int r = 0; r < kDayRows; ++r) {
            // Rows the week does not cover keep the placeholder.
            if (!week.Covers(r))
                continue;
            QTreeWidgetItem* item = dayList->topLevelItem(r);
            // Example: block A writes its time into column 3 and its action into column 4 of each
            // covered row.
            item->setText(kTimeColumn[BlockIndex(kind)], QString::fromLatin1(week.FormatTime(r)));
            item->setText(kActionColumn[BlockIndex(kind)], action);
        }
    }
}

void CScreenEinGer2::ShowEditing()
{
    SetLine(blockLabel, Text(kBlockLabel, BlockIndex(block)));
    blockRadios[static_cast<std::size_t>(BlockIndex(block))]->SetCheck(true);
    // Blocks the time picker's signals until this method returns, so setting its time here does
    // not report an edit.
    const QSignalBlocker quiet(timePicker);
    // With no device, every editing control is cleared and the picker shows 00:00.
    if (!shown) {
        optionBox->SetCheck(false);
        actionCombo->setCurrentIndex(-1);
        optionCombo->setCurrentIndex(-1);
        weekButtons.Clear();
        timePicker->setTime(QTime(0, 0));
        return;
    }
    const WeekProgram& week = shown->week;
    optionBox->SetCheck(shown->slot.word.HasOption());
    SelectValue(actionCombo, shown->slot.word.Action(block));
    weekButtons.Show(week, WeekButtons::OtherModeDays::None);
    const int row = SelectedRow();
    // Time and option come from the selected day row; without one, the option combo is cleared and
    // the picker keeps its previous time.
    if (row < 0) {
        optionCombo->setCurrentIndex(-1);
        return;
    }
    // The option is derived from the row's stored time and chosen by value, so a gap in the option
    // texts still finds the right entry.
    SelectValue(optionCombo, OptionOf(week.Time(row)));
    const TimeOfDay time = week.HoursAndMinutes(row);
    timePicker->setTime(QTime(time.hour, time.minute));
}

void CScreenEinGer2::Layout()
{
    // The device list takes the left edge of the headings, wide enough for type names; the
    // editing controls line up with the next button on the right.
    constexpr int kLeft = 21;
    constexpr int kListWidth = 278;
    constexpr int kRight = 307;
    constexpr int kRightWidth = 433;
    constexpr int kRow = 28;
    constexpr int kDayListHeight = 124; // the heading line and seven rows
    const bool boss = HasState(kSwitchBoss);
    // With the boss switch, the list is 306 high and the delete button sits below it at 426.
    // Otherwise the list runs down to 112 + 378 = 490, the bottom edge of the delete button's
    // place.
    deviceList->setGeometry(kLeft, 112, kListWidth, boss ? 306 : 378);
    deleteButton->setGeometry(kLeft, 426, 64, 64);
    optionBox->setGeometry(kRight, 112, kRightWidth, 20);

    // The height is 17 + 2 × 28 + 124 + 11 = 208: two control rows of 28 and the day list, plus
    // fixed space above and below.
    Frame(blockFrame).SetRectangle(QRect(kRight, 136, kRightWidth, 17 + 2 * kRow + kDayListHeight + 11));
    const QRect block = Frame(blockFrame).GetInnerRectangle();
    blockRadios[0]->setGeometry(block.left(), block.top(), 112, 20);
    blockRadios[1]->setGeometry(block.left() + 116, block.top(), 112, 20);
    // The radios sit at offsets 0 and 116, each 112 wide, so the action combo starts at 236 and
    // fills the rest of the row.
    actionCombo->setGeometry(block.left() + 236, block.top() - 1, block.width() - 236, 22);
    const int second = block.top() + kRow;
    blockLabel->setGeometry(block.left(), second, 140, 20);
    timePicker->setGeometry(block.left() + 145, second - 1, 70, 22);
    // The label is 140 wide and the picker runs from 145 to 215, so the option combo starts at 222
    // and reaches the right edge.
    optionCombo->setGeometry(block.left() + 222, second - 1, block.width() - 222, 22);
    dayList->setGeometry(block.left(), second + kRow, block.width(), kDayListHeight);

    // The day frame starts 7 below the block frame; its 44 fits two rows of 20-high buttons spaced
    // 24 apart.
    Frame(dayFrame).SetRectangle(QRect(kRight, Frame(blockFrame).Rectangle().bottom() + 7, kRightWidth, 17 + 44 + 11));
    const QRect days = Frame(dayFrame).GetInnerRectangle();
    for (int k = 0; k < 4; ++k)
        weekButtons.modes[static_cast<std::size_t>(k)]->setGeometry(days.left() + (k % 2) * 106, days.top() + (k / 2) * 24,
                                                             104, 20);
    // Day buttons sit four to a row, 49 apart, to the right of the mode radios; for example, day 5
    // lands at dayLeft + 49, one row down.
    const int dayLeft = days.left() + 214;
    for (int r = 0; r < kDayRows; ++r)
        weekButtons.days[static_cast<std::size_t>(r)]->setGeometry(dayLeft + (r % 4) * 49, days.top() + (r / 4) * 24, 48, 20);

    // The two notices stack under the day frame, 20 apart.
    const int noticeTop = Frame(dayFrame).Rectangle().bottom() + 9;
    notices[0]->setGeometry(kRight, noticeTop, kRightWidth, 18);
    notices[1]->setGeometry(kRight, noticeTop + 20, kRightWidth, 18);
}

void CScreenEinGer2::UpdateControls()
{
    // Nothing is editable while a job holds the images, even when a device is shown.
    const bool idle = !ImagesBusy();
    const bool device = idle && shown.has_value();
    const int row = SelectedRow();
    // A row is editable only when a device is shown, a day row is selected and the week allows
    // editing that row.
    const bool rowEditable = device && row >= 0 && shown->week.CanEdit(row);
    Enable(deviceList, idle && deviceList->topLevelItemCount() > 0);
    for (QWidget* control : {static_cast<QWidget*>(dayList), static_cast<QWidget*>(optionBox),
                             static_cast<QWidget*>(actionCombo), static_cast<QWidget*>(deleteButton)})
        Enable(control, device);
    for (CMyButton* radio : blockRadios)
        Enable(radio, device);
    for (CMyButton* radio : weekButtons.modes)
        Enable(radio, device);
    // Day buttons are enabled only when the shown week's mode is 4.
    for (CMyButton* day : weekButtons.days)
        Enable(day, device && shown->week.ShownMode() == 4);
    // Time and option belong to the selected day row.
    Enable(timePicker, rowEditable);
    // The option combo is visible only when options are offered, and enabled only for an editable
    // row.
    Enable(optionCombo, rowEditable);
    Frame(blockFrame).SetEnabled(device);
    Frame(dayFrame).SetEnabled(device);

    for (QWidget* control : std::initializer_list<QWidget*>{deviceList, dayList, optionBox, actionCombo, timePicker,
                                                            blockLabel, notices[0], notices[1]})
        Show(control, true);
    for (CMyButton* button : blockRadios)
        Show(button, true);
    for (CMyButton* button : weekButtons.modes)
        Show(button, true);
    for (CMyButton* button : weekButtons.days)
        Show(button, true);
    // The delete button is shown only with the boss switch, which matches the shorter device list
    // in Layout.
    Show(deleteButton, HasState(kSwitchBoss));
    Show(optionCombo, OffersOptions());

    // Navigation and tabs follow Busy, not ImagesBusy.
    const bool free = !Busy();
    for (QWidget* navigation : {dialog->BackButton(), dialog->NextButton()}) {
        Show(navigation, true);
        Enable(navigation, free);
    }
    EnableTabs(free);
}

void CScreenEinGer2::OnListClick(const ControlNotice&, QTreeWidget* list)
{
    // A device click reloads the selection; a day row click only redraws the editing controls,
    // because the days shown do not change.
    if (list == deviceList)
        Refresh();
    else if (list == dayList)
        ShowEditing();
    // Posted so that enabling catches up with the new selection, for example the row controls
    // after a day row is chosen.
    dialog->Post(MSG_UPDATE_CONTROLS, 0, 0);
}

void CScreenEinGer2::OnListItemChanged(const ControlNotice& notice, QTreeWidget* list)
{
    // A row chosen with the keyboard counts as much as one clicked.
    OnListClick(notice, list);
}

void CScreenEinGer2::SaveViewState()
{
    // Stores the widths of both lists, which RestoreViewState and FillTexts read back.
    SaveColumnWidths({deviceList, dayList});
}

void CScreenEinGer2::RestoreViewState()
{
    RestoreColumnWidths({deviceList, dayList});
}

} // namespace quillon
