/*
 * Base of the device screens, driven by a table of rows. Each row yields its label, value field,
 * optional choice and edit, and one or two buttons; ClaimScreenControls creates these and must run
 * before FillTexts, Layout and UpdateControls use them. DeviceChoice supplies the selected device.
 * StatusPoll watches that device, and its status answers fill the value fields and the status
 * line. Buttons map through buttonRefs to a row and command index. SendCommand takes the command
 * from the catalogue, lets the subclass check and patch it, sends it through AskLink, then polls
 * at once.
 */
#include "DevicePage.h"

#include "CMyButton.h"
#include "CMyStatic.h"
#include "CentralExchanges.h"
#include "ComboChoices.h"
#include "DeviceCatalogue.h"
#include "DeviceMessages.h"
#include "DisplayText.h"
#include "ListRows.h"
#include "MessageTexts.h"
#include "ScreenHost.h"
#include "ScreenMessages.h"
#include "Status.h"
#include "TextButton.h"
#include "TextHelpers.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>

namespace quillon {

namespace {

// Topic under which command telegrams go to AskLink.
constexpr uint32_t kTopicCommand = 51;

[[nodiscard]] int ButtonCount(DevicePage::RowKind kind)
{
    // Only Pair rows get two buttons, so every row has at least one.
    return kind == DevicePage::RowKind::Pair ? 2 : 1;
}

[[nodiscard]] bool HasEdit(DevicePage::RowKind kind)
{
    return kind == DevicePage::RowKind::Set || kind == DevicePage::RowKind::OptionSet;
}

[[nodiscard]] bool HasChoice(DevicePage::RowKind kind)
{
    return kind == DevicePage::RowKind::OptionSet || kind == DevicePage::RowKind::Choice;
}

} // namespace

// The poll sends its requests through the same AskLink path as commands. Status answers fill the
// page, and a missing answer is shown in the status line.
DevicePage::DevicePage(ScreenHost* host, int number, std::vector<Row> pageRows, Objects pageObjects)
    : PageScreen(host, number),
      rows(std::move(pageRows)),
      objects(pageObjects),
      devices(*host),
      poll(*host, [this](uint32_t topic, LinkWork work, AnswerHandler then) {
          AskLink(topic, std::move(work), std::move(then));
      })
{
    poll.onStatus = [this](const StatusPayload& payload, const LinkPacket&) { ShowStatus(payload); };
    poll.onNoAnswer = [this](int) { ReportFailure(); };
}

CMyButton* DevicePage::ClaimTextButton(int captionLine)
{
    CMyButton* button = ClaimButton(kCaptionObject);
    ShowAsTextButton(button, Text(kCaptionObject, captionLine));
    return button;
}

std::vector<QWidget*> DevicePage::ClaimScreenControls()
{
    // Claim order sets the tab order: filter, list, then each row's choice, edit and buttons, with
    // the read button last.
    readButton = ClaimButton(kReadButtonObject);
    typeFilter = ClaimCombo();
    deviceList = ClaimList(kListHeaderObject);
    statusLine = ClaimLine();
    std::vector<QWidget*> tabStops{typeFilter, deviceList};
    // Resets the per-row controls and the button map so a second claim starts clean.
    controls.assign(rows.size(), {});
    buttonRefs.clear();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const Row& row = rows[r];
        RowControls& c = controls[r];
        c.label = ClaimLine();
        c.value = ClaimLine();
        if (HasChoice(row.kind)) {
            c.choice = ClaimCombo();
            tabStops.push_back(c.choice);
        }
        if (HasEdit(row.kind)) {
            c.edit = ClaimEdit();
            tabStops.push_back(c.edit);
        }
        for (int k = 0; k < ButtonCount(row.kind); ++k) {
            CMyButton* button = ClaimTextButton(row.captionLine + k);
            c.buttons.push_back(button);
            // k is both the button's caption offset and the command index a Pair or Single row
            // sends.
            buttonRefs[button] = ButtonRef{static_cast<int>(r), k};
            tabStops.push_back(button);
        }
    }
    tabStops.push_back(readButton);
    return tabStops;
}

