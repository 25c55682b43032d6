/*
 * Edits the twilight switching of one threshold group on screen 13. ShowBlock reads the on flag
 * and the brightness from the threshold block and loads the edited time's week program from memory
 * into week; ShowDays and ShowFactor then fill the day list, the time picker and the factor
 * slider. The on box and the brightness edit go back through StoreNow into StoreBlock. Week
 * changes (mode, day mask, one day's time) go straight to memory through EditWeek, and the factor
 * goes through StoreFactor. The member time chooses morning or evening for all of these, and
 * changing it reloads the page.
 */
#include "CScreenUWSGrenz2.h"

#include "CMyButton.h"
#include "CMySliderCtrl.h"
#include "CMyStatic.h"
#include "CSpeicherManager.h"
#include "ControlPools.h"
#include "DisplayText.h"
#include "ListRows.h"
#include "ScreenHost.h"
#include "SensorThresholds.h"
#include "TextHelpers.h"
#include "StateBits.h"
#include "Status.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <QTime>
#include <QTimeEdit>
#include <QTreeWidget>

#include <initializer_list>

namespace quillon {

namespace {

// Objects of the description.
constexpr int kGroupRadios = 0;
constexpr int kReadButton = 1;
// ShowReadings picks text 1 when the sensor reports a valid brightness and text 0 otherwise, then
// fills the number into the chosen text.
constexpr int kBrightnessNow = 2; // text 0: not measured, text 1: "%d"
constexpr int kTimeRadios = 3;    // morning, evening
constexpr int kDayNames = 4;      // texts 0..6 the day rows, text 7 a time not covered
// Index within the kDayNames texts shown in a time cell when the program does not cover that day
// or cannot be loaded.
constexpr int kNotCovered = 7;
constexpr int kColumns = 5;
constexpr int kEnableBox = 6;
constexpr int kModeRadios = 7;
constexpr int kDayButtons = 8;
constexpr int kTimeLabel = 9;
constexpr int kBrightnessLabel = 10;
constexpr int kTimesFrame = 11;
constexpr int kDaysFrame = 12;
constexpr int kFactorLabel = 15; // "%d": the factor

// Slider positions 1 to 9 stand for stored factors 0 to 8: the position is the factor plus
// kFactorFirst.
constexpr int kFactorFirst = 1;
constexpr int kFactorLast = 9;

// Columns of the day list. The morning and evening times are both shown, whichever of the two is
// being edited.
enum DayColumn : int { kDay = 0, kMorning = 1, kEvening = 2 };

// Layout.
constexpr int kLeft = 220;
constexpr int kWidth = 530;
constexpr int kTop = 112;
constexpr int kFrameGap = 6;
// Added to a frame's content height to get the height of its outer rectangle.
constexpr int kFrameMargins = 17 + 11;
constexpr int kListWidth = 250;
constexpr int kListHeight = 150;
constexpr int kFieldLeft = 262;

bool Morning(TwilightTime time)
{
    return time == TwilightTime::Morning;
}

} // namespace

// Passes screen number 13 and the objects of the shared group radios and read button to
// ThresholdPage.
CScreenUWSGrenz2::CScreenUWSGrenz2(ScreenHost* host) : ThresholdPage(host, 13, kGroupRadios, kReadButton) {}

// The tab order follows the inserts below: the shared stops, then the time radios, the on box, the
// list, the picker, the edit and the slider, then the four modes and the seven day buttons.
std::vector<QWidget*> CScreenUWSGrenz2::ClaimScreenControls()
{
    ClaimShared();
    for (int k = 0; k < 2; ++k)
        timeRadios[static_cast<std::size_t>(k)] = ClaimRadio(kTimeRadios, k);
    for (int k = 0; k < 4; ++k)
        weekButtons.modes[static_cast<std::size_t>(k)] = ClaimRadio(kModeRadios, k);
    enableBox = ClaimCheckBox(kEnableBox);
    for (int r = 0; r < kDayRows; ++r)
        weekButtons.days[static_cast<std::size_t>(r)] = ClaimCheckBox(kDayButtons, r);
    dayList = ClaimList(kColumns);
    timePicker = ClaimTimePicker(kTimeLabel);
    brightnessEdit = ClaimEdit();
    factorSlider = dialog->Pools().sliders.Claim();
    NoteClaim(factorSlider);
    timeLabel = ClaimLine();
    brightnessLabel = ClaimLine();
    factorLabel = ClaimLine();
    brightnessNow = ClaimLine();
    std::vector<QWidget*> stops = SharedTabStops();
    stops.insert(stops.end(), {timeRadios[0], timeRadios[1], enableBox, dayList, timePicker, brightnessEdit,
                               factorSlider});
    stops.insert(stops.end(), weekButtons.modes.begin(), weekButtons.modes.end());
    stops.insert(stops.end(), weekButtons.days.begin(), weekButtons.days.end());
    return stops;
}

void CScreenUWSGrenz2::FillTexts()
{
    timesFrame = AddFrame(kTimesFrame);
    daysFrame = AddFrame(kDaysFrame);
    // Joins the two time radios into one group; WeekButtons links the mode radios itself in
    // LinkModes.
    static_cast<void>(timeRadios[0]->LinkRadio(timeRadios[1]));
    weekButtons.LinkModes();
    SetLine(timeLabel, Text(kTimeLabel, 0));
    SetLine(brightnessLabel, Text(kBrightnessLabel, 0));
    SetLine(brightnessNow, Text(kBrightnessNow, 0));
    brightnessEdit->setToolTip(FromCp1252(description.GetTooltip(kBrightnessLabel)));
    enableBox->setToolTip(FromCp1252(description.GetTooltip(kEnableBox)));
    factorSlider->setToolTip(FromCp1252(description.GetTooltip(kFactorLabel)));
    timePicker->setDisplayFormat(QStringLiteral("HH:mm"));
    // The guard is held until FillTexts returns, so the slider setup and the check of the morning
    // radio below both happen inside it.
    const OwnChange filling(*this);
    {
        // setRange can move the slider's value and emit a change, and the blocker keeps that out
        // of OnHScroll.
        const QSignalBlocker quiet(factorSlider);
        factorSlider->setOrientation(Qt::Horizontal);
        factorSlider->setRange(kFactorFirst, kFactorLast);
    }
    for (int r = 0; r < kDayRows; ++r)
        AddRow(dayList, {Text(kDayNames, r)});
    // Morning is checked first, which matches the member time's starting value.
    timeRadios[0]->SetCheck(true);
}

bool CScreenUWSGrenz2::FactorShown() const
{
    // The factor slider and its label are shown only while the state kSwitchUseUwsDamMulti is set.
    return HasState(kSwitchUseUwsDamMulti);
}

int CScreenUWSGrenz2::SelectedDay() const
{
    return SelectedRow(dayList);
}

void CScreenUWSGrenz2::ShowBlock(const SensorThresholdBlock& block)
{
    timeRadios[Morning(time) ? 0 : 1]->SetCheck(true);
    enableBox->SetCheck(block.TwilightOn(time));
    // The block holds the brightness without its offset. A stored 0 shows as kBrightnessFirst.
    SetEditNumber(brightnessEdit, block.Get(SensorThresholdBlock::TwilightBrightness(time)) + kBrightnessFirst);
    // ShowDays reads the picker's time from week, so week has to be loaded first. When loading
    // fails, an empty program of the twilight kind is shown instead.
    if (Failed(LoadTwilightWeek(Memory(), Group(), time, week)))
        week = WeekProgram(kTwilightWeek);
    weekButtons.Show(week, WeekButtons::OtherModeDays::All);
    ShowDays();
    ShowFactor();
}

void CScreenUWSGrenz2::ShowDays()
{
    // Loads both programs on every call, so both time columns stay filled while only one time is
    // edited. A day shows its time only if its program loaded and covers that row; otherwise it
    // shows the not-covered text.
    const std::string notCovered = Text(kDayNames, kNotCovered);
    for (const TwilightTime shown : {TwilightTime::Morning, TwilightTime::Evening}) {
        WeekProgram program(kTwilightWeek);
        const bool loaded = Succeeded(LoadTwilightWeek(Memory(), Group(), shown, program));
        for (int r = 0; r < kDayRows; ++r)
            dayList->topLevelItem(r)->setText(Morning(shown) ? kMorning : kEvening,
                                              FromCp1252(loaded && program.Covers(r) ? program.FormatTime(r)
                                                                                      : notCovered));
    }
    // Makes sure a row is selected, so that the index passed to HoursAndMinutes below is not
    // negative.
    if (SelectedDay() < 0)
        SelectRow(dayList, 0);
    const TimeOfDay shown = week.HoursAndMinutes(SelectedDay());
    // Blocks the picker's change signal so that showing a time does not reach OnDateTimeChange and
    // get written back.
    const QSignalBlocker quiet(timePicker);
    timePicker->setTime(QTime(shown.hour, shown.minute));
}

void CScreenUWSGrenz2::ShowFactor()
{
    // Without the general settings the factor reads 0: the slider's first position.
    const int position = GeneralSettingsOf(Memory()).TwilightFactor(time, Group()) + kFactorFirst;
    {
        const QSignalBlocker quiet(factorSlider);
        factorSlider->setValue(position);
    }
    std::string label = Text(kFactorLabel, 0);
    ReplaceMarker(label, "%d", FormatInt("%d", factorSlider->value()));
    SetLine(factorLabel, label);
}

// Only the on flag and the brightness live in the block. The week and the factor are written by
// EditWeek and StoreFactor.
void CScreenUWSGrenz2::StoreBlock(SensorThresholdBlock& block)
{
    const bool on = enableBox->IsChecked();
    if (!FineHeightSteps(Memory().GetSensorSoftwareRevision()))
        block.SetTwilightBothOn(on); // older sensors switch morning and evening together
    else
        block.SetTwilightOn(time, on);
    // Passes the edit's number to StoreShifted together with the range kBrightnessFirst to
    // kBrightnessLast, the same offset that ShowBlock adds when showing the value.
    block.Set(SensorThresholdBlock::TwilightBrightness(time),
              StoreShifted(EditNumber(brightnessEdit), kBrightnessFirst, kBrightnessLast));
}

void CScreenUWSGrenz2::ShowReadings(const SensorReadings& readings)
{
    std::string text = Text(kBrightnessNow, readings.brightnessValid ? 1 : 0);
    ReplaceMarker(text, "%d", FormatInt("%1.1d", readings.brightness));
    SetLine(brightnessNow, text);
}

// Works on a fresh copy loaded from memory rather than on the member week. Without a sensor, or
// when images may not be edited, the page is only redrawn. If the load fails, nothing is changed
// or redrawn. The result of the store is not checked before redrawing.
void CScreenUWSGrenz2::EditWeek(const std::function<void(WeekProgram& week)>& change)
{
    if (!HasSensor() || !MayEditImages()) {
        UpdateContents();
        return;
    }
    WeekProgram edited(kTwilightWeek);
    if (Failed(LoadTwilightWeek(Memory(), Group(), time, edited)))
        return;
    change(edited);
    static_cast<void>(StoreTwilightWeek(Memory(), Group(), time, edited));
    UpdateContents();
    PostUpdateControls();
}

void CScreenUWSGrenz2::OnPageRadio(QWidget* focus)
{
    // A time radio only switches the page between morning and evening. Nothing is stored, and the
    // reload shows that time's flag, brightness and week.
    for (std::size_t k = 0; k < timeRadios.size(); ++k)
        if (focus == timeRadios[k]) {
            time = k == 0 ? TwilightTime::Morning : TwilightTime::Evening;
            UpdateContents();
            PostUpdateControls();
            return;
        }
    // The mode the week has already: choosing it again changes nothing.
    if (const std::optional<int> mode = weekButtons.ModeOf(focus); mode && week.mode() != *mode)
        EditWeek([mode = *mode](WeekProgram& edited) { static_cast<void>(edited.ChooseMode(mode)); });
}

void CScreenUWSGrenz2::OnButtonA(QWidget* focus)
{
    if (InOwnChange())
        return;
    // The box is stored at once. UpdateControls is posted because most of the other controls are
    // enabled only while the box is checked.
    if (focus == enableBox) {
        static_cast<void>(StoreNow());
        PostUpdateControls();
        return;
    }
    // DaysAfterClick gives a day set only when focus is one of the day buttons, so other clicks
    // end here.
    if (const std::optional<RowSet> rows = weekButtons.DaysAfterClick(focus))
        EditWeek([rows = *rows](WeekProgram& edited) { edited.SetDayRows(rows); });
}

void CScreenUWSGrenz2::OnEditChange(QWidget* focus)
{
    if (!InOwnChange() && focus == brightnessEdit)
        static_cast<void>(StoreNow());
}

void CScreenUWSGrenz2::OnDateTimeChange(const ControlNotice&, QWidget* focus)
{
    // The time belongs to the selected day row; without a selection the change is dropped.
    const int row = SelectedDay();
    if (InOwnChange() || focus != timePicker || row < 0)
        return;
    const QTime picked = timePicker->time();
    // Packs the picked hour and minute into the 16-bit form given by TimeCoding::HourMinuteBytes
    // before it goes into the week.
    const uint16_t value = ComposeTime(TimeCoding::HourMinuteBytes, {picked.hour(), picked.minute()}, 0);
    EditWeek([row, value](WeekProgram& edited) { static_cast<void>(edited.EditTime(row, 0, value)); });
}

void CScreenUWSGrenz2::StoreFactor(int position)
{
    SensorGeneralSettings general = GeneralSettingsOf(Memory());
    if (!HasSensor() || !MayEditImages() || !general.Exists()) {
        UpdateContents();
        return;
    }
    // Example: slider position 5 stores factor 4. A position outside 1 to 9 stores 0.
    const int factor = position >= kFactorFirst && position <= kFactorLast ? position - kFactorFirst : 0;
    general.SetTwilightFactor(time, Group(), factor);
}

// The label is redrawn from the scroll position itself, not from the stored settings.
void CScreenUWSGrenz2::OnHScroll(int, int position, QWidget* scrollBar, QWidget*)
{
    if (InOwnChange() || scrollBar != factorSlider)
        return;
    StoreFactor(position);
    std::string label = Text(kFactorLabel, 0);
    ReplaceMarker(label, "%d", FormatInt("%d", position));
    SetLine(factorLabel, label);
}

void CScreenUWSGrenz2::OnListClick(const ControlNotice&, QTreeWidget* list)
{
    if (list != dayList || InOwnChange())
        return;
    // A newly selected day shows its own time from the member week; the blocker keeps that from
    // being stored again.
    const int row = SelectedDay();
    if (row >= 0) {
        const TimeOfDay shown = week.HoursAndMinutes(row);
        const QSignalBlocker quiet(timePicker);
        timePicker->setTime(QTime(shown.hour, shown.minute));
    }
    PostUpdateControls();
}

void CScreenUWSGrenz2::OnListItemChanged(const ControlNotice& notice, QTreeWidget* list)
{
    OnListClick(notice, list);
}

void CScreenUWSGrenz2::UpdateControls()
{
    UpdateShared();
    // usable needs a sensor and no busy images. on also needs the box checked. Most other controls
    // depend on one of these two.
    const bool usable = HasSensor() && !ImagesBusy();
    const bool on = usable && enableBox->IsChecked();
    const bool fine = FineHeightSteps(Memory().GetSensorSoftwareRevision());
    // Sensors with fine height steps keep separate morning and evening flags, so their time radios
    // need only usable. Older sensors need the box checked as well.
    for (CMyButton* radio : timeRadios)
        Enable(radio, fine ? usable : on);
    Enable(enableBox, usable);
    // Mode 4 is the mode that uses the day mask. Only there do the day buttons matter, and only
    // there can a row fall outside the edited days.
    const bool byDays = week.ShownMode() == 4;
    const int row = SelectedDay();
    // Example: in mode 4, if row 2 is not in DayRows, the picker, the brightness edit and the
    // slider are all disabled. In any other mode, only on is needed.
    const bool rowEditable = on && (!byDays || (row >= 0 && Contains(week.DayRows(), row)));
    Enable(timePicker, rowEditable && row >= 0 && week.CanEdit(row));
    Enable(brightnessEdit, rowEditable);
    Enable(factorSlider, rowEditable);
    for (CMyButton* radio : weekButtons.modes)
        Enable(radio, on);
    for (CMyButton* day : weekButtons.days)
        Enable(day, on && byDays);
    Enable(dayList, usable);
    Frame(timesFrame).SetEnabled(usable);
    Frame(daysFrame).SetEnabled(on);
    // Everything is shown every time; only the factor slider and its label depend on a state.
    for (QWidget* control : std::initializer_list<QWidget*>{enableBox, dayList, timePicker, brightnessEdit,
                                                            timeLabel, brightnessLabel, brightnessNow})
        Show(control, true);
    for (CMyButton* radio : timeRadios)
        Show(radio, true);
    for (CMyButton* radio : weekButtons.modes)
        Show(radio, true);
    for (CMyButton* day : weekButtons.days)
        Show(day, true);
    Show(factorSlider, FactorShown());
    Show(factorLabel, FactorShown());
}

void CScreenUWSGrenz2::Layout()
{
    PlaceShared();
    timeRadios[0]->setGeometry(kLeft, kTop, 120, kRowHeight);
    timeRadios[1]->setGeometry(kLeft + 124, kTop, 120, kRowHeight);
    enableBox->setGeometry(kLeft + 260, kTop, kWidth - 260, kRowHeight);

    // The times frame starts one row step below the radio row and is just tall enough for the
    // list.
    Frame(timesFrame).SetRectangle(QRect(kLeft, kTop + kRowStep, kWidth, kFrameMargins + kListHeight));
    const QRect times = Frame(timesFrame).GetInnerRectangle();
    dayList->setGeometry(times.left(), times.top(), kListWidth, kListHeight);
    // Day names and the two times side by side, without a scroll bar.
    const int timeWidth = 70;
    // The two time columns get 70 pixels each and the day column gets the rest. For example, if
    // the contents are 246 wide, the day column is 106 wide.
    dayList->setColumnWidth(kDay, dayList->contentsRect().width() - 2 * timeWidth);
    dayList->setColumnWidth(kMorning, timeWidth);
    dayList->setColumnWidth(kEvening, timeWidth);
    // The fields start 262 pixels into the frame, just right of the 250-pixel list.
    const int fields = times.left() + kFieldLeft;
    const int fieldWidth = times.right() - fields;
    int y = times.top();
    timeLabel->setGeometry(fields, y, fieldWidth, kRowHeight);
    timePicker->setGeometry(fields, y + kRowStep - 4, 80, kRowHeight);
    // Each label and its control take two row steps; the control sits 4 pixels above the second
    // step.
    y += 2 * kRowStep;
    brightnessLabel->setGeometry(fields, y, fieldWidth, kRowHeight);
    brightnessEdit->setGeometry(fields, y + kRowStep - 4, 50, kRowHeight);
    y += 2 * kRowStep;
    factorLabel->setGeometry(fields, y, fieldWidth, kRowHeight);
    factorSlider->setGeometry(fields, y + kRowStep - 4, 160, kRowHeight);

    // Days: the four modes in two columns, the seven day buttons in a row under them.
    const int daysTop = Frame(timesFrame).Rectangle().bottom() + kFrameGap;
    // The height leaves room for two rows of mode radios and one row of day buttons.
    Frame(daysFrame).SetRectangle(QRect(kLeft, daysTop, kWidth, kFrameMargins + 2 * kRowStep + kRowHeight));
    const QRect days = Frame(daysFrame).GetInnerRectangle();
    const int half = days.width() / 2;
    // Mode k goes to column k % 2 and row k / 2, so mode 3 sits in the right column of the second
    // row.
    for (int k = 0; k < 4; ++k)
        weekButtons.modes[static_cast<std::size_t>(k)]->setGeometry(days.left() + (k % 2) * half,
                                                             days.top() + (k / 2) * kRowStep, half - 4, kRowHeight);
    // Example: an inner width of 490 gives each of the seven day buttons 70 pixels, of which the
    // last 4 are left as a gap.
    const int dayWidth = days.width() / kDayRows;
    for (int r = 0; r < kDayRows; ++r)
        weekButtons.days[static_cast<std::size_t>(r)]->setGeometry(days.left() + r * dayWidth, days.top() + 2 * kRowStep,
                                                             dayWidth - 4, kRowHeight);
    // The measured brightness line sits below both frames.
    brightnessNow->setGeometry(kLeft, Frame(daysFrame).Rectangle().bottom() + kFrameGap, kWidth, kRowHeight);
}

void CScreenUWSGrenz2::SaveViewState()
{
    SaveColumnWidths({dayList});
}

void CScreenUWSGrenz2::RestoreViewState()
{
    RestoreColumnWidths({dayList});
}

} // namespace quillon
