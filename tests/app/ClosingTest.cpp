/*
 * Checks the quit question and what each answer does to the window and the listen thread.
 */
#include "AppFixture.h"
#include "LinkFlags.h"
#include "MessageTexts.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

class ClosingTest : public ::testing::Test, public test::AppFixture {};

TEST_F(ClosingTest, NoKeepsEverythingRunning)
{
    const auto dialog = MakeDialog();
    dialog->SelectLanguage(0);
    // Waiting until the thread listens makes sure the close meets a running thread.
    ASSERT_TRUE(WaitFor([&] { return dialog->DeviceLink().Context().IsSet(LISTENING); }));
    // The answer is queued before close, which asks the question itself.
    boxes.Answer(MessageAnswer::No);
    dialog->close();
    ProcessEvents();
    ASSERT_EQ(boxes.Messages().size(), 1u);
    const Message question = boxes.Messages().front();
    EXPECT_EQ(question.text, MessageText(kTextCloseQuestion));
    EXPECT_EQ(question.caption, MessageText(kTextQuestionCaption));
    EXPECT_EQ(question.icon, MessageIcon::Question);
    EXPECT_EQ(question.buttons, MessageButtons::YesNo);
    // With No, the window stays shown and the thread is neither cancelled nor stopped.
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->DeviceLink().Context().Cancelled());
    EXPECT_TRUE(dialog->DeviceLink().Context().IsSet(LISTENING));
}

TEST_F(ClosingTest, YesHidesAtOnceAndClosesWhenTheListenThreadHasStopped)
{
    const auto dialog = MakeDialog();
    ASSERT_TRUE(WaitFor([&] { return dialog->DeviceLink().Context().IsSet(LISTENING); }));
    bool closedSignal = false;
    QObject::connect(dialog.get(), &CQuillonDlg::Closed, [&] { closedSignal = true; });
    boxes.Answer(MessageAnswer::Yes);
    dialog->close();
    // With Yes, the window hides and the thread is cancelled before close returns.
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(dialog->DeviceLink().Context().Cancelled());
    // The close only counts as done after the thread reports its end, which the event loop in
    // WaitFor delivers.
    EXPECT_FALSE(dialog->HasClosed()); // not before the thread reports its end
    ASSERT_TRUE(WaitFor([&] { return dialog->HasClosed(); }));
    EXPECT_TRUE(closedSignal);
    EXPECT_TRUE(dialog->DeviceLink().Context().IsSet(LISTENER_STOPPED));
    EXPECT_FALSE(dialog->DeviceLink().Context().IsSet(LISTENING));
    EXPECT_EQ(boxes.Messages().size(), 1u);
}

} // namespace
} // namespace quillon