void DevicePage::FillTexts()
{
    for (std::size_t r = 0; r < rows.size(); ++r) {
        RowControls& c = controls[r];
        // Row r's label is line r of the label object.
        SetLine(c.label, Text(kLabelObject, static_cast<int>(r)));
        if (c.edit != nullptr)
            c.edit->setText(FromCp1252(rows[r].initialEdit != nullptr ? std::string(rows[r].initialEdit)
                                                                      : Placeholder(kPlaceholderObject)));
        if (c.choice != nullptr) {
            // A missing choices object leaves the combo empty, so ChosenValue gives -1 and a
            // Choice row sends nothing.
            const ScreenObject* entries = description.GetObject(objects.choices);
            FillChoices(c.choice, entries != nullptr ? entries->texts : std::vector<std::string>{});
            // A choice that names the command starts on its first entry; an option is chosen by the user.
            SelectChoice(c.choice, rows[r].kind == RowKind::Choice ? 0 : -1);
        }
    }
    devices.Attach(typeFilter, deviceList);
    // Defaults first, so saved widths restored next override them.
    devices.SetDefaultWidths();
    RestoreColumnWidths({deviceList});
    // Filling the filter also fills the list. WatchSelected then starts polling the row selected
    // there.
    devices.FillFilter(Text(kAllTypesObject, 0));
    WatchSelected();
}

void DevicePage::Layout()
{
    constexpr int kLeft = 21;
    constexpr int kListWidth = 366;
    // kRight = 21 + 366 + 10 = 397, where the right-hand column starts.
    constexpr int kRight = kLeft + kListWidth + 10;
    constexpr int kRightEnd = 760;
    constexpr int kTop = 104;
    constexpr int kLabelWidth = 144;
    constexpr int kValueWidth = 66;
    constexpr int kRowHeight = 22;
    constexpr int kGap = 4;
    typeFilter->setGeometry(kLeft, kTop, kListWidth, 24);
    deviceList->setGeometry(kLeft, kTop + 30, kListWidth, 500 - kTop - 30);
    statusLine->setGeometry(kRight, kTop + 3, kRightEnd - kRight, 18);
    readButton->setGeometry(kRightEnd - 64, 430, 64, 64);

    const int count = std::max<int>(1, static_cast<int>(rows.size()));
    // Rows share the height from y = 138 to 424, at most 32 apart. Seven rows get 286 / 7 = 40,
    // capped to 32; ten rows get 28.
    const int step = std::min(32, (424 - (kTop + 34)) / count);
    // 397 + 144 + 66 = 607, the start of the choices, edits and buttons.
    const int controlsLeft = kRight + kLabelWidth + kValueWidth;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int y = kTop + 34 + static_cast<int>(r) * step;
        RowControls& c = controls[r];
        c.label->setGeometry(kRight, y + 2, kLabelWidth - kGap, 18);
        c.value->setGeometry(kRight + kLabelWidth, y + 2, kValueWidth - kGap, 18);
        // Choice, edit and buttons share what is left of the row.
        int x = controlsLeft;
        const auto place = [&](QWidget* control, int width) {
            control->setGeometry(x, y, width, kRowHeight);
            x += width + kGap;
        };
        if (c.choice != nullptr)
            place(c.choice, c.edit != nullptr ? 60 : 80);
        if (c.edit != nullptr)
            place(c.edit, c.choice != nullptr ? 30 : 56);
        const int buttons = static_cast<int>(c.buttons.size());
        // Buttons share what is left up to x = 760. For a Set row the edit ends at 607 + 56 + 4 =
        // 667, giving one button of width 93. For a Pair row, (760 - 607 - 4) / 2 = 74 each. The
        // divisor is never zero, since each row has a button.
        const int width = (kRightEnd - x - kGap * (buttons - 1)) / buttons;
        for (int k = 0; k < buttons; ++k)
            c.buttons[static_cast<std::size_t>(k)]->setGeometry(x + k * (width + kGap), y - 1, width, kRowHeight + 2);
    }
}

