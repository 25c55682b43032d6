/*
 * Edits the two week time sets of a group, along with the group's two option flags. ShowImage
 * loads the group records and the current group's raw week block into week; Program decodes the
 * chosen set from it using the group's flags, and Keep encodes an edited program back. Every time
 * edit therefore goes decode, change, encode, then redraw the day list. The day list lists the
 * rows the mode shows, each with two time slots, and the controls at the bottom edit the selected
 * row's slot. Because week belongs to the current group only, switching group commits first;
 * StoreEdits writes both back.
 */
#include "CScreenEinGru2.h"

#include "CMyButton.h"
#include "CMyStatic.h"
#include "CSpeicherManager.h"
#include "ComboChoices.h"
#include "ListRows.h"
#include "ScreenDescription.h"
#include "Status.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QTimeEdit>
#include <QTreeWidget>

namespace quillon {

namespace {

// Objects of the description.
constexpr int kGroupFrameObject = 0;
constexpr int kDayHeaders = 1;
constexpr int kTime1Texts = 2; // day captions 0..6, workdays 7, weekend 8, all days 9, no time 10
constexpr int kTime2Texts = 3; // no time 10
constexpr int kSetObject = 4;
constexpr int kModeObject = 5;
constexpr int kTimeBoxObject = 6;
constexpr int kOptionBoxObject = 7;
constexpr int kTime1Options = 8;
constexpr int kPicker1Object = 9;
constexpr int kPicker2Object = 10;
constexpr int kListLabelObject = 11;
constexpr int kTime2Options = 12;
constexpr int kSetFrameObject = 13;
constexpr int kModeFrameObject = 14;
constexpr int kOptionFrameObject = 15;

// Indices into the kTime1Texts object.
constexpr int kWorkdaysCaption = 7;
constexpr int kWeekendCaption = 8;
constexpr int kAllDaysCaption = 9;
constexpr int kNoTimeText = 10;

// The mode radios in their order: all days, two rows, seven rows, none.
constexpr std::array<uint8_t, 4> kModeOfRadio{1, 2, 3, 0};

constexpr int kRowHeight = 22;
constexpr int kControlHeight = 24;

// A mode missing from the table gives -1. ShowModeRadio then checks no radio.
int RadioOfMode(uint8_t mode)
{
    for (std::size_t r = 0; r < kModeOfRadio.size(); ++r)
        if (kModeOfRadio[r] == mode)
            return static_cast<int>(r);
    return -1;
}

QTime ToQTime(TimeOfDay time) { return QTime(time.hour, time.minute); }
TimeOfDay FromQTime(const QTime& time) { return {time.hour(), time.minute()}; }

// Every other radio is linked to the first, so they work as one group; null entries are skipped.
void LinkAll(CMyButton* first, std::initializer_list<CMyButton*> others)
{
    for (CMyButton* other : others)
        if (first != nullptr && other != nullptr)
            static_cast<void>(first->LinkRadio(other));
}

} // namespace

CScreenEinGru2::CScreenEinGru2(ScreenHost* host) : GroupPage(host, 7) {}

std::vector<QWidget*> CScreenEinGru2::ClaimScreenControls()
{
    std::vector<QWidget*> stops = ClaimGroupRadios(kGroupFrameObject);
    for (int k = 0; k < 2; ++k)
        setRadios[static_cast<std::size_t>(k)] = ClaimRadio(kSetObject, k);
    for (int k = 0; k < 4; ++k)
        modeRadios[static_cast<std::size_t>(k)] = ClaimRadio(kModeObject, k);
    LinkAll(setRadios[0], {setRadios[1]});
    LinkAll(modeRadios[0], {modeRadios[1], modeRadios[2], modeRadios[3]});
    for (int slot = 0; slot < 2; ++slot)
        times[static_cast<std::size_t>(slot)].box = ClaimCheckBox(kTimeBoxObject, slot);
    // Both option boxes come from the same object, as its items 0 and 1.
    optionABox = ClaimCheckBox(kOptionBoxObject, 0);
    optionBBox = ClaimCheckBox(kOptionBoxObject, 1);
    dayList = ClaimList(kDayHeaders);
    for (int slot = 0; slot < 2; ++slot) {
        TimeControls& time = times[static_cast<std::size_t>(slot)];
        time.combo = ClaimCombo();
        time.picker = ClaimTimePicker(slot == 0 ? kPicker1Object : kPicker2Object);
    }
    listLabel = ClaimLine();
    setFrame = AddFrame(kSetFrameObject);
    optionFrame = AddFrame(kOptionFrameObject);
    modeFrame = AddFrame(kModeFrameObject);
    // Tab order: group radios, set radios, option boxes, mode radios, the day list, then box,
    // picker and combo for each slot.
    stops.insert(stops.end(), {setRadios[0], setRadios[1], optionABox, optionBBox});
    stops.insert(stops.end(), modeRadios.begin(), modeRadios.end());
    stops.push_back(dayList);
    for (const TimeControls& time : times)
        stops.insert(stops.end(), {time.box, time.picker, time.combo});
    return stops;
}

void CScreenEinGru2::FillTexts()
{
    // When the description lacks an options object, its combo stays empty.
    const ScreenObject* first = description.GetObject(kTime1Options);
    const ScreenObject* second = description.GetObject(kTime2Options);
    FillChoices(times[0].combo, first != nullptr ? first->texts : std::vector<std::string>{});
    FillChoices(times[1].combo, second != nullptr ? second->texts : std::vector<std::string>{});
    // Five columns: the day caption, then time and option for each of the two slots.
    const std::array<int, 5> widths{150, 70, 120, 70, 120};
    for (std::size_t c = 0; c < widths.size(); ++c)
        dayList->setColumnWidth(static_cast<int>(c), widths[c]);
    RestoreViewState();
}

void CScreenEinGru2::ShowImage()
{
    static_cast<void>(LoadGroupEntries(Memory(), groups));
    // Without an image there are no times: the set's mode (0 then) lists no row.
    if (Failed(Memory().GetGroupWeek(currentGroup, week.data())))
        week.fill(0);
    ShowSet();
}

void CScreenEinGru2::StoreEdits()
{
    static_cast<void>(StoreGroupEntries(Memory(), groups));
    static_cast<void>(Memory().SetGroupWeek(currentGroup, week.data()));
}

WeekProgram CScreenEinGru2::Program() const
{
    // set chooses which of the block's two sets is decoded.
    return DecodeGroupWeek(week, CurrentEntry().flags(), set);
}

void CScreenEinGru2::Keep(const WeekProgram& program)
{
    EncodeGroupWeek(program, set, week, CurrentEntry().flags());
}

void CScreenEinGru2::ShowSet()
{
    ShowGroupRadios();
    setRadios[0]->SetCheck(set == TimeSet::First);
    setRadios[1]->SetCheck(set == TimeSet::Second);
    SetLine(listLabel, Text(kListLabelObject, static_cast<int>(set)));
    optionABox->SetCheck(CurrentEntry().HasFlag(kGroupOptionA));
    optionBBox->SetCheck(CurrentEntry().HasFlag(kGroupOptionB));
    ShowModeRadio();
    FillDayList();
    SelectRow(dayList, 0);
    ShowSelectedRow();
}

void CScreenEinGru2::ShowModeRadio()
{
    const int shown = RadioOfMode(Program().ShownMode());
    for (int r = 0; r < static_cast<int>(modeRadios.size()); ++r)
        modeRadios[static_cast<std::size_t>(r)]->SetCheck(r == shown);
}

void CScreenEinGru2::FillDayList()
{
    // The selection is kept across the refill while its row still exists.
    const int selected = SelectedRow(dayList);
    const WeekProgram program = Program();
    const std::vector<int> rows = ListedDayRows(program);
    // Rows are rebuilt only when their count changes.
    if (RowCount(dayList) != static_cast<int>(rows.size())) {
        ClearRows(dayList);
        for (std::size_t k = 0; k < rows.size(); ++k)
            AddRow(dayList, {});
    }
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const int r = rows[k];
        // The caption depends on the mode: mode 1 lists one row captioned "all days"; mode 2 shows
        // workdays for row 0 and weekend for any other row; otherwise r is the day index 0 to 6.
        // Example: in mode 2, program row 1 gets caption 8.
        int caption = r;
        if (program.mode() == 1)
            caption = kAllDaysCaption;
        else if (program.mode() == 2)
            caption = r == 0 ? kWorkdaysCaption : kWeekendCaption;
        std::vector<std::string> texts{Text(kTime1Texts, caption)};
        for (int slot = 0; slot < 2; ++slot) {
            const uint16_t word = program.Time(r, slot);
            // A slot without a time shows its "no time" text in both its cells.
            if (HasTime(word)) {
                texts.push_back(program.FormatTime(r, slot));
                texts.push_back(Text(slot == 0 ? kTime1Options : kTime2Options, OptionOf(word)));
            } else {
                const std::string none = Text(slot == 0 ? kTime1Texts : kTime2Texts, kNoTimeText);
                texts.insert(texts.end(), {none, none});
            }
        }
        SetRowTexts(dayList, static_cast<int>(k), texts);
    }
    if (selected >= 0 && selected < RowCount(dayList))
        SelectRow(dayList, selected);
}

