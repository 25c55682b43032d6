/*
 * Shows and edits the sensor's general settings held in the memory image, and keeps the sensor's
 * clock line fresh over the link. ClaimScreenControls takes the controls from the pools, FillTexts
 * gives them their fixed texts and slider ranges from the description, and ShowImage copies the
 * stored values into them and starts the clock poll. User changes are written back through
 * StoreNow, and StoreEdits writes the active box, the sending interval and the moved sliders into
 * the image. The timer, incoming frames and the read button all feed the StatusPoll, whose
 * onStatus callback writes the clock line. OwnChange and QSignalBlocker mark changes made by the
 * page itself, so that the handlers, which check InOwnChange, do not store them back.
 */
#include "CScreenUWSAllgemein.h"

#include "CMyButton.h"
#include "CMySliderCtrl.h"
#include "CMyStatic.h"
#include "CSpeicherManager.h"
#include "ControlPools.h"
#include "CentralExchanges.h"
#include "CountryBlocks.h"
#include "DisplayText.h"
#include "LinkExchange.h"
#include "ScreenHost.h"
#include "SensorReadings.h"
#include "SensorRecords.h"
#include "StateBits.h"
#include "Status.h"
#include "StatusTelegram.h"
#include "TextHelpers.h"
#include "TextWidth.h"

#include <QDateTime>
#include <QLineEdit>
#include <QSignalBlocker>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

