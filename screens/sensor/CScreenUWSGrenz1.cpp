/*
 * Shows and edits one block of the sensor's thresholds in three frames: brightness with its two
 * delays, the sun's direction and height ranges, and temperature. The ThresholdPage base holds the
 * shared group radios and read button. ShowBlock copies a stored block into the controls and
 * StoreBlock writes them back. Each group's values are written only while its box is checked, and
 * a range's centre only while the range has a width. ShowRanges turns the combos' choices into the
 * degrees they cover, and ShowReadings shows the sensor's current values beside each box. Handlers
 * ignore changes made under OwnChange, and otherwise store at once through the base's StoreNow.
 */
#include "CScreenUWSGrenz1.h"

#include "CMyButton.h"
#include "CMyStatic.h"
#include "CSpeicherManager.h"
#include "DisplayText.h"
#include "ScreenHost.h"
#include "SensorThresholds.h"
#include "TextHelpers.h"

#include <QComboBox>
#include <QLineEdit>

#include <initializer_list>
#include <vector>

namespace quillon {

namespace {

// Objects of the description.
constexpr int kGroupRadios = 0;
constexpr int kReadButton = 1;
constexpr int kBrightnessNow = 2; // text 0: not measured, text 1: "%d"
constexpr int kBrightnessBox = 3;
constexpr int kSunBox = 4;
constexpr int kTemperatureBox = 5;
constexpr int kBrightnessLabel = 6;
constexpr int kDelay1Label = 7;
constexpr int kDelay2Label = 8;
constexpr int kSunNow = 9; // text 0 before the first reading, text 1: "%d" direction, "%e" height
constexpr int kTemperatureLabel = 11;
constexpr int kBrightnessFrame = 12;
constexpr int kSunFrame = 13;
constexpr int kTemperatureFrame = 14;
constexpr int kAzimuthWidthLabel = 15;
constexpr int kAzimuthWidths = 16;
constexpr int kDirectionLabel = 17;
constexpr int kDirections = 18;
constexpr int kAzimuthRange = 20;
constexpr int kHeightWidthLabel = 21;
constexpr int kHeightWidths = 22;
constexpr int kHeightCentreLabel = 23;
constexpr int kHeightCentres = 24;
constexpr int kHeightRange = 26;
constexpr int kTemperatureNow = 28; // text 0 before the first reading, text 1: "%d"

// Number of entries, taken from texts 0..4 of object 16 and texts 0..15 of object 18.
constexpr int kAzimuthWidthCount = 5;
constexpr int kDirectionCount = 16;

// Layout.
constexpr int kLeft = 220;
constexpr int kWidth = 530;
constexpr int kTop = 112;
constexpr int kFrameGap = 6;
// Total vertical margin of a frame; each frame's height is this plus its rows.
constexpr int kFrameMargins = 17 + 11;
constexpr int kEditWidth = 50;
constexpr int kComboWidth = 120;
constexpr int kSecondColumn = 270;

// No selection (-1) counts as 0, which is "no range" in ShowRanges and UpdateControls.
int ComboIndex(const QComboBox* combo)
{
    return std::max(combo->currentIndex(), 0);
}

// A stored byte with no entry leaves the combo without a selection, so that StoreRange then keeps
// that byte.
void SelectIndex(QComboBox* combo, int index)
{
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

// A range's half-width, and its centre only when there is a range around it.
void StoreRange(const QComboBox* widthCombo, const QComboBox* centreCombo, SensorThresholdBlock& block,
                ThresholdSetting width, ThresholdSetting centre)
{
    // The combo index is the stored byte. A width of 0 leaves the centre byte untouched, even when
    // a centre is selected.
    if (widthCombo->currentIndex() >= 0)
        block.Set(width, static_cast<uint8_t>(widthCombo->currentIndex()));
    if (widthCombo->currentIndex() > 0 && centreCombo->currentIndex() >= 0)
        block.Set(centre, static_cast<uint8_t>(centreCombo->currentIndex()));
}

// Both limits get one decimal, for example 22.5 and 67.5.
std::string RangeText(const std::string& pattern, const AngleRange& range)
{
    std::string text = pattern;
    ReplaceMarker(text, "%d", FormatReal("%1.1f", range.from));
    ReplaceMarker(text, "%e", FormatReal("%1.1f", range.to));
    return text;
}

} // namespace

// 12 is the screen number handed to the base; the group radios and read button are shared objects.
CScreenUWSGrenz1::CScreenUWSGrenz1(ScreenHost* host) : ThresholdPage(host, 12, kGroupRadios, kReadButton) {}

// The shared controls come first, and their tab stops lead the list; the page's inputs follow in
// display order, and the lines take no stops.
std::vector<QWidget*> CScreenUWSGrenz1::ClaimScreenControls()
{
    ClaimShared();
    brightnessBox = ClaimCheckBox(kBrightnessBox);
    sunBox = ClaimCheckBox(kSunBox);
    temperatureBox = ClaimCheckBox(kTemperatureBox);
    brightnessEdit = ClaimEdit();
    delay1Edit = ClaimEdit();
    delay2Edit = ClaimEdit();
    temperatureEdit = ClaimEdit();
    azimuthWidthCombo = ClaimCombo();
    directionCombo = ClaimCombo();
    heightWidthCombo = ClaimCombo();
    heightCentreCombo = ClaimCombo();
    for (CMyStatic** line :
         {&brightnessLabel, &delay1Label, &delay2Label, &temperatureLabel, &azimuthWidthLabel, &directionLabel,
          &heightWidthLabel, &heightCentreLabel, &azimuthRange, &heightRange, &brightnessNow, &sunNow,
          &temperatureNow})
        *line = ClaimLine();
    std::vector<QWidget*> stops = SharedTabStops();
    stops.insert(stops.end(), {brightnessBox, brightnessEdit, delay1Edit, delay2Edit, sunBox, azimuthWidthCombo,
                               directionCombo, heightWidthCombo, heightCentreCombo, temperatureBox,
                               temperatureEdit});
    return stops;
}

// The frames are added here, so that Layout and UpdateControls can reach them. The combos are
// filled under OwnChange, because adding the first item selects it.
void CScreenUWSGrenz1::FillTexts()
{
    brightnessFrame = AddFrame(kBrightnessFrame);
    sunFrame = AddFrame(kSunFrame);
    temperatureFrame = AddFrame(kTemperatureFrame);
    SetLine(brightnessLabel, Text(kBrightnessLabel, 0));
    SetLine(delay1Label, Text(kDelay1Label, 0));
    SetLine(delay2Label, Text(kDelay2Label, 0));
    SetLine(temperatureLabel, Text(kTemperatureLabel, 0));
    SetLine(azimuthWidthLabel, Text(kAzimuthWidthLabel, 0));
    SetLine(directionLabel, Text(kDirectionLabel, 0));
    SetLine(heightWidthLabel, Text(kHeightWidthLabel, 0));
    SetLine(heightCentreLabel, Text(kHeightCentreLabel, 0));
    SetLine(brightnessNow, Text(kBrightnessNow, 0));
    SetLine(sunNow, Text(kSunNow, 0));
    SetLine(temperatureNow, Text(kTemperatureNow, 0));
    brightnessEdit->setToolTip(FromCp1252(description.GetTooltip(kBrightnessLabel)));
    temperatureEdit->setToolTip(FromCp1252(description.GetTooltip(kTemperatureLabel)));

    const OwnChange filling(*this);
    for (int k = 0; k < kAzimuthWidthCount; ++k)
        azimuthWidthCombo->addItem(FromCp1252(Text(kAzimuthWidths, k)));
    for (int k = 0; k < kDirectionCount; ++k)
        directionCombo->addItem(FromCp1252(Text(kDirections, k)));
    FillHeightCombos();
}

// Runs again from ShowBlock, so the entries follow the revision the image holds at that time. In
// fine steps index 1 of the height width shows text 5, yet the byte stored is the index. Clearing
// drops the selection, so the caller must select again.
void CScreenUWSGrenz1::FillHeightCombos()
{
    // Fine steps: half-widths 0, 13, 26 and centres 0, 13 .. 78 (texts 0, 5 ..); coarse steps:
    // texts 0..3 of both.
    const bool fine = FineHeightSteps(Memory().GetSensorSoftwareRevision());
    heightWidthCombo->clear();
    heightCentreCombo->clear();
    static const std::vector<int> kFineWidths{0, 5, 6};
    static const std::vector<int> kFineCentres{0, 5, 6, 7, 8, 9, 10};
    static const std::vector<int> kCoarse{0, 1, 2, 3};
    const std::vector<int>& widths = fine ? kFineWidths : kCoarse;
    const std::vector<int>& centres = fine ? kFineCentres : kCoarse;
    for (const int line : widths)
        heightWidthCombo->addItem(FromCp1252(Text(kHeightWidths, line)));
    for (const int line : centres)
        heightCentreCombo->addItem(FromCp1252(Text(kHeightCentres, line)));
}

// Each edit shows the stored byte plus its first value, so byte 0 shows kBrightnessFirst. The
// height combos are refilled before they are selected.
void CScreenUWSGrenz1::ShowBlock(const SensorThresholdBlock& block)
{
    FillHeightCombos();
    brightnessBox->SetCheck(block.IsOn(ThresholdSwitch::Brightness));
    sunBox->SetCheck(block.IsOn(ThresholdSwitch::Sun));
    temperatureBox->SetCheck(block.IsOn(ThresholdSwitch::Temperature));
    SetEditNumber(brightnessEdit, block.Get(ThresholdSetting::Brightness) + kBrightnessFirst);
    SetEditNumber(delay1Edit, block.Get(ThresholdSetting::FirstDelay) + kDelayFirst);
    SetEditNumber(delay2Edit, block.Get(ThresholdSetting::SecondDelay) + kDelayFirst);
    SetEditNumber(temperatureEdit, block.Get(ThresholdSetting::Temperature) + kTemperatureFirst);
    SelectIndex(azimuthWidthCombo, block.Get(ThresholdSetting::DirectionWidth));
    SelectIndex(directionCombo, block.Get(ThresholdSetting::Direction));
    SelectIndex(heightWidthCombo, block.Get(ThresholdSetting::HeightWidth));
    SelectIndex(heightCentreCombo, block.Get(ThresholdSetting::HeightCentre));
    ShowRanges();
}

// A width of 0 shows text 0; otherwise text 1 shows the range around the chosen centre. The height
// range also depends on the revision, as its combos do.
void CScreenUWSGrenz1::ShowRanges()
{
    const int azimuthWidth = ComboIndex(azimuthWidthCombo);
    SetLine(azimuthRange, azimuthWidth == 0 ? Text(kAzimuthRange, 0)
                                            : RangeText(Text(kAzimuthRange, 1),
                                                        DirectionRange(ComboIndex(directionCombo), azimuthWidth)));
    const int heightWidth = ComboIndex(heightWidthCombo);
    SetLine(heightRange, heightWidth == 0 ? Text(kHeightRange, 0)
                                          : RangeText(Text(kHeightRange, 1),
                                                      HeightRange(ComboIndex(heightCentreCombo), heightWidth,
                                                                  Memory().GetSensorSoftwareRevision())));
}

// Each switch is always stored. Its values are stored only while it is checked, so an unchecked
// group keeps its bytes. Edits go back through StoreShifted with the same first value used for
// showing and its last value.
void CScreenUWSGrenz1::StoreBlock(SensorThresholdBlock& block)
{
    block.SetOn(ThresholdSwitch::Brightness, brightnessBox->IsChecked());
    if (brightnessBox->IsChecked()) {
        block.Set(ThresholdSetting::Brightness,
                  StoreShifted(EditNumber(brightnessEdit), kBrightnessFirst, kBrightnessLast));
        block.Set(ThresholdSetting::FirstDelay, StoreShifted(EditNumber(delay1Edit), kDelayFirst, kDelayLast));
        block.Set(ThresholdSetting::SecondDelay, StoreShifted(EditNumber(delay2Edit), kDelayFirst, kDelayLast));
    }
    block.SetOn(ThresholdSwitch::Sun, sunBox->IsChecked());
    if (sunBox->IsChecked()) {
        // A combo without a choice (its stored value has no entry) leaves the byte as it is.
        StoreRange(azimuthWidthCombo, directionCombo, block, ThresholdSetting::DirectionWidth,
                   ThresholdSetting::Direction);
        StoreRange(heightWidthCombo, heightCentreCombo, block, ThresholdSetting::HeightWidth,
                   ThresholdSetting::HeightCentre);
    }
    block.SetOn(ThresholdSwitch::Temperature, temperatureBox->IsChecked());
    if (temperatureBox->IsChecked())
        block.Set(ThresholdSetting::Temperature,
                  StoreShifted(EditNumber(temperatureEdit), kTemperatureFirst, kTemperatureLast));
}

void CScreenUWSGrenz1::ShowReadings(const SensorReadings& readings)
{
    // Brightness falls back to text 0 when the reading is not valid; sun and temperature always
    // use text 1.
    std::string brightness = Text(kBrightnessNow, readings.brightnessValid ? 1 : 0);
    ReplaceMarker(brightness, "%d", FormatInt("%1.1d", readings.brightness));
    SetLine(brightnessNow, brightness);
    std::string sun = Text(kSunNow, 1);
    ReplaceMarker(sun, "%d", FormatReal("%1.1f", readings.azimuth));
    ReplaceMarker(sun, "%e", FormatInt("%1.1d", readings.elevation));
    SetLine(sunNow, sun);
    std::string temperature = Text(kTemperatureNow, 1);
    ReplaceMarker(temperature, "%d", FormatReal("%1.1f", readings.temperature));
    SetLine(temperatureNow, temperature);
}

void CScreenUWSGrenz1::OnButtonA(QWidget* focus)
{
    // Only the three group boxes store here; other checkboxes belong to the shared part.
    if (InOwnChange() || (focus != brightnessBox && focus != sunBox && focus != temperatureBox))
        return;
    static_cast<void>(StoreNow());
    PostUpdateControls();
}

void CScreenUWSGrenz1::OnEditChange(QWidget*)
{
    if (!InOwnChange())
        static_cast<void>(StoreNow());
}

// The ranges are redrawn only when the store went through; PostUpdateControls then enables a
// centre combo once its width is above 0.
void CScreenUWSGrenz1::OnComboSelChange(QWidget*)
{
    if (InOwnChange())
        return;
    if (StoreNow())
        ShowRanges();
    PostUpdateControls();
}

void CScreenUWSGrenz1::UpdateControls()
{
    UpdateShared();
    const bool usable = HasSensor() && !ImagesBusy();
    const bool brightness = usable && brightnessBox->IsChecked();
    const bool sun = usable && sunBox->IsChecked();
    const bool temperature = usable && temperatureBox->IsChecked();
    for (QWidget* box : {brightnessBox, sunBox, temperatureBox})
        Enable(box, usable);
    for (QWidget* edit : {brightnessEdit, delay1Edit, delay2Edit})
        Enable(edit, brightness);
    Enable(azimuthWidthCombo, sun);
    // The centre combos are enabled only when a width is chosen, which matches StoreRange writing
    // a centre only then.
    Enable(directionCombo, sun && ComboIndex(azimuthWidthCombo) > 0);
    Enable(heightWidthCombo, sun);
    Enable(heightCentreCombo, sun && ComboIndex(heightWidthCombo) > 0);
    Enable(temperatureEdit, temperature);
    Frame(brightnessFrame).SetEnabled(usable);
    Frame(sunFrame).SetEnabled(usable);
    Frame(temperatureFrame).SetEnabled(usable);
    for (QWidget* control : std::initializer_list<QWidget*>{
             brightnessBox, sunBox, temperatureBox, brightnessEdit, delay1Edit, delay2Edit, temperatureEdit,
             azimuthWidthCombo, directionCombo, heightWidthCombo, heightCentreCombo, brightnessLabel, delay1Label,
             delay2Label, temperatureLabel, azimuthWidthLabel, directionLabel, heightWidthLabel, heightCentreLabel,
             azimuthRange, heightRange, brightnessNow, sunNow, temperatureNow})
        Show(control, true);
}

// The frames stack with a 6-pixel gap, each starting below the previous one's bottom. Their
// heights are the margins plus 2, 4 and 1 row steps and a row, for the brightness, sun and
// temperature frames. Inside each frame the reading starts at the second column, 270 pixels from
// kLeft.
void CScreenUWSGrenz1::Layout()
{
    PlaceShared();
    const int second = kLeft + kSecondColumn;

    // Brightness: the box and the reading; the threshold; the two delays side by side.
    Frame(brightnessFrame).SetRectangle(QRect(kLeft, kTop, kWidth, kFrameMargins + 2 * kRowStep + kRowHeight));
    QRect inner = Frame(brightnessFrame).GetInnerRectangle();
    brightnessBox->setGeometry(inner.left(), inner.top(), second - inner.left() - 8, kRowHeight);
    brightnessNow->setGeometry(second, inner.top(), inner.right() - second, kRowHeight);
    // Both labels in the first column share one width, so their edits line up.
    const int firstLabels = LabelWidth({brightnessLabel, delay1Label});
    PlaceLabelled(brightnessLabel, brightnessEdit, inner.left(), inner.top() + kRowStep, firstLabels, kEditWidth);
    PlaceLabelled(delay1Label, delay1Edit, inner.left(), inner.top() + 2 * kRowStep, firstLabels, kEditWidth);
    PlaceLabelled(delay2Label, delay2Edit, second, inner.top() + 2 * kRowStep, LabelWidth({delay2Label}),
                  kEditWidth);

    // The sun: the box and the position; direction width and centre with their range; the same
    // for the height.
    const int sunTop = Frame(brightnessFrame).Rectangle().bottom() + kFrameGap;
    Frame(sunFrame).SetRectangle(QRect(kLeft, sunTop, kWidth, kFrameMargins + 4 * kRowStep + kRowHeight));
    inner = Frame(sunFrame).GetInnerRectangle();
    sunBox->setGeometry(inner.left(), inner.top(), second - inner.left() - 8, kRowHeight);
    sunNow->setGeometry(second, inner.top(), inner.right() - second, kRowHeight);
    // Width labels and centre labels each share one width, so the direction and height rows line
    // up.
    const int widthLabels = LabelWidth({azimuthWidthLabel, heightWidthLabel});
    const int centreLabels = LabelWidth({directionLabel, heightCentreLabel});
    int y = inner.top() + kRowStep;
    PlaceLabelled(azimuthWidthLabel, azimuthWidthCombo, inner.left(), y, widthLabels, kComboWidth);
    PlaceLabelled(directionLabel, directionCombo, second, y, centreLabels, kComboWidth);
    azimuthRange->setGeometry(inner.left(), y + kRowStep, inner.width(), kRowHeight);
    y += 2 * kRowStep;
    PlaceLabelled(heightWidthLabel, heightWidthCombo, inner.left(), y, widthLabels, kComboWidth);
    PlaceLabelled(heightCentreLabel, heightCentreCombo, second, y, centreLabels, kComboWidth);
    heightRange->setGeometry(inner.left(), y + kRowStep, inner.width(), kRowHeight);

    // Temperature: the box and the reading; the threshold.
    const int temperatureTop = Frame(sunFrame).Rectangle().bottom() + kFrameGap;
    Frame(temperatureFrame).SetRectangle(QRect(kLeft, temperatureTop, kWidth, kFrameMargins + kRowStep + kRowHeight));
    inner = Frame(temperatureFrame).GetInnerRectangle();
    temperatureBox->setGeometry(inner.left(), inner.top(), second - inner.left() - 8, kRowHeight);
    temperatureNow->setGeometry(second, inner.top(), inner.right() - second, kRowHeight);
    PlaceLabelled(temperatureLabel, temperatureEdit, inner.left(), inner.top() + kRowStep,
                  LabelWidth({temperatureLabel}), kEditWidth);
}

} // namespace quillon
