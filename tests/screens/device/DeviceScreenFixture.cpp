/*
 * Prepares the device pages against a simulated central. OpenOn opens the window, optionally sets
 * a language, clicks the first button on screen 19 and waits for idle, clears the messages, then
 * moves to the target screen. Settle waits until the dialog has no pending link requests and the
 * central has nothing due. It runs after opening, after choosing a device and after delivering a
 * frame, so checks happen once the traffic has ended. Other helpers find list rows by address,
 * filter the telegrams each simulated device got, and build or take apart status frames.
 */
#include "DeviceScreenFixture.h"

#include "CMyButton.h"
#include "DisplayText.h"
#include "ListRows.h"
#include "DeviceSlots.h"
#include "TextEncoding.h"

#include <QTreeWidget>

#include <gtest/gtest.h>


namespace quillon::test {

void DeviceScreenFixture::OpenOn(int screen, int language)
{
    Open();
    if (language != 0) {
        dialog->SelectLanguage(language);
        ProcessEvents();
    }
    // Screen 19's first button must finish and the link must be idle before the target page is
    // opened.
    ASSERT_TRUE(GoTo(19));
    Click(Button(0));
    ASSERT_TRUE(WaitIdle());
    // Messages from that step are dropped, so a test sees only its own.
    boxes.Clear();
    ASSERT_TRUE(GoTo(screen));
    Settle();
}

void DeviceScreenFixture::Settle()
{
    // The devices' own frames come a little after the central's acknowledgement.
    ASSERT_TRUE(WaitHandled([this] { return dialog->PendingLinkRequests() == 0 && !central->NextDue().has_value(); }));
}

int DeviceScreenFixture::RowOf(const SimRadioCode& code) const
{
    // A linear search of the address column. It returns -1 when no row shows the code's address
    // text.
    for (int row = 0; row < RowCount(List()); ++row)
        if (CellText(List(), row, DeviceChoice::kAddressColumn) == AddressText(code))
            return row;
    return -1;
}

void DeviceScreenFixture::ChooseDevice(const SimRadioCode& code)
{
    const int row = RowOf(code);
    ASSERT_GE(row, 0) << AddressText(code);
    ClickRow(List(), row);
    // Waits so that link requests started by choosing the row are answered before the test looks.
    Settle();
}

std::vector<SimTelegram> DeviceScreenFixture::ReceivedBy(const SimRadioCode& code) const
{
    const SimRadioDevice* device = central->Devices().Find(code);
    // A code the simulation does not know gives an empty list.
    return device != nullptr ? device->received : std::vector<SimTelegram>{};
}

std::vector<SimTelegram> DeviceScreenFixture::CommandsReceivedBy(const SimRadioCode& code) const
{
    std::vector<SimTelegram> commands;
    for (const SimTelegram& t : ReceivedBy(code))
        if (!(t[telegram::kGroup] == telegram::kDeviceStatusGroup && t[telegram::kCommand] == telegram::kStatusRequest))
            commands.push_back(t);
    return commands;
}

LinkPacket DeviceScreenFixture::StatusFrame(const SimRadioCode& code, const StatusPayload& payload)
{
    LinkPacket frame;
    frame.command = CMD_TELEGRAM;
    frame.length = telegram::kLength;
    // The code is copied to kCode and the payload to kParameter. The other bytes keep the frame's
    // initial values.
    std::copy(code.begin(), code.end(), frame.data.begin() + telegram::kCode);
    std::copy(payload.begin(), payload.end(), frame.data.begin() + telegram::kParameter);
    return frame;
}

StatusPayload DeviceScreenFixture::PayloadOf(const SimTelegram& telegram)
{
    StatusPayload payload{};
    // Reads payload.size() bytes from kParameter, the same place StatusFrame writes them.
    std::copy_n(telegram.begin() + telegram::kParameter, payload.size(), payload.begin());
    return payload;
}

void DeviceScreenFixture::Deliver(const LinkPacket& frame)
{
    // Sent unprompted at the simulated clock's current time, then settled so the dialog has
    // handled it.
    central->SendUnsolicited(frame, clock.Now());
    Settle();
}

std::string DeviceScreenFixture::CatalogueText(const ChosenDevice& device, int function,
                                               const StatusPayload& payload) const
{
    // The dialog formats the value as Windows-1252, and it is converted so tests can compare
    // UTF-8.
    return Windows1252ToUtf8(dialog->FormatFunctionValue(device.TypeCode(), device.channel, function, payload));
}

} // namespace quillon::test