const DeviceTypeRecord* DevicePage::SelectedRecord() const
{
    const std::optional<ChosenDevice> device = devices.Selected();
    if (!device)
        return nullptr;
    // The same record the values are read from and the commands are taken from.
    return services->Catalogue().FindDeviceType(device->TypeCode(), ChannelToMask(device->channel));
}

void DevicePage::UpdateControls()
{
    const DeviceTypeRecord* record = SelectedRecord();
    const bool free = !Busy();
    Enable(typeFilter, true);
    Enable(deviceList, RowCount(deviceList) > 0);
    Enable(readButton, record != nullptr && free);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const RowControls& c = controls[r];
        // A row works only when the selected device's catalogue flags enable its function. Its
        // buttons also wait while a request is running.
        const bool has = record != nullptr && FunctionEnabled(record->flags, rows[r].function);
        for (QWidget* control : std::initializer_list<QWidget*>{c.label, c.value, c.choice, c.edit}) {
            Enable(control, has);
            Show(control, control != nullptr);
        }
        for (CMyButton* button : c.buttons) {
            Enable(button, has && free);
            Show(button, true);
        }
    }
    for (QWidget* control : std::initializer_list<QWidget*>{typeFilter, deviceList, statusLine, readButton})
        Show(control, true);
    ShowArrows(free);
    EnableTabs(free);
}

void DevicePage::OnButton(QWidget* focus)
{
    // Back and Next change screen, the read button asks for the status again, and a row button
    // sends its command. Every button ends with a deferred control update.
    if (focus == dialog->BackButton())
        GoToScreen(BackScreen());
    else if (focus == dialog->NextButton())
        GoToScreen(NextScreen());
    else if (focus == readButton)
        WatchSelected();
    else if (const auto found = buttonRefs.find(focus); found != buttonRefs.end())
        SendCommand(found->second);
    PostUpdateControls();
}

void DevicePage::OnComboSelChange(QWidget* focus)
{
    // A new filter can change which row is selected, so the list is refilled and the watched
    // device is chosen again.
    if (focus == typeFilter) {
        devices.FillList();
        WatchSelected();
    }
    PostUpdateControls();
}

void DevicePage::OnListClick(const ControlNotice&, QTreeWidget*)
{
    PostUpdateControls();
}

void DevicePage::OnListItemChanged(const ControlNotice&, QTreeWidget* list)
{
    // Only changes in the device list matter: the row is kept for the other screens and its device
    // is watched.
    if (list != deviceList)
        return;
    devices.RememberRow();
    WatchSelected();
    PostUpdateControls();
}

void DevicePage::OnTimer(int timerId)
{
    // Whether the poll used the timer does not matter here.
    static_cast<void>(poll.OnTimer(timerId));
}

void DevicePage::OnFrame(const LinkPacket* frame)
{
    // The poll gets each frame first. Only a frame it did not take, of telegram length and
    // arriving while no device is selected, goes to the subclass hook.
    if (frame == nullptr || poll.OnFrame(*frame))
        return;
    if (frame->length == telegram::kLength && !devices.Selected())
        OnFrameWithoutDevice(*frame);
}

void DevicePage::SaveViewState()
{
    SaveColumnWidths({deviceList});
}

void DevicePage::RestoreViewState()
{
    RestoreColumnWidths({deviceList});
}

void DevicePage::WatchSelected()
{
    // Clears the old device's values before anything else, so nothing stale shows. With no device,
    // polling stops.
    ShowPlaceholders();
    const std::optional<ChosenDevice> device = devices.Selected();
    if (!device) {
        poll.Stop();
        return;
    }
    const RadioCode code = device->code;
    const int channel = device->channel;
    // Code and channel are captured by value, so the answer test keeps matching the device asked
    // about even after the selection moves.
    poll.Watch(DeviceStatusRequest(code, static_cast<uint8_t>(channel)),
               [code, channel](const LinkPacket& frame) { return IsDeviceStatusAnswer(frame, code, channel); });
}

