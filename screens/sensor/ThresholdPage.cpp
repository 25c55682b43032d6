/*
 * Holds the part that the threshold pages share: claiming, placing and updating the group radios
 * and the read button, showing and storing the threshold block of the current group, and polling
 * the sensor's readings. ClaimShared must run before PlaceShared and UpdateShared, because both of
 * them use readButton without a check. The edited group is read from and written to services, so
 * clicking a radio changes it there and posts a state change, and ShowImage then redraws the page
 * from that group's block. Status answers arrive through OnFrame, pass through poll and reach the
 * subclass's ShowReadings.
 */
#include "ThresholdPage.h"

#include "CMyButton.h"
#include "CMyStatic.h"
#include "CSpeicherManager.h"
#include "DisplayText.h"
#include "LinkExchange.h"
#include "ScreenHost.h"
#include "StatusTelegram.h"
#include "Status.h"
#include "TextWidth.h"

#include <QLineEdit>
#include <QSignalBlocker>

#include <algorithm>
#include <cstdlib>

namespace quillon {

namespace {

constexpr int kRadioLeft = 50;
constexpr int kRadioTop = 150;
constexpr int kRadioWidth = 150;
constexpr int kRadioHeight = 40;
constexpr int kRadioGap = 6;
constexpr int kReadButtonSize = 64;

} // namespace

ThresholdPage::ThresholdPage(ScreenHost* host, int number, int groupObject, int readObject)
    : ImageEditScreen(host, number), groupObject(groupObject), readObject(readObject),
      poll(*host, [this](uint32_t topic, LinkWork work, std::function<void(const LinkAnswer&)> then) {
          AskLink(topic, std::move(work), std::move(then));
      })
{
    // Each accepted status answer is decoded into readings and handed to the page.
    poll.onStatus = [this](const StatusPayload&, const LinkPacket& frame) {
        ShowReadings(DecodeSensorReadings(frame));
    };
}

int ThresholdPage::Group() const
{
    return services->CurrentThresholdGroup();
}

void ThresholdPage::ClaimShared()
{
    for (int k = 0; k < kThresholdGroupCount; ++k)
        groups.radios[static_cast<std::size_t>(k)] = ClaimRadio(groupObject, k);
    static_cast<void>(groups.Link());
    for (CMyButton* radio : groups.radios)
        if (radio != nullptr)
            radio->setToolTip(FromCp1252(description.GetTooltip(groupObject)));
    readButton = ClaimButton(readObject);
}

std::vector<QWidget*> ThresholdPage::SharedTabStops() const
{
    std::vector<QWidget*> stops(groups.radios.begin(), groups.radios.end());
    stops.push_back(readButton);
    return stops;
}

void ThresholdPage::PlaceShared()
{
    groups.Place(kRadioLeft, kRadioTop, kRadioWidth, kRadioHeight, kRadioGap);
    // The read button goes below the last radio: below = 150 + 5 * 46 = 380, so the button's top
    // is 384.
    const int below = kRadioTop + kThresholdGroupCount * (kRadioHeight + kRadioGap);
    readButton->setGeometry(kRadioLeft, below + 4, kReadButtonSize, kReadButtonSize);
}

void ThresholdPage::UpdateShared()
{
    // The radios need a sensor and images that are not busy. The read button needs a sensor and no
    // running job.
    const bool usable = HasSensor() && !ImagesBusy();
    groups.EnableAll(usable);
    Enable(readButton, HasSensor() && !JobRunning());
    Show(readButton, true);
    const bool free = !Busy();
    ShowArrows(free);
    EnableTabs(free);
}

SensorThresholdBlock ThresholdPage::Block()
{
    return ThresholdBlockOf(Memory(), Group());
}

void ThresholdPage::ShowImage()
{
    if (!HasSensor())
        return;
    // The radios are captioned and checked first, so they match the group whose block follows.
    // Without a block, the page's fields keep what they show.
    groups.Show(*services, Context().sensorCode, Group());
    if (const SensorThresholdBlock block = Block(); block.Exists())
        ShowBlock(block);
    RadioCode sensor{};
    // When the code does not parse, the block is still shown, but no readings are ever asked for.
    if (!ParseRadioCode(Context().sensorCode, sensor))
        return;
    // Asked once when the page first shows the sensor, then on the timer and the read button:
    // the page is shown anew after every answer of the link, which must not ask again.
    if (!poll.Watching())
        poll.Watch(SensorStatusRequest(), [sensor](const LinkPacket& frame) {
            // Only status answers for this sensor's code and the status group are accepted.
            return IsStatusAnswer(frame, sensor, telegram::kSensorStatusGroup);
        });
}

void ThresholdPage::StoreEdits()
{
    if (SensorThresholdBlock block = Block(); block.Exists())
        StoreBlock(block);
}

bool ThresholdPage::StoreNow()
{
    // When storing is refused, UpdateContents shows the image again, which undoes the user's
    // change in the controls.
    if (!HasSensor() || !BeginEdit()) {
        UpdateContents();
        return false;
    }
    CommitEdits();
    return true;
}

void ThresholdPage::OnButton(QWidget* focus)
{
    if (LeaveByBackOrNext(focus))
        return;
    // The read button asks for readings at once, but only when there is a sensor.
    if (focus == readButton && HasSensor())
        poll.RequestNow();
}

void ThresholdPage::OnButtonC(QWidget* focus)
{
    const int group = groups.IndexOf(focus);
    // A click on anything other than a group radio goes to the page, except while the page is
    // changing its own controls.
    if (group < 0) {
        if (!InOwnChange())
            OnPageRadio(focus);
        return;
    }
    // Checks made by the page itself, such as SetCheck in Show, do not change the group.
    if (InOwnChange() || !HasSensor())
        return;
    services->SetCurrentThresholdGroup(group);
    PostStateChanged();
}

void ThresholdPage::OnTimer(int timerId)
{
    static_cast<void>(poll.OnTimer(timerId));
}

void ThresholdPage::OnFrame(const LinkPacket* frame)
{
    if (frame != nullptr)
        static_cast<void>(poll.OnFrame(*frame));
}

void ThresholdPage::PlaceLabelled(QWidget* label, QWidget* field, int left, int top, int labelWidth, int fieldWidth)
{
    label->setGeometry(left, top, labelWidth, kRowHeight);
    field->setGeometry(left + labelWidth + 6, top, fieldWidth, kRowHeight);
}

int ThresholdPage::LabelWidth(std::initializer_list<const CMyStatic*> labels)
{
    int width = 0;
    for (const CMyStatic* label : labels)
        width = std::max(width, TextWidth(label, label->Text(), 4));
    return width;
}

int ThresholdPage::EditNumber(const QLineEdit* edit)
{
    // The text is converted to Latin-1, and atoi stops at the first character that is not part of
    // a number.
    return std::atoi(edit->text().toLatin1().constData());
}

void ThresholdPage::SetEditNumber(QLineEdit* edit, int value)
{
    // Signals are blocked, so the edit's handlers do not see the programmatic text change.
    const QSignalBlocker quiet(edit);
    edit->setText(QString::number(value));
}

} // namespace quillon
