/*
 * Edits the wind and rain conditions of one threshold group on screen 14. ShowBlock copies the two
 * on flags and the wind threshold from the threshold block into the check boxes and the edit. A
 * click on either box, or a change in the edit, calls StoreNow, and StoreBlock writes all three
 * back into the block. ShowReadings fills the two measurement lines. The wind edit is enabled only
 * while the wind box is checked.
 */
#include "CScreenUWSGrenz3.h"

#include "CMyButton.h"
#include "CMyStatic.h"
#include "DisplayText.h"
#include "SensorThresholds.h"
#include "TextHelpers.h"

#include <QLineEdit>

#include <algorithm>
#include <initializer_list>

namespace quillon {

namespace {

// Objects of the description.
constexpr int kGroupRadios = 0;
constexpr int kReadButton = 1;
// Text 0 is set by FillTexts. After that, ShowReadings always uses text 1.
constexpr int kWindNow = 2; // text 0 before the first reading, text 1: "%d"
constexpr int kWindBox = 3;
constexpr int kRainBox = 4;
constexpr int kWindLabel = 5;
constexpr int kWindFrame = 6;
// ShowReadings chooses between texts 1 and 2 only; text 0 appears just until the first reading.
constexpr int kRainNow = 7; // text 0 before the first reading, 1 dry, 2 rain
constexpr int kRainFrame = 8;

constexpr int kLeft = 220;
constexpr int kWidth = 530;
constexpr int kTop = 150;
constexpr int kFrameGap = 6;
constexpr int kFrameMargins = 17 + 11;
constexpr int kEditWidth = 50;
constexpr int kSecondColumn = 270;

} // namespace

CScreenUWSGrenz3::CScreenUWSGrenz3(ScreenHost* host) : ThresholdPage(host, 14, kGroupRadios, kReadButton) {}

std::vector<QWidget*> CScreenUWSGrenz3::ClaimScreenControls()
{
    ClaimShared();
    windBox = ClaimCheckBox(kWindBox);
    rainBox = ClaimCheckBox(kRainBox);
    windEdit = ClaimEdit();
    windLabel = ClaimLine();
    windNow = ClaimLine();
    rainNow = ClaimLine();
    std::vector<QWidget*> stops = SharedTabStops();
    stops.insert(stops.end(), {windBox, windEdit, rainBox});
    return stops;
}

void CScreenUWSGrenz3::FillTexts()
{
    windFrame = AddFrame(kWindFrame);
    rainFrame = AddFrame(kRainFrame);
    SetLine(windLabel, Text(kWindLabel, 0));
    SetLine(windNow, Text(kWindNow, 0));
    SetLine(rainNow, Text(kRainNow, 0));
    windEdit->setToolTip(FromCp1252(description.GetTooltip(kWindLabel)));
}

void CScreenUWSGrenz3::ShowBlock(const SensorThresholdBlock& block)
{
    windBox->SetCheck(block.IsOn(ThresholdSwitch::Wind));
    rainBox->SetCheck(block.IsOn(ThresholdSwitch::Rain));
    // The block keeps the wind in tenths and the edit shows whole units, rounded down: for
    // example, 125 tenths shows as 12.
    SetEditNumber(windEdit, block.WindTenths() / 10);
}

void CScreenUWSGrenz3::StoreBlock(SensorThresholdBlock& block)
{
    // The threshold is written only while the wind box is checked; otherwise the stored value
    // stays as it was.
    if (windBox->IsChecked()) {
        // In tenths; a negative entry is as far below the range as zero.
        const long tenths = std::clamp(10L * EditNumber(windEdit), long{kWindTenthsLow}, long{kWindTenthsHigh});
        block.SetWindTenths(static_cast<int>(tenths));
    }
    block.SetOn(ThresholdSwitch::Wind, windBox->IsChecked());
    block.SetOn(ThresholdSwitch::Rain, rainBox->IsChecked());
}

void CScreenUWSGrenz3::ShowReadings(const SensorReadings& readings)
{
    std::string wind = Text(kWindNow, 1);
    ReplaceMarker(wind, "%d", FormatReal("%1.1f", readings.wind));
    SetLine(windNow, wind);
    SetLine(rainNow, Text(kRainNow, readings.rain ? 2 : 1));
}

void CScreenUWSGrenz3::OnButtonA(QWidget* focus)
{
    // Only the two check boxes store on a click. UpdateControls is posted because the wind edit's
    // enabled state follows the wind box.
    if (InOwnChange() || (focus != windBox && focus != rainBox))
        return;
    static_cast<void>(StoreNow());
    PostUpdateControls();
}

void CScreenUWSGrenz3::OnEditChange(QWidget* focus)
{
    if (!InOwnChange() && focus == windEdit)
        static_cast<void>(StoreNow());
}

void CScreenUWSGrenz3::UpdateControls()
{
    UpdateShared();
    const bool usable = HasSensor() && !ImagesBusy();
    Enable(windBox, usable);
    Enable(rainBox, usable);
    Enable(windEdit, usable && windBox->IsChecked());
    Frame(windFrame).SetEnabled(usable);
    Frame(rainFrame).SetEnabled(usable);
    for (QWidget* control : std::initializer_list<QWidget*>{windBox, rainBox, windEdit, windLabel, windNow, rainNow})
        Show(control, true);
}

void CScreenUWSGrenz3::Layout()
{
    PlaceShared();
    // The measured values start 270 pixels right of kLeft. The boxes end 8 pixels before that
    // column.
    const int second = kLeft + kSecondColumn;
    // The wind frame holds two rows: the box with its reading, and the labelled edit one row step
    // below.
    Frame(windFrame).SetRectangle(QRect(kLeft, kTop, kWidth, kFrameMargins + kRowStep + kRowHeight));
    QRect inner = Frame(windFrame).GetInnerRectangle();
    windBox->setGeometry(inner.left(), inner.top(), second - inner.left() - 8, kRowHeight);
    windNow->setGeometry(second, inner.top(), inner.right() - second, kRowHeight);
    PlaceLabelled(windLabel, windEdit, inner.left(), inner.top() + kRowStep, LabelWidth({windLabel}), kEditWidth);

    // The rain frame sits below the wind frame and holds a single row.
    const int rainTop = Frame(windFrame).Rectangle().bottom() + kFrameGap;
    Frame(rainFrame).SetRectangle(QRect(kLeft, rainTop, kWidth, kFrameMargins + kRowHeight));
    inner = Frame(rainFrame).GetInnerRectangle();
    rainBox->setGeometry(inner.left(), inner.top(), second - inner.left() - 8, kRowHeight);
    rainNow->setGeometry(second, inner.top(), inner.right() - second, kRowHeight);
}

} // namespace quillon
