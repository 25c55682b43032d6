/*
 * Tests screen 24, where three key buttons send a CMD_KEY frame to the simulated central and three
 * telegram buttons send teach telegrams to the device chosen in the list. The tests click the
 * buttons by their claim index. They then read what the central received, what the device table in
 * the central's simulated memory holds, and which message boxes the dialog showed. Result frames
 * are also delivered directly, so each result code can be matched to its screen text and icon. A
 * frame without data and a silent central are covered too.
 */
#include "DeviceScreenFixture.h"

#include "CMyButton.h"
#include "DeviceSlots.h"
#include "DisplayText.h"
#include "ListRows.h"
#include "MessageTexts.h"
#include "SimDeviceTable.h"
#include "SimFaults.h"
#include "TextEncoding.h"

#include <QLineEdit>
#include <QTreeWidget>

#include <algorithm>

#include <gtest/gtest.h>

namespace quillon {
namespace {

using test::DeviceScreenFixture;

// Screen 24's buttons in the order it claims them.
constexpr int kFirstKey = 0;
// Telegram buttons come right after the key buttons 0 to 2, so action k's telegram button is 3 +
// k.
constexpr int kFirstTelegram = 3;
constexpr int kResultObject = 11;

class DeviceTeachScreenTest : public ::testing::Test, public DeviceScreenFixture {
protected:
    // Keeps only the CMD_KEY packets, in arrival order, from everything the central received since
    // its last ClearReceived.
    [[nodiscard]] std::vector<LinkPacket> KeyFramesReceived() const
    {
        std::vector<LinkPacket> keys;
        for (const SimReceivedFrame& frame : central->Received())
            if (frame.packet.command == CMD_KEY)
                keys.push_back(frame.packet);
        return keys;
    }
};

// The three keys send CMD_KEY with actions 1, 3 and 2; the central's later result is told in a box.
TEST_F(DeviceTeachScreenTest, KeysSendTheirActionAndTheResultIsTold)
{
    OpenOn(24);
    for (std::size_t k = 0; k < kTeachActions.size(); ++k) {
        // Frames and boxes are cleared for each key, so every round counts only its own frame and
        // box.
        central->ClearReceived();
        boxes.Clear();
        Click(Button(kFirstKey + static_cast<int>(k)));
        const std::vector<LinkPacket> keys = KeyFramesReceived();
        // Exactly one key frame per click, with a one-byte payload equal to the key's action; the
        // second key, for example, sends kTeachActions[1].
        ASSERT_EQ(keys.size(), 1u);
        EXPECT_EQ(keys[0].length, 1);
        EXPECT_EQ(keys[0].data[0], kTeachActions[k]);
        // The result box comes from the central some time after the key frame, so the wait gets a
        // limit of 30000.
        ASSERT_TRUE(WaitFor([this] { return !boxes.Messages().empty(); }, 30000));
        // Settle lets any further boxes arrive, so the count of one below also rules out a second
        // box.
        Settle();
        ASSERT_EQ(boxes.Messages().size(), 1u);
        EXPECT_EQ(boxes.Messages().front().topmost, Topmost::Yes);
    }
}

// The keys work on the central's own device table: the last device taught goes out (its word is
// freed in the simulator's memory) and comes in again, and each box names what happened.
TEST_F(DeviceTeachScreenTest, KeysTeachADeviceOutOfTheCentralsTableAndInAgain)
{
    OpenOn(24);
    // A view over the central's memory, read again by each Find and InUseCount, so the checks
    // below see the effect of every key press.
    const SimDeviceTable table(central->Memory());
    // The last simulated device is taught out and back in; it must already be in the table when
    // the test starts.
    const SimRadioDevice last = Radio().Devices().back();
    ASSERT_TRUE(table.Find(last.code, last.channel).has_value());
    const int taught = table.InUseCount();
    // Finds the key by the position of its action in kTeachActions, clicks it, and waits for its
    // result box.
    const auto press = [this](int action) {
        boxes.Clear();
        const auto key = std::find(kTeachActions.begin(), kTeachActions.end(), action);
        Click(Button(kFirstKey + static_cast<int>(key - kTeachActions.begin())));
        EXPECT_TRUE(WaitFor([this] { return !boxes.Messages().empty(); }, 30000));
        Settle();
    };

    // Teaching out frees exactly one entry: the device's code and channel no longer match, and the
    // in-use count drops by one.
    press(2); // teach out
    EXPECT_FALSE(table.Find(last.code, last.channel).has_value());
    EXPECT_EQ(table.InUseCount(), taught - 1);
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_EQ(BoxTexts().front(), ScreenText(kResultObject, 4));

    press(1); // teach in
    EXPECT_TRUE(table.Find(last.code, last.channel).has_value());
    EXPECT_EQ(table.InUseCount(), taught);
    ASSERT_EQ(BoxTexts().size(), 1u);
    // %a is replaced by the address text of the code, and %b by the device's type name converted
    // from Windows-1252 to UTF-8.
    std::string expected = ScreenText(kResultObject, 3);
    expected.replace(expected.find("%a"), 2, AddressText(last.code));
    expected.replace(expected.find("%b"), 2,
                     Windows1252ToUtf8(dialog->DescribeDevice(DeviceCode(last.code, last.channel), NameSource::AnySource).typeName));
    EXPECT_EQ(BoxTexts().front(), expected);
}

// A device taught in is named by its radio code and its type.
TEST_F(DeviceTeachScreenTest, ATaughtDeviceIsNamed)
{
    OpenOn(24);
    const SimRadioCode taught = Radio().Devices().back().code;
    // A hand-built result frame: byte 0 is kKeyResultDevice, byte 1 the teach-in action, and bytes
    // 2 to 4 the three-byte radio code, hence length 5.
    LinkPacket result;
    result.command = CMD_KEY;
    result.length = 5;
    result.data[0] = kKeyResultDevice;
    result.data[1] = kTeachActions[0];
    std::copy(taught.begin(), taught.end(), result.data.begin() + 2);
    Deliver(result);
    std::string expected = ScreenText(kResultObject, 3);
    expected.replace(expected.find("%a"), 2, AddressText(taught));
    // The device is described on channel 1; an empty type name is ruled out first so that the
    // comparison below cannot pass on a text without a name.
    const std::string typeName = Windows1252ToUtf8(dialog->DescribeDevice(DeviceCode(taught, 1), NameSource::AnySource).typeName);
    ASSERT_FALSE(typeName.empty());
    expected.replace(expected.find("%b"), 2, typeName);
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_EQ(BoxTexts().front(), expected);
    EXPECT_EQ(boxes.Messages().front().icon, MessageIcon::Information);
}

// One row of the result table: the frame data, plus the screen-text object, line and icon the box
// must show.
struct ResultCase {
    const char* label;
    std::vector<uint8_t> data; // the result frame's data; empty: a frame without data
    int object;
    int line;
    MessageIcon icon;
};

void PrintTo(const ResultCase& c, std::ostream* os)
{
    *os << c.label;
}

// Runs the teach fixture with a ResultCase per instance.
class KeyResultTest : public DeviceTeachScreenTest, public ::testing::WithParamInterface<ResultCase> {};

// Each kind of key result has its own box.
TEST_P(KeyResultTest, EachResultHasItsBox)
{
    OpenOn(24);
    LinkPacket result;
    result.command = CMD_KEY;
    // The frame length is the data size, so the NoData case delivers a frame of length 0.
    result.length = static_cast<uint8_t>(GetParam().data.size());
    std::copy(GetParam().data.begin(), GetParam().data.end(), result.data.begin());
    Deliver(result);
    ASSERT_EQ(BoxTexts().size(), 1u);
    std::string expected = ScreenText(GetParam().object, GetParam().line);
    // A %d in the expected line becomes the first data byte, for example 7 in the Seven case; with
    // no data the text is left as it is.
    if (const std::size_t at = expected.find("%d"); at != std::string::npos && !GetParam().data.empty())
        expected.replace(at, 2, std::to_string(GetParam().data[0]));
    EXPECT_EQ(BoxTexts()[0], expected);
    EXPECT_EQ(boxes.Messages()[0].icon, GetParam().icon);
}

INSTANTIATE_TEST_SUITE_P(Table, KeyResultTest,
                         ::testing::Values(ResultCase{"NoData", {}, 35, 0, MessageIcon::Error},
                                           ResultCase{"TaughtOut", {3, 1}, kResultObject, 4, MessageIcon::Information},
                                           ResultCase{"Four", {4, 1}, kResultObject, 5, MessageIcon::Error},
                                           ResultCase{"Five", {5, 1}, kResultObject, 6, MessageIcon::Error},
                                           ResultCase{"Seven", {7, 1}, kResultObject, 1, MessageIcon::Error},
                                           ResultCase{"Eleven", {11, 1}, kResultObject, 1, MessageIcon::Error},
                                           ResultCase{"Twelve", {12, 1}, kResultObject, 2, MessageIcon::Error}),
                         [](const ::testing::TestParamInfo<ResultCase>& info) { return std::string(info.param.label); });

// A key the central does not answer is said in a box.
TEST_F(DeviceTeachScreenTest, AKeyTheCentralDoesNotTakeIsReported)
{
    OpenOn(24);
    // With Silence set, the central never answers the key's request, so the box shows the fixed
    // error text and caption checked below.
    central->SetFault(FaultKind::Silence);
    Click(Button(kFirstKey));
    ASSERT_TRUE(WaitFor([this] { return !boxes.Messages().empty(); }, 30000));
    EXPECT_EQ(BoxTexts().front(), "Error 67435");
    EXPECT_EQ(Windows1252ToUtf8(boxes.Messages().front().caption), "Error...");
}

// Selects the direct or the extended teach form for one instance of the telegram test.
struct TeachCase {
    const char* label;
    bool extended;
};

void PrintTo(const TeachCase& c, std::ostream* os)
{
    *os << c.label;
}

class TeachTelegramTest : public DeviceTeachScreenTest, public ::testing::WithParamInterface<TeachCase> {};

// The telegram buttons teach the device chosen in the list, in the form the check box says.
TEST_P(TeachTelegramTest, TelegramsReachTheChosenDevice)
{
    OpenOn(24);
    const SimRadioCode code = Radio().Devices().back().code;
    ChooseDevice(code);
    QLineEdit* edit = Edit();
    // The edit shows the chosen device's teach bytes; their first three must equal its radio code,
    // which proves the edit follows the list choice.
    const TeachBytes bytes = ParseTeachBytes(ToCp1252(edit->text()));
    ASSERT_EQ((RadioCode{bytes[0], bytes[1], bytes[2]}), code) << edit->text().toStdString();
    // The extended form is selected by toggling check box 0 once, before any telegram is sent.
    if (GetParam().extended)
        Toggle(CheckBox(0));
    for (std::size_t k = 0; k < kTeachActions.size(); ++k) {
        // Counts the telegrams the device already received, so each click must add exactly one.
        const std::size_t before = ReceivedBy(code).size();
        Click(Button(kFirstTelegram + static_cast<int>(k)));
        Settle();
        const std::vector<SimTelegram> received = ReceivedBy(code);
        ASSERT_EQ(received.size(), before + 1);
        // The expected packet is built with the same TeachTelegram and TelegramPacket helpers. It
        // is compared byte for byte with the received telegram, over the received telegram's
        // length.
        const LinkPacket expected = TelegramPacket(
            TeachTelegram(kTeachActions[k], bytes, GetParam().extended ? TeachForm::Extended : TeachForm::Direct), code);
        EXPECT_TRUE(std::equal(received.back().begin(), received.back().end(), expected.data.begin())) << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, TeachTelegramTest,
                         ::testing::Values(TeachCase{"Direct", false}, TeachCase{"Extended", true}),
                         [](const ::testing::TestParamInfo<TeachCase>& info) { return std::string(info.param.label); });

} // namespace
} // namespace quillon
