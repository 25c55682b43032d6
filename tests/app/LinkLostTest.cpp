#include "TransferFixture.h"

#include "CMyButton.h"
#include "CMyProgressCtrl.h"
#include "CSpeicherManager.h"
#include "MessageTexts.h"
#include "StateBits.h"
#include "TextEncoding.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace quillon {
namespace {

// Screen 1's controls in the order it claims them.
enum : int { kTemplateButton = 0, kFileButton = 1, kReadButton = 2 };
enum : int { kStatusLine = 0, kResultLine = 1 };
// The screen's begin and the job's begin are answered; the first memory block is lost.
constexpr int kFramesUntilFirstBlock = 3;

class LinkLostTest : public ::testing::Test, public test::TransferFixture {
protected:
    [[nodiscard]] bool Connected() const { return (dialog->StateFlags() & kStateLinkReady) != 0; }
};

TEST_F(LinkLostTest, ReadEndsWithTheJobBoxAndTheCentralIsFoundAgain)
{
    Open("-BOSS -NOMSG4FLAG");
    ASSERT_TRUE(GoTo(1));
    central->HangUpAfterFrames(kFramesUntilFirstBlock);
    Click(Button(kReadButton));
    ASSERT_TRUE(WaitIdle());
    ASSERT_TRUE(WaitFor([this] { return !Connected(); }));
    ProcessEvents();

    const std::vector<Message> shown = boxes.Messages();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().icon, MessageIcon::Error);
    const std::vector<std::string> texts = BoxTexts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), Entry(kTextCentralRead)), 0);
    EXPECT_FALSE(SpeicherManager().HasReadImage());

    // Nothing runs any more and only what needs a central is locked.
    EXPECT_FALSE(dialog->TimerActive(0));
    EXPECT_EQ(dialog->RunningWorkers(), 0);
    EXPECT_FALSE(Button(kReadButton)->isEnabled());
    EXPECT_TRUE(Button(kFileButton)->isEnabled());
    EXPECT_TRUE(Button(kTemplateButton)->isEnabled());
    for (QWidget* way : WaysOn())
        EXPECT_TRUE(way->isEnabled()) << way->objectName().toStdString();
    EXPECT_EQ(LineText(kStatusLine), Entry(kTextLinkLost));

    central->ComeBack();
    ASSERT_TRUE(WaitConnected());
    ProcessEvents();
    EXPECT_TRUE(Button(kReadButton)->isEnabled());
    EXPECT_NE(LineText(kStatusLine).find("sim:central"), std::string::npos) << LineText(kStatusLine);
    EXPECT_EQ(Bar()->value(), 0);

    // The new port really carries a read.
    boxes.Clear();
    Click(Button(kReadButton));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{Entry(kTextCentralRead)});
    EXPECT_TRUE(SpeicherManager().HasReadImage());
}

// A central lost during a read: the job's box and the status line say that the connection was
// lost, in the window's language, and the box keeps the job's code.
class LinkLostWordsTest : public LinkLostTest, public ::testing::WithParamInterface<int> {};

TEST_P(LinkLostWordsTest, TheBoxAndTheStatusLineSayTheConnectionWasLost)
{
    Open("-NOMSG4FLAG");
    dialog->SelectLanguage(GetParam());
    ASSERT_TRUE(GoTo(1));
    central->HangUpAfterFrames(kFramesUntilFirstBlock);
    Click(Button(kReadButton));
    ASSERT_TRUE(WaitIdle());
    ASSERT_TRUE(WaitFor([this] { return !Connected(); }));
    ProcessEvents();

    const std::string lost = Entry(kTextLinkLost);
    ASSERT_FALSE(lost.empty());
    std::vector<Message> jobBoxes;
    for (const Message& message : boxes.Messages())
        if (message.icon == MessageIcon::Error)
            jobBoxes.push_back(message);
    ASSERT_FALSE(jobBoxes.empty());
    for (const Message& box : jobBoxes) {
        const std::string text = Windows1252ToUtf8(box.text);
        EXPECT_EQ(text.rfind(lost, 0), 0u) << text;
        EXPECT_NE(text.find("Code: "), std::string::npos) << text;
        EXPECT_EQ(box.caption, MessageText(kTextErrorCaption));
    }
    EXPECT_EQ(LineText(kStatusLine), lost);

    central->ComeBack();
    ASSERT_TRUE(WaitConnected());
    ProcessEvents();
    EXPECT_NE(LineText(kStatusLine), lost);
}

INSTANTIATE_TEST_SUITE_P(Languages, LinkLostWordsTest, ::testing::Values(0, 1),
                         [](const auto& info) { return std::string(info.param == 0 ? "German" : "English"); });

// Screen 19's controls in the order it claims them.
enum : int { kDeviceReadButton = 0 };
constexpr int kDeviceResultObject = 2;

// The device list read before belongs to the central that was lost: the area closes until the
// central found again has been read.
TEST_F(LinkLostTest, DeviceAreaClosesWithTheLinkAndOpensOnlyAfterANewRead)
{
    // Without the switch a new link search sends every screen after 9 to the sensor load screen.
    Open("-EW -NOMSG4FLAG");
    ASSERT_TRUE(GoTo(19));
    Click(Button(kDeviceReadButton));
    ASSERT_TRUE(WaitIdle());
    ASSERT_TRUE((dialog->StateFlags() & kStateDevicesRead) != 0);
    for (QWidget* way : WaysOn())
        ASSERT_TRUE(way->isEnabled()) << way->objectName().toStdString();

    boxes.Clear();
    central->HangUpAfterFrames(kFramesUntilFirstBlock);
    Click(Button(kDeviceReadButton));
    ASSERT_TRUE(WaitIdle());
    ASSERT_TRUE(WaitFor([this] { return !Connected(); }));
    ProcessEvents();

    ASSERT_FALSE(boxes.Messages().empty());
    EXPECT_EQ(boxes.Messages().back().icon, MessageIcon::Error);
    EXPECT_EQ(dialog->StateFlags() & kStateDevicesRead, 0u);
    EXPECT_FALSE(dialog->TimerActive(0));
    EXPECT_FALSE(Button(kDeviceReadButton)->isEnabled());
    EXPECT_FALSE(dialog->NextButton()->isEnabled());
    for (int k = 0; k < kTabCount; ++k)
        EXPECT_FALSE(dialog->TabButton(k)->isEnabled()) << k;
    ASSERT_EQ(dialog->ActiveScreen()->ScreenNumber(), 19);
    EXPECT_EQ(LineText(kResultLine), ScreenText(kDeviceResultObject, 0));

    central->ComeBack();
    ASSERT_TRUE(WaitConnected());
    ProcessEvents();
    EXPECT_TRUE(Button(kDeviceReadButton)->isEnabled());
    EXPECT_FALSE(dialog->NextButton()->isEnabled());

    Click(Button(kDeviceReadButton));
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE((dialog->StateFlags() & kStateDevicesRead) != 0);
    for (QWidget* way : WaysOn())
        EXPECT_TRUE(way->isEnabled()) << way->objectName().toStdString();
}

} // namespace
} // namespace quillon