int CScreenEinGru2::SelectedDayRow() const
{
    const int row = SelectedRow(dayList);
    const std::vector<int> rows = ListedDayRows(Program());
    // The list row is mapped to a program row through ListedDayRows; no selection or a stale row
    // gives -1.
    return row >= 0 && row < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(row)] : -1;
}

uint16_t CScreenEinGru2::SelectedWord(int slot) const
{
    return Program().Time(SelectedDayRow(), slot);
}

void CScreenEinGru2::ShowPicker(TimeControls& time, TimeOfDay value)
{
    // The blocker keeps setting the picker from being taken as a user edit. shown holds the last
    // accepted value, which is used to undo a refused change.
    const QSignalBlocker quiet(time.picker);
    time.picker->setTime(ToQTime(value));
    time.shown = value;
}

void CScreenEinGru2::ShowSelectedRow()
{
    const int row = SelectedDayRow();
    for (int slot = 0; slot < 2; ++slot) {
        TimeControls& time = times[static_cast<std::size_t>(slot)];
        // No row: the controls show what a time-less row would, and stay disabled.
        const GroupTimeEntry entry = ShownEntry(row >= 0 ? SelectedWord(slot) : ClearedTimeWord(0, slot), slot);
        time.box->SetCheck(entry.checked);
        ShowPicker(time, entry.time);
        SelectChoice(time.combo, entry.option);
    }
}

