/*
 * Runs the screen that teaches devices in and out. FillTexts sets up the captions and frames,
 * binds the device list to its DeviceChoice, and copies the chosen device's code into the edit.
 * The key buttons ask the link on topic 60 to press a teach key. The outcome comes back later as a
 * frame, which OnFrame passes to ReportKeyResult for a message box. The telegram buttons build a
 * teach telegram from the edit's bytes and the extended check box and send it on topic 61; the
 * reply is written to the status line.
 */
#include "CScreenGerAnAb.h"

#include "CMyButton.h"
#include "CMyStatic.h"
#include "CentralExchanges.h"
#include "DeviceMessages.h"
#include "DeviceSlots.h"
#include "DisplayText.h"
#include "ListRows.h"
#include "MessageSink.h"
#include "MessageTexts.h"
#include "ScreenHost.h"
#include "Status.h"
#include "StatusTelegram.h"
#include "TextButton.h"
#include "TextHelpers.h"

#include <QLineEdit>
#include <QTreeWidget>


namespace quillon {

namespace {

// Object numbers in the screen's description, used to fetch captions and texts.
constexpr int kListHeaderObject = 1;
constexpr int kExtendedObject = 2;
constexpr int kCodeLabelObject = 3;
constexpr int kKeyCaptions = 4;
constexpr int kTelegramCaptions = 5;
constexpr int kKeyFrameCaption = 8;
constexpr int kTelegramFrameCaption = 9;
constexpr int kStatusObject = 7; // text 0 what to do, text 1 a telegram went out
constexpr int kResultObject = 11;
constexpr int kEmptyResultObject = 35;
// Topics passed to AskLink for key presses and for teach telegrams.
constexpr uint32_t kTopicKey = 60;
constexpr uint32_t kTopicTeach = 61;
// Result types up to this value are shown with their number; higher ones get a generic text.
constexpr uint8_t kLastKnownResult = 11;

std::string CodeText(const ChosenDevice& device)
{
    // Three code bytes and the low byte of the channel are packed, highest first; for example,
    // code 12 34 56 with channel 3 gives 0x12345603.
    return FormatHex32((uint32_t{device.code[0]} << 24) | (uint32_t{device.code[1]} << 16) |
                       (uint32_t{device.code[2]} << 8) | static_cast<uint32_t>(device.channel & 0xFF));
}

} // namespace

CScreenGerAnAb::CScreenGerAnAb(ScreenHost* host) : PageScreen(host, 24), devices(*host) {}

std::vector<QWidget*> CScreenGerAnAb::ClaimScreenControls()
{
    deviceList = ClaimList(kListHeaderObject);
    extendedBox = ClaimCheckBox(kExtendedObject);
    codeLabel = ClaimLine();
    codeEdit = ClaimEdit();
    statusLine = ClaimLine();
    for (std::size_t k = 0; k < keyButtons.size(); ++k)
        keyButtons[k] = ClaimButton(kKeyCaptions);
    for (std::size_t k = 0; k < telegramButtons.size(); ++k)
        telegramButtons[k] = ClaimButton(kTelegramCaptions);
    // The controls are returned in this order: list, the three key buttons, the code edit, the
    // check box, then the three telegram buttons.
    std::vector<QWidget*> tabStops{deviceList};
    tabStops.insert(tabStops.end(), keyButtons.begin(), keyButtons.end());
    tabStops.insert(tabStops.end(), {codeEdit, extendedBox});
    tabStops.insert(tabStops.end(), telegramButtons.begin(), telegramButtons.end());
    return tabStops;
}

void CScreenGerAnAb::FillTexts()
{
    for (std::size_t k = 0; k < keyButtons.size(); ++k) {
        // One loop serves both arrays, which have the same size.
        ShowAsTextButton(keyButtons[k], Text(kKeyCaptions, static_cast<int>(k)));
        ShowAsTextButton(telegramButtons[k], Text(kTelegramCaptions, static_cast<int>(k)));
    }
    keyFrame = AddFrame(kKeyFrameCaption);
    telegramFrame = AddFrame(kTelegramFrameCaption);
    SetLine(codeLabel, Text(kCodeLabelObject, 0));
    SetLine(statusLine, Text(kStatusObject, 0));
    codeEdit->setFont(QFont(QStringLiteral("Helvetica"), codeEdit->font().pointSize()));
    // The order matters: the list is attached and given its default widths, the saved widths then
    // override those defaults, and only after filling can a selected device be taken.
    devices.Attach(nullptr, deviceList);
    devices.SetDefaultWidths();
    RestoreColumnWidths({deviceList});
    devices.FillList();
    TakeSelectedDevice();
}

void CScreenGerAnAb::Layout()
{
    constexpr int kLeft = 21;
    constexpr int kTop = 104;
    constexpr int kListWidth = 366;
    // With these values the right column starts at x 397 and is 363 wide.
    constexpr int kRight = kLeft + kListWidth + 10;
    constexpr int kWidth = 760 - kRight;
    deviceList->setGeometry(kLeft, kTop, kListWidth, 500 - kTop);
    statusLine->setGeometry(kRight, kTop + 3, kWidth, 36);

    Frame(keyFrame).SetRectangle(QRect(kRight, kTop + 46, kWidth, 17 + 28 + 11));
    const QRect keys = Frame(keyFrame).GetInnerRectangle();
    // Three buttons share the inner width with two 4-pixel gaps, hence the width minus 8, divided
    // by 3.
    const int keyWidth = (keys.width() - 8) / 3;
    for (std::size_t k = 0; k < keyButtons.size(); ++k)
        keyButtons[k]->setGeometry(keys.left() + static_cast<int>(k) * (keyWidth + 4), keys.top(), keyWidth, 26);

    // The telegram frame begins 10 pixels below the key frame and holds three 28-pixel rows: the
    // code, the check box and the buttons.
    Frame(telegramFrame).SetRectangle(QRect(kRight, Frame(keyFrame).Rectangle().bottom() + 10, kWidth, 17 + 3 * 28 + 11));
    const QRect telegrams = Frame(telegramFrame).GetInnerRectangle();
    codeLabel->setGeometry(telegrams.left(), telegrams.top() + 3, 140, 18);
    codeEdit->setGeometry(telegrams.left() + 144, telegrams.top(), telegrams.width() - 144, 22);
    extendedBox->setGeometry(telegrams.left(), telegrams.top() + 28, telegrams.width(), 20);
    const int width = (telegrams.width() - 8) / 3;
    for (std::size_t k = 0; k < telegramButtons.size(); ++k)
        telegramButtons[k]->setGeometry(telegrams.left() + static_cast<int>(k) * (width + 4), telegrams.top() + 56,
                                        width, 26);
}

void CScreenGerAnAb::UpdateControls()
{
    const bool free = !Busy();
    Enable(deviceList, RowCount(deviceList) > 0);
    for (CMyButton* button : keyButtons)
        Enable(button, free && Connected());
    for (CMyButton* button : telegramButtons)
        Enable(button, free && Connected());
    for (QWidget* control : std::initializer_list<QWidget*>{deviceList, extendedBox, codeLabel, codeEdit, statusLine})
        Show(control, true);
    for (CMyButton* button : keyButtons)
        Show(button, true);
    for (CMyButton* button : telegramButtons)
        Show(button, true);
    ShowArrows(free);
    EnableTabs(free);
}

void CScreenGerAnAb::OnButton(QWidget* focus)
{
    if (focus == dialog->BackButton()) {
        GoToScreen(BackScreen());
        return;
    }
    // Button k of each set uses kTeachActions[k], so the button arrays and the action table line
    // up by index.
    for (std::size_t k = 0; k < kTeachActions.size(); ++k) {
        if (focus == keyButtons[k])
            PressKey(kTeachActions[k]);
        else if (focus == telegramButtons[k])
            SendTeachTelegram(kTeachActions[k]);
    }
    // Controls are refreshed by a posted message after every button other than Back.
    PostUpdateControls();
}

void CScreenGerAnAb::OnButtonA(QWidget*)
{
    PostUpdateControls();
}

void CScreenGerAnAb::OnListItemChanged(const ControlNotice&, QTreeWidget* list)
{
    if (list != deviceList)
        return;
    // The row is remembered before the code is taken from it.
    devices.RememberRow();
    TakeSelectedDevice();
    PostUpdateControls();
}

void CScreenGerAnAb::TakeSelectedDevice()
{
    // With no device selected, the edit keeps whatever was typed.
    if (const std::optional<ChosenDevice> device = devices.Selected())
        codeEdit->setText(QString::fromLatin1(CodeText(*device)));
}

void CScreenGerAnAb::PressKey(uint8_t action)
{
    // While busy the press is dropped. The reply only reports a failure; the key's outcome arrives
    // later through OnFrame.
    if (Busy())
        return;
    AskLink(kTopicKey, KeyWork(action), [](const LinkAnswer& answer) {
        if (Failed(answer.status))
            ShowMessage("Error 67435", "Error...", MessageIcon::Error, MessageButtons::Ok, Topmost::Yes);
    });
}

void CScreenGerAnAb::SendTeachTelegram(uint8_t action)
{
    if (Busy())
        return;
    // The telegram's bytes come from the edit's text, converted to Windows-1252 and parsed,
    // whatever device the list shows.
    const TeachForm form = extendedBox->IsChecked() ? TeachForm::Extended : TeachForm::Direct;
    const TelegramRequest request = TeachTelegram(action, ParseTeachBytes(ToCp1252(codeEdit->text())), form);
    AskLink(kTopicTeach, TelegramWork(request), [this](const LinkAnswer& answer) {
        // The status line shows either the text for a silent device or text 1 of the status
        // object.
        SetLine(statusLine, Failed(answer.status) ? MessageText(kTextDeviceSilent) : Text(kStatusObject, 1));
    });
}

void CScreenGerAnAb::OnFrame(const LinkPacket* frame)
{
    // Frames other than key results are ignored on this screen.
    if (frame != nullptr && IsKeyResult(*frame))
        ReportKeyResult(*frame);
}

void CScreenGerAnAb::ReportKeyResult(const LinkPacket& frame)
{
    const KeyResult result = DecodeKeyResult(frame);
    const auto box = [](const std::string& text, MessageIcon icon) {
        const int caption = icon == MessageIcon::Information ? kTextInfoCaption : kTextErrorCaption;
        ShowMessage(text, MessageText(caption), icon, MessageButtons::Ok, Topmost::Yes);
    };
    // A result without a type gets the empty-result text as an error.
    if (!result.hasType) {
        box(Text(kEmptyResultObject, 0), MessageIcon::Error);
        return;
    }
    switch (result.type) {
    case kKeyResultDevice: {
        const RadioAddress& code = result.device;
        // A device result names the taught device's address and type, filled into %a and %b of
        // result text 3.
        const std::string typeName = services->DescribeDevice(DeviceCode(code, 1), NameSource::AnySource).typeName;
        box(FillPlaceholders(Text(kResultObject, 3), {{"%a", AddressText(code)}, {"%b", typeName}}),
            MessageIcon::Information);
        return;
    }
    case 3:
        box(Text(kResultObject, 4), MessageIcon::Information);
        return;
    case 4:
        box(Text(kResultObject, 5), MessageIcon::Error);
        return;
    case 5:
        box(Text(kResultObject, 6), MessageIcon::Error);
        return;
    default:
        // For example, type 7 shows result text 1 with %d set to 7, while type 12 shows result
        // text 2.
        if (result.type <= kLastKnownResult)
            box(FillPlaceholders(Text(kResultObject, 1), {{"%d", std::to_string(result.type)}}), MessageIcon::Error);
        else
            box(Text(kResultObject, 2), MessageIcon::Error);
    }
}

void CScreenGerAnAb::SaveViewState()
{
    // Only the device list's column widths are saved and restored.
    SaveColumnWidths({deviceList});
}

void CScreenGerAnAb::RestoreViewState()
{
    RestoreColumnWidths({deviceList});
}

} // namespace quillon
