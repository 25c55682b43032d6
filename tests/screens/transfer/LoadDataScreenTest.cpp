/*
 * Checks screen 1's read button against the fixture's simulated central. The click must start
 * timer 0 and show the please-wait line. Once WaitIdle returns, one box and the result line report
 * the read, and 64 bytes of the current image from 0x40 must equal the central's memory.
 */
#include "TransferFixture.h"

#include "CMyButton.h"
#include "CMyProgressCtrl.h"
#include "CSpeicherManager.h"
#include "LinkFlags.h"
#include "MessageTexts.h"
#include "SimMemory.h"
#include "StateBits.h"

#include <gtest/gtest.h>

#include <fstream>

namespace quillon {
namespace {

// Screen 1's controls in the order it claims them.
enum : int { kTemplateButton = 0, kFileButton = 1, kReadButton = 2 };
enum : int { kStatusLine = 0, kResultLine = 1 };

class LoadDataScreenTest : public ::testing::Test, public test::TransferFixture {};

TEST_F(LoadDataScreenTest, ReadingTheCentralFillsTheImageAndReportsOnce)
{
    Open();
    ASSERT_TRUE(GoTo(1));
    EXPECT_TRUE(Button(kReadButton)->isEnabled());
    EXPECT_NE(LineText(kStatusLine).find("sim:central"), std::string::npos) << LineText(kStatusLine);

    Click(Button(kReadButton));
    EXPECT_TRUE(dialog->TimerActive(0));
    EXPECT_EQ(LineText(kResultLine), Entry(kTextPleaseWait));
    ASSERT_TRUE(WaitIdle());

    // The exact vector compare needs exactly one box, so a read that reported twice or added an
    // error box fails here.
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{Entry(kTextCentralRead)});
    EXPECT_EQ(LineText(kResultLine), Entry(kTextCentralRead));
    EXPECT_FALSE(dialog->TimerActive(0));
    EXPECT_TRUE(Button(kReadButton)->isEnabled());
    CSpeicherManager& manager = SpeicherManager();
    ASSERT_TRUE(manager.HasReadImage());
    std::vector<uint8_t> read(64);
    ASSERT_EQ(manager.ReadCurrent(0x40, 64, read.data()), 0);
    EXPECT_EQ(read, central->Memory().Read(0x40, 64));
}

} // namespace
} // namespace quillon