uint8_t CScreenEinGru2::ChosenOption(int slot) const
{
    const int chosen = ChosenValue(times[static_cast<std::size_t>(slot)].combo);
    // A combo with no choice falls back to the option stored in the selected word.
    return chosen >= 0 ? static_cast<uint8_t>(chosen) : OptionOf(SelectedWord(slot));
}

void CScreenEinGru2::EditSelected(int slot, uint16_t word)
{
    WeekProgram program = Program();
    static_cast<void>(program.EditTime(SelectedDayRow(), slot, word));
    Keep(program);
    // The list is refilled so the row shows the new word at once.
    FillDayList();
}

int CScreenEinGru2::SlotOf(const QWidget* control) const
{
    for (int slot = 0; slot < 2; ++slot) {
        const TimeControls& time = times[static_cast<std::size_t>(slot)];
        // Controls not belonging to either slot, and null, give -1.
        if (control != nullptr && (control == time.box || control == time.picker || control == time.combo))
            return slot;
    }
    return -1;
}

void CScreenEinGru2::ChooseGroup(int group)
{
    // Clicking the group already shown changes nothing.
    if (group == currentGroup)
        return;
    // The week block in the page belongs to the current group: it is stored before another
    // group's block replaces it, and nothing is swapped while a job holds the images.
    if (!MayEditImages()) {
        RecheckRadio(groupRadios[static_cast<std::size_t>(currentGroup)]);
        return;
    }
    CommitEdits();
    // If the page is still modified after the commit, the switch is refused and the old group's
    // radio is checked again.
    if (Modified()) {
        RecheckRadio(groupRadios[static_cast<std::size_t>(currentGroup)]);
        return;
    }
    currentGroup = group;
    // The page is shown anew for the new current group.
    UpdateContents();
    PostUpdateControls();
}

void CScreenEinGru2::ChooseMode(int radio)
{
    const uint8_t mode = kModeOfRadio[static_cast<std::size_t>(radio)];
    WeekProgram program = Program();
    if (!BeginEdit()) {
        // When editing is refused, the radio of the shown mode is checked again; if that mode has
        // no radio, none is rechecked.
        if (const int shown = RadioOfMode(program.ShownMode()); shown >= 0)
            RecheckRadio(modeRadios[static_cast<std::size_t>(shown)]);
        return;
    }
    static_cast<void>(program.ChooseMode(mode));
    Keep(program);
    FillDayList();
    // A new mode lists other rows, so the selection starts on row 0.
    SelectRow(dayList, 0);
    ShowSelectedRow();
    PostUpdateControls();
}