void DevicePage::ShowPlaceholders()
{
    for (std::size_t r = 0; r < rows.size(); ++r)
        SetLine(controls[r].value, Placeholder(rows[r].placeholderObject));
    SetStatusLine({}, {});
}

void DevicePage::SetStatusLine(const std::string& mainPosition, const std::string& version)
{
    const std::string empty = Placeholder(objects.statusEmpty);
    std::string line = Text(objects.statusTemplate, 0);
    // An empty value gets the page's empty mark in place of %e or %f.
    ReplaceAll(line, "%e", mainPosition.empty() ? empty : mainPosition);
    ReplaceAll(line, "%f", version.empty() ? empty : version);
    SetLine(statusLine, line);
}

std::string DevicePage::VersionText(const std::string& value) const
{
    if (value.empty())
        return {};
    const uint32_t version = ParseHex32(value);
    std::array<char, 16> text{};
    // Only the lowest byte counts: its high nibble is the major number and its low nibble the
    // minor one. For example, 0x23 shows as "2.3".
    std::snprintf(text.data(), text.size(), "%u.%u", (version >> 4) & 0xF, version & 0xF);
    return text.data();
}

void DevicePage::ShowStatus(const StatusPayload& payload)
{
    const std::optional<ChosenDevice> device = devices.Selected();
    if (!device)
        return;
    const auto value = [&](int function) {
        return services->FormatFunctionValue(device->TypeCode(), device->channel, function, payload);
    };
    // Each status answer also rewrites the status line, replacing any failure text there.
    SetStatusLine(value(fn::kMainPos), VersionText(value(fn::kVer)));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::string text = value(rows[r].function);
        // A function the payload gives no text for shows its placeholder again.
        SetLine(controls[r].value, text.empty() ? Placeholder(rows[r].placeholderObject) : text);
    }
}

void DevicePage::SendCommand(const ButtonRef& ref)
{
    const std::optional<ChosenDevice> device = devices.Selected();
    if (!device || Busy())
        return;
    const Row& row = rows[static_cast<std::size_t>(ref.row)];
    const RowControls& c = controls[static_cast<std::size_t>(ref.row)];
    RowInput input;
    input.option = ChosenValue(c.choice);
    if (c.edit != nullptr)
        input.edit = ToCp1252(c.edit->text());
    // A Choice row sends the command its chosen entry names; any other row sends the button's
    // index. With no entry chosen the index is -1 and nothing is sent.
    const int index = row.kind == RowKind::Choice ? input.option : ref.command;
    if (index < 0)
        return;
    CommandBytes command{};
    if (Failed(services->Catalogue().GetFunctionCommand(device->TypeCode(), device->channel, row.function, index,
                                                      command)))
        return;
    // Only rows with an edit are range checked, and that happens before the patch writes the value
    // into the command.
    if (HasEdit(row.kind) && !AcceptsValue(row, input, SelectedRecord()))
        return;
    if (row.patch != nullptr && !row.patch(input, command))
        return;
    if (!Confirms(row))
        return;
    // A failed answer is shown in the status line; a good one asks the device's status at once.
    AskLink(kTopicCommand, TelegramWork(DeviceCommand(device->code, static_cast<uint8_t>(device->channel), command)),
            [this](const LinkAnswer& answer) {
                if (Failed(answer.status))
                    ReportFailure();
                else
                    poll.RequestNow(); // the device's values after the change
            });
}

void DevicePage::ReportFailure()
{
    // Stays until the next status answer rewrites the status line.
    SetLine(statusLine, MessageText(kTextDeviceSilent));
}

} // namespace quillon