namespace quillon {

namespace {

// Objects of the description; the lines are texts 1..11 of the page.
constexpr int kActiveBox = 0;
constexpr int kReadButton = 2;
constexpr int kClockButton = 3;
constexpr int kServiceBox = 9;
constexpr int kServiceEdit = 10; // its tooltip
constexpr int kExpertBox = 12;
constexpr int kSliderObjects[2] = {15, 18};
constexpr int kCountryNames = 19;
// Description object of each entry of lines, in Line order: lines[k] takes its first text from
// object kLineObjects[k], so lines[kClock] (index 5) reads object 8, which is kClockObject, and
// starts with that object's text 0.
constexpr std::array<int, 11> kLineObjects{1, 4, 5, 6, 7, 8, 11, 13, 14, 16, 17};
// Indexes into lines and kLineObjects; the last three are the expert rows beside the two sliders.
enum Line : std::size_t {
    kVersion = 0,
    kLocationLabel = 1,
    kThresholdSets = 2,
    kLocation = 3,
    kClockLabel = 4,
    kClock = 5,
    kServiceLabel = 6,
    kExpertLabel = 7,
    kSlider1Value = 8,
    kSlider1Meaning = 9,
    kSlider2Value = 10,
};
constexpr int kClockObject = 8; // text 0 before an answer, 1 the pattern, 2 set, 3 not set

// Slider k reads and writes the expert value kSliderValues[k]; the first is shown as a whole
// number, the second divided by 100.
constexpr ExpertValue kSliderValues[2] = {ExpertValue::Sensitivity, ExpertValue::WindFactor};
// A revision equal to this shows text 0 of object 1 instead of a version number.
constexpr int kUnknownRevision = 255;

// Layout.
constexpr int kLeft = 50;
constexpr int kTop = 130;
constexpr int kWidth = 700;
constexpr int kLineHeight = 18;
constexpr int kRowGap = 10;
constexpr int kButtonSize = 64;
constexpr int kEditWidth = 40;
constexpr int kIndent = 18;
constexpr int kSliderWidth = 200;
constexpr int kValueWidth = 60;

std::string Bcd2(const char* format, int value)
{
    return FormatInt(format, value);
}

} // namespace

// The poll sends its requests through this screen's AskLink, so they join the same link queue as
// the clock setting.
CScreenUWSAllgemein::CScreenUWSAllgemein(ScreenHost* host)
    : ImageEditScreen(host, 15),
      poll(*host, [this](uint32_t topic, LinkWork work, std::function<void(const LinkAnswer&)> then) {
          AskLink(topic, std::move(work), std::move(then));
      })
{
    // Builds the clock line from text 1 of object 8, one marker per field; the day of the week
    // (f[2]) is not shown. With f[0] = 24 and f[1] = 5 the text gets "2024" and "05", because a
    // precision of 2 pads to two digits. The "%d" marker becomes text 2 or text 3, depending on
    // whether the clock is set.
    poll.onStatus = [this](const StatusPayload&, const LinkPacket& frame) {
        const SensorClockReading clock = DecodeSensorClock(frame);
        const auto& f = clock.bcdFields; // year, month, day of week, day, hour, minute, second
        std::string text = Text(kClockObject, 1);
        ReplaceMarker(text, "%J", Bcd2("%4.4d", 2000 + f[0]));
        ReplaceMarker(text, "%M", Bcd2("%1.2d", f[1]));
        ReplaceMarker(text, "%T", Bcd2("%1.2d", f[3]));
        ReplaceMarker(text, "%h", Bcd2("%1.2d", f[4]));
        ReplaceMarker(text, "%m", Bcd2("%2.2d", f[5]));
        ReplaceMarker(text, "%s", Bcd2("%2.2d", f[6]));
        ReplaceMarker(text, "%d", Text(kClockObject, clock.set ? 2 : 3));
        SetLine(lines[kClock], text);
    };
}

// Sliders come straight from the dialog's slider pool and are registered with NoteClaim by hand,
// while the other controls go through the base helpers. The returned list holds only the controls
// that take input; the static lines are left out.
std::vector<QWidget*> CScreenUWSAllgemein::ClaimScreenControls()
{
    activeBox = ClaimCheckBox(kActiveBox);
    serviceBox = ClaimCheckBox(kServiceBox);
    expertBox = ClaimCheckBox(kExpertBox);
    readButton = ClaimButton(kReadButton);
    clockButton = ClaimButton(kClockButton);
    serviceEdit = ClaimEdit();
    for (CMyStatic*& line : lines)
        line = ClaimLine();
    for (CMySliderCtrl*& slider : sliders) {
        slider = dialog->Pools().sliders.Claim();
        NoteClaim(slider);
    }
    return {activeBox, readButton, clockButton, serviceBox, serviceEdit, expertBox, sliders[0], sliders[1]};
}

// Each line first gets text 0 of its object. Each slider's minimum and maximum come from texts 0
// and 1 of its object read as hex, so texts "1" and "1F" would give 1..31. Its start value is the
// low 16 bits of text 3. OwnChange and the signal blocker together keep these settings from
// reaching OnHScroll.
void CScreenUWSAllgemein::FillTexts()
{
    for (std::size_t k = 0; k < lines.size(); ++k)
        SetLine(lines[k], Text(kLineObjects[k], 0));
    activeBox->setToolTip(FromCp1252(description.GetTooltip(kActiveBox)));
    serviceBox->setToolTip(FromCp1252(description.GetTooltip(kServiceBox)));
    expertBox->setToolTip(FromCp1252(description.GetTooltip(kExpertBox)));
    serviceEdit->setToolTip(FromCp1252(description.GetTooltip(kServiceEdit)));
    const OwnChange setting(*this);
    for (std::size_t k = 0; k < sliders.size(); ++k) {
        const int object = kSliderObjects[k];
        CMySliderCtrl* slider = sliders[k];
        const QSignalBlocker quiet(slider);
        slider->setOrientation(Qt::Horizontal);
        slider->setRange(static_cast<int>(ParseHex32(Text(object, 0))), static_cast<int>(ParseHex32(Text(object, 1))));
        slider->setValue(static_cast<int>(ParseHex32(Text(object, 3)) & 0xFFFF));
        slider->setToolTip(FromCp1252(description.GetTooltip(object)));
    }
}

// Without a sensor code nothing is shown or polled. The revision byte splits into nibbles:
// revision 0x23 with sensor version 4 gives "2.3 / 4".
void CScreenUWSAllgemein::ShowImage()
{
    if (!HasSensor())
        return;
    const int revision = Memory().GetSensorSoftwareRevision();
    if (revision == kUnknownRevision) {
        SetLine(lines[kVersion], Text(1, 0));
    } else {
        std::string version = Text(1, 1);
        ReplaceMarker(version, "%d",
                      FormatInt("%1.1d", revision >> 4) + "." + FormatInt("%1.1d", revision & 0x0F) + " / " +
                          FormatInt("%1.1d", Memory().GetSensorVersion()));
        SetLine(lines[kVersion], version);
    }

    // Without a threshold header, the pattern of the sets line is shown as it stands, with its
    // marker still in it.
    const SensorThresholdHeader header = ThresholdHeaderOf(Memory());
    activeBox->SetCheck(header.Active());
    std::string sets = Text(kLineObjects[kThresholdSets], 0);
    if (header.Exists())
        ReplaceMarker(sets, "%d", FormatInt("%1.1d", header.SetCount()));
    SetLine(lines[kThresholdSets], sets);
    ShowLocation();

    const int service = Memory().GetSensorSendingInterval();
    serviceBox->SetCheck(SendingIntervalOn(service));
    {
        // Blocked, so that loading the value does not fire OnEditChange and store it straight
        // back.
        const QSignalBlocker quiet(serviceEdit);
        serviceEdit->setText(QString::number(SendingIntervalValue(service)));
    }

    // Without general settings, the sliders and their texts keep what they showed before.
    if (const SensorGeneralSettings general = GeneralSettingsOf(Memory()); general.Exists()) {
        for (std::size_t k = 0; k < sliders.size(); ++k) {
            const QSignalBlocker quiet(sliders[k]);
            sliders[k]->setValue(general.Expert(kSliderValues[k]));
        }
        // Cleared after loading, so that only moves made after this showing get stored.
        sliderMoved = {};
        // The texts show the stored values, even where the slider's range cannot.
        std::string first = Text(kLineObjects[kSlider1Value], 0);
        ReplaceMarker(first, "%d", FormatInt("%1.1d", general.Expert(ExpertValue::Sensitivity)));
        SetLine(lines[kSlider1Value], first);
        std::string second = Text(kLineObjects[kSlider2Value], 0);
        ReplaceMarker(second, "%d", FormatReal("%1.2f", general.Expert(ExpertValue::WindFactor) / 100.0));
        SetLine(lines[kSlider2Value], second);
    }

    // A sensor code that cannot be parsed leaves the clock unpolled.
    RadioCode sensor{};
    if (!ParseRadioCode(Context().sensorCode, sensor))
        return;
    // Asked once when the page first shows the sensor, then on the timer and the read button:
    // the page is shown anew after every answer of the link, which must not ask again.
    if (!poll.Watching())
        poll.Watch(SensorClockRequest(), [sensor](const LinkPacket& frame) {
            // Only a status answer from this sensor in the clock group counts as the reply.
            return IsStatusAnswer(frame, sensor, telegram::kSensorClockGroup);
        });
}

// The country name is left empty when CountryOfLocation returns a negative value; "%f" gets the
// location's numbered text in the current language.
void CScreenUWSAllgemein::ShowLocation()
{
    const int location = Memory().GetLocation();
    const int country = CountryOfLocation(location);
    std::string text = Text(kLineObjects[kLocation], 0);
    ReplaceMarker(text, "%d", FormatInt("%1.1d", location));
    ReplaceMarker(text, "%e", country >= 0 ? Text(kCountryNames, country) : std::string());
    ReplaceMarker(text, "%f", Memory().GetNumberedText(Memory().GetLanguage(), location));
    SetLine(lines[kLocation], text);
}

// The first slider's meaning line is text (value-1)/2 of its object, with 0 as the lowest: values
// 0..2 give text 0, 3 and 4 give text 1, and 5 gives text 2. Both first-slider lines are rewritten
// only when the value text differs from what is shown. The second slider's text is always
// rewritten.
void CScreenUWSAllgemein::ShowSliderTexts()
{
    const int first = sliders[0]->value();
    std::string value = Text(kLineObjects[kSlider1Value], 0);
    ReplaceMarker(value, "%d", FormatInt("%1.1d", first));
    if (FromCp1252(value) != lines[kSlider1Value]->Text()) {
        SetLine(lines[kSlider1Value], value);
        SetLine(lines[kSlider1Meaning], Text(kLineObjects[kSlider1Meaning], std::max(first - 1, 0) / 2));
    }
    std::string second = Text(kLineObjects[kSlider2Value], 0);
    ReplaceMarker(second, "%d", FormatReal("%1.2f", sliders[1]->value() / 100.0));
    SetLine(lines[kSlider2Value], second);
}

// Without a threshold header nothing is stored, not even the interval or the sliders.
void CScreenUWSAllgemein::StoreEdits()
{
    SensorThresholdHeader header = ThresholdHeaderOf(Memory());
    if (!header.Exists())
        return;
    header.SetActive(activeBox->IsChecked());
    const int old = Memory().GetSensorSendingInterval();
    // The whole number counts, as far as it is one.
    const uint8_t interval = serviceBox->IsChecked()
                                 ? StoredSendingInterval(std::atoi(serviceEdit->text().toLatin1().constData()))
                                 : SendingIntervalSwitchedOff(old);
    // The result of the setter is not used here.
    static_cast<void>(Memory().SetSensorSendingInterval(interval));
    SensorGeneralSettings general = GeneralSettingsOf(Memory());
    for (std::size_t k = 0; k < sliders.size(); ++k)
        if (sliderMoved[k])
            general.SetExpert(kSliderValues[k], static_cast<uint8_t>(sliders[k]->value()));
}

// Without a sensor, or when no edit can be opened, the change is not committed and UpdateContents
// runs instead.
void CScreenUWSAllgemein::StoreNow()
{
    if (!HasSensor() || !BeginEdit()) {
        UpdateContents();
        return;
    }
    CommitEdits();
}

void CScreenUWSAllgemein::SetTheClock()
{
    const QDateTime now = QDateTime::currentDateTime();
    ClockTime time;
    time.year = now.date().year();
    time.month = now.date().month();
    // Taking the value modulo 7 makes Sunday 0 and leaves Monday..Saturday as 1..6.
    time.dayOfWeek = now.date().dayOfWeek() % 7; // Qt counts Monday 1 .. Sunday 7
    time.day = now.date().day();
    time.hour = now.time().hour();
    time.minute = now.time().minute();
    time.second = now.time().second();
    constexpr uint32_t kTopicSetClock = 60;
    // After a successful set, the clock is read back at once, so the line shows the new time
    // without waiting for the timer.
    AskLink(kTopicSetClock, TelegramWork(SensorClockSet(time)), [this](const LinkAnswer& answer) {
        if (Succeeded(answer.status))
            poll.RequestNow();
    });
}

// Back and Next are handled first; the two link buttons then need a sensor and, while a job runs,
// RefuseWhileBusy decides.
void CScreenUWSAllgemein::OnButton(QWidget* focus)
{
    // A status request still out does not hold the buttons up: the link takes one after the other.
    if (LeaveByBackOrNext(focus) || !HasSensor() || (JobRunning() && RefuseWhileBusy()))
        return;
    if (focus == readButton)
        poll.RequestNow();
    else if (focus == clockButton)
        SetTheClock();
}

// The active box is stored at once. PostUpdateControls follows either box, because the service
// edit's enabled state depends on the service box.
void CScreenUWSAllgemein::OnButtonA(QWidget* focus)
{
    if (InOwnChange())
        return;
    if (focus == activeBox) {
        StoreNow();
    } else if (focus == serviceBox) {
        // Stored with the next edit or when the page is left.
        if (!BeginEdit())
            UpdateContents();
    }
    PostUpdateControls();
}

void CScreenUWSAllgemein::OnEditChange(QWidget* focus)
{
    if (!InOwnChange() && focus == serviceEdit)
        StoreNow();
}

// Marks the moved slider, so that StoreEdits writes its byte, then updates the texts before
// storing.
void CScreenUWSAllgemein::OnHScroll(int, int, QWidget* scrollBar, QWidget*)
{
    if (InOwnChange())
        return;
    for (std::size_t k = 0; k < sliders.size(); ++k)
        if (scrollBar == sliders[k])
            sliderMoved[k] = true;
    ShowSliderTexts();
    StoreNow();
}

void CScreenUWSAllgemein::OnTimer(int timerId)
{
    // The poll decides whether the timer is its own; the result is not needed here.
    static_cast<void>(poll.OnTimer(timerId));
}

void CScreenUWSAllgemein::OnFrame(const LinkPacket* frame)
{
    // A null frame is ignored; any other frame is offered to the poll, which matches it against
    // its watched request.
    if (frame != nullptr)
        static_cast<void>(poll.OnFrame(*frame));
}

// Everything needs a loaded sensor design and image loading that is not busy. The link buttons
// also need a sensor and no running job. The service edit follows the service box and the expert
// rows follow the expert box. "-BOSS" (kSwitchBoss) shows the service box and its label, while the
// service edit stays visible; "-EXPERT" shows the expert box and its rows.
void CScreenUWSAllgemein::UpdateControls()
{
    const bool designed = (Memory().sensorFlags() & CSpeicherManager::kSensorDesignLoaded) != 0 && !ImagesBusy();
    const bool boss = HasState(kSwitchBoss);
    const bool expert = HasState(kSwitchExpert);
    for (QWidget* control : std::initializer_list<QWidget*>{activeBox, serviceBox, expertBox, readButton,
                                                            clockButton, lines[0], lines[1], lines[2], lines[3],
                                                            lines[4], lines[5]})
        Enable(control, designed);
    Enable(readButton, designed && HasSensor() && !JobRunning());
    Enable(clockButton, designed && HasSensor() && !JobRunning());
    const bool service = designed && serviceBox->IsChecked();
    Enable(serviceEdit, service);
    Enable(lines[kServiceLabel], service);
    const bool expertOn = designed && expertBox->IsChecked();
    for (QWidget* control : std::initializer_list<QWidget*>{lines[kExpertLabel], lines[kSlider1Value],
                                                            lines[kSlider1Meaning], lines[kSlider2Value],
                                                            sliders[0], sliders[1]})
        Enable(control, expertOn);

    for (QWidget* control : std::initializer_list<QWidget*>{activeBox, readButton, clockButton, serviceEdit, lines[0],
                                                            lines[1], lines[2], lines[3], lines[4], lines[5]})
        Show(control, true);
    Show(serviceBox, boss);
    Show(lines[kServiceLabel], boss);
    Show(expertBox, expert);
    for (QWidget* control : std::initializer_list<QWidget*>{lines[kExpertLabel], lines[kSlider1Value],
                                                            lines[kSlider1Meaning], lines[kSlider2Value],
                                                            sliders[0], sliders[1]})
        Show(control, expert);
    // While busy, the arrows and tabs are hidden or disabled, so the page cannot be left.
    const bool free = !Busy();
    ShowArrows(free);
    EnableTabs(free);
}

// Rows run downward from kTop = 130, each 28 apart (18 + 10): version at 130, active box at 158
// and location at 186. The clock buttons start at 214 with the clock line at 237, the service row
// is at 288 and the expert box at 316. The expert label is at 344, then the sliders at 372 and
// 400.
void CScreenUWSAllgemein::Layout()
{
    int y = kTop;
    const int right = kLeft + kWidth;
    lines[kVersion]->setGeometry(kLeft, y, kWidth, kLineHeight);
    y += kLineHeight + kRowGap;
    // Boxes sit 2 pixels higher and 4 taller than a text line, so their text lines up with the
    // line beside them.
    const int activeWidth = TextWidth(activeBox, activeBox->text(), 35);
    activeBox->setGeometry(kLeft, y - 2, activeWidth, kLineHeight + 4);
    lines[kThresholdSets]->setGeometry(kLeft + activeWidth + 20, y, right - kLeft - activeWidth - 20, kLineHeight);
    y += kLineHeight + kRowGap;
    const int labelWidth = std::max(TextWidth(lines[kLocationLabel], lines[kLocationLabel]->Text(), 4),
                                    TextWidth(lines[kClockLabel], lines[kClockLabel]->Text(), 4));
    lines[kLocationLabel]->setGeometry(kLeft, y, labelWidth, kLineHeight);
    lines[kLocation]->setGeometry(kLeft + labelWidth + 6, y, kWidth - labelWidth - 6, kLineHeight);
    y += kLineHeight + kRowGap;

    // The clock row: label and clock on the middle line of the two buttons.
    const int buttonsLeft = right - 2 * kButtonSize - 8;
    readButton->setGeometry(buttonsLeft, y, kButtonSize, kButtonSize);
    clockButton->setGeometry(buttonsLeft + kButtonSize + 8, y, kButtonSize, kButtonSize);
    const int clockLine = y + (kButtonSize - kLineHeight) / 2;
    lines[kClockLabel]->setGeometry(kLeft, clockLine, labelWidth, kLineHeight);
    lines[kClock]->setGeometry(kLeft + labelWidth + 6, clockLine, buttonsLeft - kLeft - labelWidth - 12, kLineHeight);
    y += kButtonSize + kRowGap;

    const int serviceWidth = TextWidth(serviceBox, serviceBox->text(), 35);
    serviceBox->setGeometry(kLeft, y - 2, serviceWidth, kLineHeight + 4);
    serviceEdit->setGeometry(kLeft + serviceWidth + 4, y - 2, kEditWidth, kLineHeight + 4);
    const int serviceLabelLeft = kLeft + serviceWidth + kEditWidth + 10;
    lines[kServiceLabel]->setGeometry(serviceLabelLeft, y, right - serviceLabelLeft, kLineHeight);
    y += kLineHeight + kRowGap;

    expertBox->setGeometry(kLeft, y - 2, kWidth, kLineHeight + 4);
    y += kLineHeight + kRowGap;
    const int indented = kLeft + kIndent;
    lines[kExpertLabel]->setGeometry(indented, y, kWidth - kIndent, kLineHeight);
    y += kLineHeight + kRowGap;
    for (std::size_t k = 0; k < sliders.size(); ++k) {
        sliders[k]->setGeometry(indented, y - 3, kSliderWidth, kLineHeight + 6);
        CMyStatic* value = lines[k == 0 ? kSlider1Value : kSlider2Value];
        const int valueLeft = indented + kSliderWidth + 10;
        // At least 60 pixels wide, so that short values keep the meaning text in place.
        const int valueWidth = std::max(kValueWidth, TextWidth(value, value->Text(), 4));
        value->setGeometry(valueLeft, y, valueWidth, kLineHeight);
        if (k == 0)
            lines[kSlider1Meaning]->setGeometry(valueLeft + valueWidth + 10, y, right - valueLeft - valueWidth - 10,
                                                kLineHeight);
        y += kLineHeight + kRowGap;
    }
}

} // namespace quillon