void CScreenEinGru2::OnTimeBox(int slot)
{
    TimeControls& time = times[static_cast<std::size_t>(slot)];
    if (SelectedDayRow() < 0 || !BeginEdit()) {
        // The click has already toggled the box; refusing the edit toggles it back.
        time.box->SetCheck(!time.box->IsChecked());
        return;
    }
    if (time.box->IsChecked()) {
        // Checking the box stores the picker's time with the chosen option.
        EditSelected(slot, ComposeTime(TimeCoding::Word, FromQTime(time.picker->time()), ChosenOption(slot)));
    } else {
        // Unchecking stores the cleared word for this slot.
        EditSelected(slot, ClearedTimeWord(SelectedWord(slot), slot));
        // Unchecked, the controls show what the row shows: the slot's time-less default.
        const GroupTimeEntry entry = ShownEntry(SelectedWord(slot), slot);
        ShowPicker(time, entry.time);
        SelectChoice(time.combo, entry.option);
    }
    PostUpdateControls();
}

void CScreenEinGru2::OnOptionBox(CMyButton* box, uint8_t bit)
{
    if (!BeginEdit()) {
        // A refused edit puts the box back to its earlier state.
        box->SetCheck(!box->IsChecked());
        return;
    }
    CurrentEntry().SetFlag(bit, box->IsChecked());
    PostUpdateControls();
}

void CScreenEinGru2::OnButton(QWidget* focus)
{
    // Only Back and Next are plain buttons on this page.
    static_cast<void>(LeaveByBackOrNext(focus));
}

void CScreenEinGru2::OnButtonA(QWidget* focus)
{
    // The time boxes are tested first; the option boxes follow.
    if (const int slot = SlotOf(focus); slot >= 0)
        OnTimeBox(slot);
    else if (focus == optionABox)
        OnOptionBox(optionABox, kGroupOptionA);
    else if (focus == optionBBox)
        OnOptionBox(optionBBox, kGroupOptionB);
}

void CScreenEinGru2::OnButtonC(QWidget* focus)
{
    if (const int group = GroupOfRadio(focus); group >= 0) {
        ChooseGroup(group);
        return;
    }
    for (int k = 0; k < 2; ++k) {
        if (focus == setRadios[static_cast<std::size_t>(k)]) {
            // Another set is another view of the same copy.
            set = static_cast<TimeSet>(k);
            ShowSet();
            PostUpdateControls();
            return;
        }
    }
    // A mode radio becomes a mode change through ChooseMode.
    for (int r = 0; r < static_cast<int>(modeRadios.size()); ++r)
        if (focus == modeRadios[static_cast<std::size_t>(r)])
            ChooseMode(r);
}

void CScreenEinGru2::OnComboSelChange(QWidget* focus)
{
    const int slot = SlotOf(focus);
    if (slot < 0)
        return;
    TimeControls& time = times[static_cast<std::size_t>(slot)];
    // With no row, an unchecked box or a refused edit, the combo goes back to the stored option.
    if (SelectedDayRow() < 0 || !time.box->IsChecked() || !BeginEdit()) {
        SelectChoice(time.combo, OptionOf(SelectedWord(slot)));
        return;
    }
    // WithOption keeps the word's time and replaces only its option.
    EditSelected(slot, WithOption(SelectedWord(slot), ChosenOption(slot)));
}

void CScreenEinGru2::OnDateTimeChange(const ControlNotice&, QWidget* focus)
{
    const int slot = SlotOf(focus);
    if (slot < 0)
        return;
    TimeControls& time = times[static_cast<std::size_t>(slot)];
    if (SelectedDayRow() < 0 || !time.box->IsChecked() || !BeginEdit()) {
        // A refused change puts the picker back to the time last shown.
        ShowPicker(time, time.shown);
        return;
    }
    const TimeOfDay picked = FromQTime(time.picker->time());
    // AcceptPickedTime can return a time other than the one picked; the picker is then set to it,
    // and ShowPicker updates shown.
    const TimeOfDay accepted = AcceptPickedTime(picked, time.shown);
    if (accepted == picked)
        time.shown = accepted;
    else
        ShowPicker(time, accepted);
    EditSelected(slot, ComposeTime(TimeCoding::Word, accepted, ChosenOption(slot)));
}

