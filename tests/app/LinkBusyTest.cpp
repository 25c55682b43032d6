#include "TransferFixture.h"

#include "CMyButton.h"
#include "LinkPacket.h"
#include "MessageTexts.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

namespace quillon {
namespace {

// Screen 1's read button, in the order the screen claims its buttons.
constexpr int kReadButton = 2;

class LinkBusyTest : public ::testing::Test, public test::TransferFixture {};

// A job holds the job lock for its whole run: the click returns at once, the window waits for
// nothing, and the request gives up after a moment with the busy box instead of sending.
TEST_F(LinkBusyTest, AJobHoldingTheLinkMakesAClickReportBusyWithoutBlockingTheWindow)
{
    Open();
    ASSERT_TRUE(GoTo(1));
    central->ClearReceived();
    std::promise<void> held;
    std::promise<void> release;
    std::thread job([&] {
        std::lock_guard lock(dialog->DeviceLink().Context().locks.job);
        held.set_value();
        release.get_future().wait();
    });
    held.get_future().wait();

    const auto start = std::chrono::steady_clock::now();
    Button(kReadButton)->click();
    ProcessEvents();
    const auto clickTook = std::chrono::steady_clock::now() - start;
    const int pendingAfterClick = dialog->PendingLinkRequests();
    const bool readEnabledWhileWaiting = Button(kReadButton)->isEnabled();
    const bool answered = WaitFor([this] { return dialog->PendingLinkRequests() == 0; });
    ProcessEvents();
    release.set_value();
    job.join();

    EXPECT_EQ(pendingAfterClick, 1);
    EXPECT_LT(clickTook, std::chrono::milliseconds(500)) << "the window must not wait for the job lock";
    EXPECT_FALSE(readEnabledWhileWaiting) << "nothing may start twice while the page waits for the link";
    ASSERT_TRUE(answered);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{Entry(kTextLinkBusy)});
    EXPECT_EQ(central->CountReceived(CMD_BEGIN), 0u);
}

// Between jobs the listen thread takes the lock only while a frame comes in: a click on a quiet,
// connected link is never refused as busy, also while the central sends telegrams on its own.
TEST_F(LinkBusyTest, TheListenerNeverMakesAClickBusy)
{
    central->SetUnsolicitedPeriod(Milliseconds(120));
    Open();
    ASSERT_TRUE(GoTo(1));
    for (int i = 0; i < 3; ++i) {
        boxes.Clear();
        Click(Button(kReadButton));
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{Entry(kTextCentralRead)}) << "read " << i;
    }
}

} // namespace
} // namespace quillon
