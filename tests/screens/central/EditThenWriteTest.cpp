/*
 * Reads the central through page 1, toggles the key lock on settings page 2, and checks that the
 * image changes only when the tab to the save page is clicked, in exactly one byte by 0x80. A
 * write from the save page, answered Yes, must then put that byte into the simulated central's
 * memory.
 */
#include "CentralPageFixture.h"

#include "CMyButton.h"
#include "CSpeicher.h"
#include "CSpeicherManager.h"
#include "MessageTexts.h"
#include "SimMemory.h"

#include <gtest/gtest.h>

#include <vector>

// An edit on a page is stored when the page is left, so a write started right after it carries
// the edit into the central.
namespace quillon {
namespace {

constexpr int kReadButton = 2;
constexpr int kWriteButton = 1;
constexpr int kKeyLockBox = 5; // check box F of the settings page
constexpr int kSavePageTab = 5;

// Copies the whole current image so before and after can be compared byte by byte.
std::vector<uint8_t> CurrentBytes()
{
    std::vector<uint8_t> bytes(CSpeicher::kSize);
    EXPECT_EQ(SpeicherManager().currentImage()->Read(bytes.data(), 0, CSpeicher::kSize), 0);
    return bytes;
}

class EditThenWriteTest : public ::testing::Test, public test::CentralPageFixture {};

TEST_F(EditThenWriteTest, AnEditLeftByTheTabToTheSavePageIsWrittenIntoTheCentral)
{
    Open();
    ASSERT_TRUE(GoTo(1));
    Click(Button(kReadButton));
    ASSERT_TRUE(WaitIdle());
    boxes.Clear();
    ASSERT_TRUE(GoTo(2));
    const std::vector<uint8_t> before = CurrentBytes();
    Toggle(CheckBox(kKeyLockBox));
    EXPECT_EQ(CurrentBytes(), before) << "the page keeps the edit until it is left";

    Click(dialog->TabButton(kSavePageTab));
    ASSERT_EQ(dialog->ActiveScreen()->ScreenNumber(), 8);
    const std::vector<uint8_t> after = CurrentBytes();
    std::vector<uint32_t> changed;
    for (uint32_t address = 0; address < after.size(); ++address)
        if (after[address] != before[address])
            changed.push_back(address);
    ASSERT_EQ(changed.size(), 1u) << "the key lock is one bit of the option flags";
    EXPECT_EQ(after[changed.front()] ^ before[changed.front()], 0x80);

    boxes.Answer(MessageAnswer::Yes);
    Click(Button(kWriteButton));
    // Waits up to 90000 ms for every worker and timer 0 to stop, then for idle, before reading the
    // boxes.
    ASSERT_TRUE(WaitFor([this] { return dialog->RunningWorkers() == 0 && !dialog->TimerActive(0); }, 90000));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(BoxTexts().back(), Entry(kTextCentralWritten));
    EXPECT_EQ(central->Memory().Read(changed.front(), 1), std::vector<uint8_t>{after[changed.front()]});
}

} // namespace
} // namespace quillon