void CScreenEinGru2::OnListClick(const ControlNotice&, QTreeWidget* list)
{
    if (list != dayList)
        return;
    ShowSelectedRow();
    PostUpdateControls();
}

void CScreenEinGru2::OnListItemChanged(const ControlNotice&, QTreeWidget* list)
{
    // The keyboard moves the selection without a click.
    OnListClick({}, list);
}

void CScreenEinGru2::UpdateControls()
{
    const bool rowChosen = SelectedDayRow() >= 0;
    for (const TimeControls& time : times) {
        Enable(time.box, rowChosen);
        // The picker and the combo are enabled only when the slot's box is checked.
        Enable(time.picker, rowChosen && time.box->IsChecked());
        Enable(time.combo, rowChosen && time.box->IsChecked());
        for (QWidget* control : std::initializer_list<QWidget*>{time.box, time.picker, time.combo})
            Show(control, true);
    }
    Enable(dayList, RowCount(dayList) > 0);
    for (QWidget* control : std::initializer_list<QWidget*>{setRadios[0], setRadios[1], optionABox, optionBBox,
                                                            dayList, listLabel})
        Show(control, true);
    for (CMyButton* radio : modeRadios)
        Show(radio, true);
    ShowCommonControls();
}

void CScreenEinGru2::Layout()
{
    PlaceGroupRadios();
    const int left = kPageLeft - 5;
    const int width = kPageRight - left;

    // The set frame is 270 px wide, the option frame starts 280 px to its right, and the mode
    // frame lies 66 px down with a height of 82.
    Frame(setFrame).SetRectangle(QRect(left, kPageTop, 270, 58));
    Frame(optionFrame).SetRectangle(QRect(left + 280, kPageTop, width - 280, 58));
    Frame(modeFrame).SetRectangle(QRect(left, kPageTop + 66, width, 82));

    QRect inner = Frame(setFrame).GetInnerRectangle();
    for (int k = 0; k < 2; ++k)
        setRadios[static_cast<std::size_t>(k)]->setGeometry(inner.left() + k * (inner.width() / 2), inner.top(),
                                                            inner.width() / 2, kRowHeight);
    inner = Frame(optionFrame).GetInnerRectangle();
    optionABox->setGeometry(inner.left(), inner.top(), inner.width() / 2, kRowHeight);
    optionBBox->setGeometry(inner.left() + inner.width() / 2, inner.top(), inner.width() / 2, kRowHeight);
    inner = Frame(modeFrame).GetInnerRectangle();
    // The mode radios form a 2 by 2 grid: r % 2 picks the column and r / 2 the row. For example,
    // radio 2 lands in the second row, first column.
    for (int r = 0; r < 4; ++r)
        modeRadios[static_cast<std::size_t>(r)]->setGeometry(inner.left() + (r % 2) * (inner.width() / 2),
                                                             inner.top() + (r / 2) * (kRowHeight + 4),
                                                             inner.width() / 2, kRowHeight);

    // The label sits 8 px below the mode frame: 66 + 82 + 8 px below the top of the page.
    const int labelTop = kPageTop + 66 + 82 + 8;
    listLabel->setGeometry(kPageLeft, labelTop, kPageRight - kPageLeft, 18);
    const int editTop = kPageBottom - kControlHeight;
    // The day list runs from 20 px below the label down to 10 px above the edit row.
    dayList->setGeometry(kPageLeft, labelTop + 20, kPageRight - kPageLeft, editTop - 10 - (labelTop + 20));
    const int half = (kPageRight - kPageLeft) / 2;
    for (int slot = 0; slot < 2; ++slot) {
        const TimeControls& time = times[static_cast<std::size_t>(slot)];
        // Each slot takes half the width: the box is 85 px, the picker starts at +90, and the
        // combo starts at +168 and ends 10 px before the next half.
        const int x = kPageLeft + slot * half;
        time.box->setGeometry(x, editTop, 85, kControlHeight);
        time.picker->setGeometry(x + 90, editTop, 70, kControlHeight);
        time.combo->setGeometry(x + 168, editTop, half - 178, kControlHeight);
    }
}

void CScreenEinGru2::SaveViewState()
{
    SaveColumnWidths({dayList});
}

void CScreenEinGru2::RestoreViewState()
{
    RestoreColumnWidths({dayList});
}

} // namespace quillon
