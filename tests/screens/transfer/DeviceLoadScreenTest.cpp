#include "TransferFixture.h"

#include "CMyButton.h"
#include "CSpeicherManager.h"
#include "LinkFlags.h"
#include "LinkPacket.h"
#include "MessageTexts.h"
#include "SimFaults.h"
#include "StateBits.h"
#include "TextEncoding.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

// Screen 19's controls in the order it claims them.
enum : int { kReadButton = 0 };
enum : int { kStatusLine = 0, kResultLine = 1, kThirdLine = 2 };
constexpr int kResultObject = 2;
constexpr int kThirdObject = 6;

class DeviceLoadScreenTest : public ::testing::Test, public test::TransferFixture {
protected:
    [[nodiscard]] bool DevicesRead() const { return (dialog->StateFlags() & kStateDevicesRead) != 0; }

    void ExpectWayOn(bool enabled) const
    {
        for (QWidget* control : WaysOn())
            EXPECT_EQ(control->isEnabled(), enabled) << control->objectName().toStdString();
    }

    // Reads the central through the screen and waits for the end.
    void Read()
    {
        Click(Button(kReadButton));
        ASSERT_TRUE(WaitIdle());
    }
};

// The device screens need the central's current list: they open only after a read.
TEST_F(DeviceLoadScreenTest, ReadOpensTheWayOn)
{
    Open();
    ASSERT_TRUE(GoTo(19));
    EXPECT_FALSE(DevicesRead());
    EXPECT_TRUE(Button(kReadButton)->isEnabled());
    ExpectWayOn(false);
    EXPECT_EQ(LineText(kResultLine), ScreenText(kResultObject, 0));

    Click(Button(kReadButton));
    ASSERT_TRUE(dialog->DeviceLink().Context().IsSet(BUSY_READ));
    EXPECT_FALSE(Button(kReadButton)->isEnabled());
    EXPECT_EQ(LineText(kThirdLine), ScreenText(kThirdObject, 1));
    EXPECT_EQ(LineText(kResultLine), Entry(kTextPleaseWait));
    EXPECT_TRUE(dialog->TimerActive(0));
    ASSERT_TRUE(WaitIdle());

    const std::vector<Message> shown = boxes.Messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(Windows1252ToUtf8(shown[0].text), ScreenText(kResultObject, 2));
    EXPECT_EQ(Windows1252ToUtf8(shown[0].caption), Entry(kTextDoneCaption));
    EXPECT_EQ(LineText(kResultLine), ScreenText(kResultObject, 2));
    EXPECT_TRUE(DevicesRead());
    EXPECT_FALSE(dialog->TimerActive(0));
    EXPECT_TRUE(Button(kReadButton)->isEnabled());
    ExpectWayOn(true);
    EXPECT_TRUE(SpeicherManager().HasReadImage());

    // A second read closes the way on while it runs; late answers keep it running meanwhile.
    central->SetFault(FaultKind::Late, SimFaults::kAllFrames, 100);
    Click(Button(kReadButton));
    ASSERT_TRUE(dialog->DeviceLink().Context().IsSet(BUSY_READ));
    EXPECT_FALSE(Button(kReadButton)->isEnabled());
    ExpectWayOn(false);
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(DevicesRead());
    ExpectWayOn(true);
}

struct FailedReadCase {
    const char* label;
    bool readBefore; // a good read came first
};

void PrintTo(const FailedReadCase& c, std::ostream* os)
{
    *os << c.label;
}

class DeviceLoadFailTest : public DeviceLoadScreenTest, public ::testing::WithParamInterface<FailedReadCase> {};

// A failed read neither opens the device area nor closes it again after an earlier good read.
TEST_P(DeviceLoadFailTest, FailedReadLeavesTheAreaAsItWas)
{
    Open();
    ASSERT_TRUE(GoTo(19));
    if (GetParam().readBefore) {
        Read();
        ASSERT_TRUE(DevicesRead());
        boxes.Clear();
    }
    const std::size_t blocksBefore = central->CountReceived(CMD_READ_MEM);
    const std::size_t beginsBefore = central->CountReceived(CMD_BEGIN);
    // The screen's begin is answered; every begin of the job gets a wrong answer.
    central->Faults().SetAfter(FaultKind::WrongCommand, 1);
    Read();

    EXPECT_EQ(central->CountReceived(CMD_BEGIN), beginsBefore + 1 + 6); // the job did start, and tried six times
    EXPECT_EQ(central->CountReceived(CMD_READ_MEM), blocksBefore);
    const std::vector<Message> shown = boxes.Messages();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().icon, MessageIcon::Error);
    for (const std::string& text : BoxTexts())
        EXPECT_NE(text, ScreenText(kResultObject, 2));
    EXPECT_EQ(LineText(kResultLine), ScreenText(kThirdObject, 3));
    EXPECT_EQ(DevicesRead(), GetParam().readBefore);
    EXPECT_FALSE(dialog->TimerActive(0));
    EXPECT_TRUE(Button(kReadButton)->isEnabled());
    ExpectWayOn(GetParam().readBefore);
}

INSTANTIATE_TEST_SUITE_P(Table, DeviceLoadFailTest,
                         ::testing::Values(FailedReadCase{"FirstRead", false}, FailedReadCase{"AfterGoodRead", true}),
                         [](const ::testing::TestParamInfo<FailedReadCase>& info) {
                             return std::string(info.param.label);
                         });

// After a good read the third line no longer says the list is being read.
TEST_F(DeviceLoadScreenTest, AGoodReadEndsTheReadingLine)
{
    Open();
    ASSERT_TRUE(GoTo(19));
    EXPECT_EQ(LineText(kThirdLine), ScreenText(kThirdObject, 0));
    Read();
    ASSERT_TRUE(DevicesRead());
    EXPECT_EQ(LineText(kThirdLine), ScreenText(kThirdObject, 2));
}

} // namespace
} // namespace quillon
