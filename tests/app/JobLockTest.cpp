/*
 * Checks how the window's LockJobOrReportBusy handles the link's job lock. When the lock is free,
 * it is taken and no message box appears. When another thread holds it, the call gives up within
 * seconds without the lock and shows one box with the busy text under the info caption. Both tests
 * click language button 1 before trying.
 */
#include "AppFixture.h"
#include "CMyButton.h"
#include "LinkLocks.h"
#include "MessageTexts.h"

#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

namespace quillon {
namespace {

class JobLockTest : public ::testing::Test, public test::AppFixture {};

TEST_F(JobLockTest, AFreeJobLockIsTakenWithoutABox)
{
    const auto dialog = MakeDialog();
    QTest::mouseClick(dialog->LanguageButton(1), Qt::LeftButton);
    std::unique_lock<std::timed_mutex> lock = dialog->LockJobOrReportBusy();
    EXPECT_TRUE(lock.owns_lock());
    EXPECT_TRUE(boxes.Messages().empty());
}

// A job holds the lock for its whole run: the window gives up after a moment and says the link
// is busy instead of freezing until the job ends.
TEST_F(JobLockTest, AJobHoldingTheLockMakesTheScreenReportTheLinkBusy)
{
    const auto dialog = MakeDialog();
    QTest::mouseClick(dialog->LanguageButton(1), Qt::LeftButton);
    std::promise<void> held;
    std::promise<void> release;
    std::thread job([&] {
        // The thread takes the job mutex and keeps it until release is set. The held promise tells
        // the main thread the lock is really taken, so the timed attempt cannot find it free by
        // racing ahead.
        std::lock_guard lock(dialog->DeviceLink().Context().locks.job);
        held.set_value();
        release.get_future().wait();
    });
    held.get_future().wait();

    const auto start = std::chrono::steady_clock::now();
    std::unique_lock<std::timed_mutex> lock = dialog->LockJobOrReportBusy();
    const auto waited = std::chrono::steady_clock::now() - start;
    // Release and join only after the attempt has returned, so the lock was held for the whole
    // measured wait. The returned lock owns nothing, so nothing is unlocked when it goes.
    release.set_value();
    job.join();

    EXPECT_FALSE(lock.owns_lock());
    EXPECT_LT(waited, std::chrono::seconds(5)) << "the window must not wait for the job";
    const std::vector<Message> shown = boxes.Messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, MessageText(kTextLinkBusy));
    EXPECT_EQ(shown[0].caption, MessageText(kTextInfoCaption));
    EXPECT_FALSE(shown[0].text.empty());
}

} // namespace
} // namespace quillon
