/*
 * Runs ListenThreadRunner on a real thread against the discovery fixture. It checks how Start
 * behaves just after a run has ended for a restart and while a run is still listening.
 */
#include "DiscoveryFixture.h"
#include "LinkMessages.h"
#include "ListenThreadRunner.h"

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace quillon::test {
namespace {

using namespace std::chrono_literals;

const std::string kPort = "/dev/ttyUSB0";

// Polls every millisecond in real time and gives up after ten seconds, so a missing message fails
// the test instead of hanging it.
bool Eventually(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

class ListenThreadRunnerTest : public DiscoveryFixture {};

// The window answers MSG_LINK_RESTART with Start() at once, while the ended run may still be
// returning; that start must not be lost, or the link stays dead.
TEST_F(ListenThreadRunnerTest, AStartAnsweringTheRestartBeginsANewRun)
{
    driver->SetAdapters({{kPort}});
    const auto line = Line(kPort);
    std::promise<void> restarted;
    std::atomic<bool> once{false};
    // Hanging up the line on MSG_LINK_FOUND makes the run end with MSG_LINK_RESTART. The once flag
    // ensures the promise is set only once, since a second set_value would throw.
    target.OnPost([&](uint32_t message) {
        if (message == MSG_LINK_FOUND)
            line->HangUp();
        if (message == MSG_LINK_RESTART && !once.exchange(true))
            restarted.set_value();
    });

    ListenThreadRunner runner(Context());
    runner.Start();
    ASSERT_EQ(restarted.get_future().wait_for(10s), std::future_status::ready);
    runner.Start();
    // A second MSG_LINK_SEARCHING proves that the new run really started.
    EXPECT_TRUE(Eventually([&] { return target.Count(MSG_LINK_SEARCHING) == 2; }));
    runner.Stop();
    EXPECT_TRUE(Context().IsSet(LISTENER_STOPPED));
}

TEST_F(ListenThreadRunnerTest, ASecondStartWhileListeningHasNoEffect)
{
    driver->SetAdapters({{kPort}});
    Line(kPort);
    ListenThreadRunner runner(Context());
    runner.Start();
    ASSERT_TRUE(Eventually([&] { return target.Count(MSG_LINK_FOUND) == 1; }));
    runner.Start();
    runner.Stop();
    // There is only one search message, so the second Start during a listening run began no other
    // run.
    EXPECT_EQ(target.Count(MSG_LINK_SEARCHING), 1);
}

} // namespace
} // namespace quillon::test
