/*
 * Tests ListenThread, the loop that searches the driver's adapters, posts MSG_LINK_* messages to
 * the owner and listens on the port it found. It also tests ListenThreadRunner, which runs that
 * loop on a thread of its own. Each test scripts the driver's passes, the line and the post hooks,
 * then checks the posted messages, their virtual times and the flags left in the context. The
 * cases cover a quiet search, a port error that asks for a restart, cancelling while searching or
 * behind a busy job, refusal when already listening or stopped, the frame queue's limit, and the
 * runner's start, stop and restart.
 */
#include "DiscoveryFixture.h"
#include "LinkMessages.h"
#include "ListenThread.h"
#include "ListenThreadRunner.h"

#include <atomic>

namespace quillon::test {
namespace {

using namespace std::chrono_literals;
using Adapter = ScriptedDriver::Adapter;

const std::string kPort = "/dev/ttyUSB0";

// The listen thread runs in the test's own thread on the virtual clock; hooks on the driver, the
// line and the posted messages steer it and set CANCEL.
class ListenThreadTest : public DiscoveryFixture {
protected:
    // No adapter for the first `silentPasses` passes, then the central on kPort.
    std::shared_ptr<ScriptedLine> CentralAfter(int silentPasses)
    {
        auto line = Line(kPort);
        // OnBuild receives the pass number, so passes numbered below silentPasses see an empty
        // adapter list.
        driver->OnBuild([this, silentPasses](int pass) {
            driver->SetAdapters(pass < silentPasses ? std::vector<Adapter>{} : std::vector<Adapter>{{kPort}});
        });
        return line;
    }

    void CancelOn(uint32_t message)
    {
        // CANCEL is set as soon as the chosen message is posted.
        target.OnPost([this, message](uint32_t posted) {
            if (posted == message)
                Context().SetFlags(CANCEL);
        });
    }

    [[nodiscard]] Milliseconds TimeOf(uint32_t message) const
    {
        for (const RecordingTarget::Posted& posted : target.Posts())
            if (posted.message == message)
                return posted.time;
        // -1 ms marks a message that was never posted, so time checks against it fail rather than
        // match.
        return Milliseconds(-1);
    }
};

TEST_F(ListenThreadTest, SearchesQuietlyUntilTheCentralAnswers)
{
    CentralAfter(3);
    CancelOn(MSG_LINK_FOUND);
    EXPECT_EQ(ListenThread(Context()), kOk);
    EXPECT_EQ(target.Messages(), (std::vector<uint32_t>{MSG_LINK_SEARCHING, MSG_LINK_FOUND, MSG_LINK_STOPPED}));
    EXPECT_TRUE(target.ParametersWereZero());
    // A search that goes unanswered for a while must still post only zero parameters and write
    // nothing to the sink.
    EXPECT_TRUE(sink.Messages().empty());
    EXPECT_GE(TimeOf(MSG_LINK_FOUND), 1500ms); // three failed passes, 500 ms apart
    EXPECT_LT(TimeOf(MSG_LINK_FOUND), 1600ms);
    // A normal stop sets LISTENER_STOPPED and clears LISTENING. The refusal test below shows that
    // LISTENER_STOPPED then blocks any later run.
    EXPECT_TRUE(Context().IsSet(LISTENER_STOPPED));
    EXPECT_FALSE(Context().IsSet(LISTENING));
}

TEST_F(ListenThreadTest, PortErrorEndsTheThreadForARestartWithThePortClosed)
{
    const auto line = CentralAfter(0);
    target.OnPost([&](uint32_t posted) {
        if (posted == MSG_LINK_FOUND)
            line->HangUp();
    });
    EXPECT_EQ(ListenThread(Context()), kOk);
    // A port error ends with MSG_LINK_RESTART instead of MSG_LINK_STOPPED. It closes the line once
    // and clears all four flags, LISTENER_STOPPED included, so a new run is not refused.
    EXPECT_EQ(target.Messages(), (std::vector<uint32_t>{MSG_LINK_SEARCHING, MSG_LINK_FOUND, MSG_LINK_RESTART}));
    EXPECT_FALSE(Context().HasPort());
    EXPECT_EQ(line->Closes(), 1);
    EXPECT_FALSE(Context().IsSet(PORT_OPEN | PORT_ERROR | LISTENING | LISTENER_STOPPED));
}

TEST_F(ListenThreadTest, CancelWhileSearchingStopsWithoutFound)
{
    driver->OnBuild([this](int pass) {
        // CANCEL arrives on the third pass with no adapter ever offered, so the run ends without
        // MSG_LINK_FOUND.
        if (pass == 2)
            Context().SetFlags(CANCEL);
    });
    EXPECT_EQ(ListenThread(Context()), kOk);
    EXPECT_EQ(target.Messages(), (std::vector<uint32_t>{MSG_LINK_SEARCHING, MSG_LINK_STOPPED}));
    EXPECT_TRUE(Context().IsSet(LISTENER_STOPPED));
}

struct StopCase {
    const char* name;
    uint32_t busy;
    Milliseconds delay; // from CANCEL to MSG_LINK_STOPPED
};

class ListenThreadStopTest : public ListenThreadTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(ListenThreadStopTest, BusyJobDelaysTheStopByFiveSeconds)
{
    // The busy bit is set before the run and never cleared, so it is still set when CANCEL
    // arrives.
    Context().SetFlags(GetParam().busy);
    Milliseconds cancelled{-1};
    driver->OnBuild([&](int pass) {
        if (pass == 1) {
            cancelled = clock.Now();
            Context().SetFlags(CANCEL);
        }
    });
    EXPECT_EQ(ListenThread(Context()), kOk);
    // The delay is measured from the virtual time CANCEL was set. It is 500 ms with no job, and
    // 500 + 5000 = 5500 ms when any busy bit is set, BUSY_RELOAD alone included.
    EXPECT_EQ(TimeOf(MSG_LINK_STOPPED) - cancelled, GetParam().delay);
}

// Without a job the thread stops after the search pause it is in.
INSTANTIATE_TEST_SUITE_P(Jobs, ListenThreadStopTest,
                         ::testing::Values(StopCase{"NoJob", 0, 500ms}, StopCase{"WriteJob", BUSY_WRITE, 5500ms},
                                           StopCase{"SensorReadJob", BUSY_SENSOR_READ, 5500ms},
                                           StopCase{"OnlyReload", BUSY_RELOAD, 5500ms}),
                         [](const ::testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

class ListenThreadRefusalTest : public ListenThreadTest, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(ListenThreadRefusalTest, StartingAgainHasNoEffect)
{
    // Either flag alone makes the call fail before it posts anything, calls the driver or changes
    // a flag.
    Context().SetFlags(GetParam());
    EXPECT_EQ(ListenThread(Context()), kFailed);
    EXPECT_TRUE(target.Messages().empty());
    EXPECT_TRUE(driver->Calls().empty());
    EXPECT_EQ(Context().Flags(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Flags, ListenThreadRefusalTest, ::testing::Values(LISTENING, LISTENER_STOPPED));

TEST_F(ListenThreadTest, QueuesHundredFramesAndDropsTheRest)
{
    const auto line = CentralAfter(0);
    std::atomic<bool> armed{false};
    target.OnPost([&](uint32_t posted) {
        if (posted != MSG_LINK_FOUND)
            return;
        Bytes burst;
        // 101 frames arrive in one burst, one more than the queue keeps.
        for (int i = 0; i < 101; ++i) {
            const Bytes frame = Frame(CMD_KEY, {static_cast<uint8_t>(i)});
            burst.insert(burst.end(), frame.begin(), frame.end());
        }
        line->Arrive(0ms, burst);
        // The armed flag is set only after the burst is on the line, so the empty reads before it
        // do not cancel early.
        armed = true;
    });
    // Once every frame has been taken, the next reception attempt ends the run.
    line->OnRead([&] {
        if (armed && line->Pending() == 0)
            Context().SetFlags(CANCEL);
    });
    EXPECT_EQ(ListenThread(Context()), kOk);
    EXPECT_EQ(target.Count(MSG_FRAMES_QUEUED), 100);
    LinkPacket packet;
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(link->PopFrame(packet), kOk);
        // Frames come out in arrival order. The check shows that the 101st was dropped rather than
        // pushing out an older frame.
        EXPECT_EQ(packet.data[0], i);
    }
    EXPECT_EQ(link->PopFrame(packet), kFailed);
}

TEST_F(ListenThreadTest, RunningJobKeepsTheListenerOffThePortAndCancelReachesItBehindTheJob)
{
    const auto line = CentralAfter(0);
    std::atomic<int> stage{0}; // 1: link found, 2: the job holds the job lock
    std::atomic<bool> listenerDone{false};
    std::atomic<int> readsDuringJob{0};
    target.OnPost([&](uint32_t posted) {
        if (posted != MSG_LINK_FOUND)
            return;
        stage = 1;
        // The listener is held inside its own post hook until the job owns the lock, so its next
        // poll is sure to meet a held lock.
        while (stage != 2)
            std::this_thread::yield();
    });
    line->OnRead([&] {
        if (stage == 2)
            ++readsDuringJob;
    });
    std::thread job([&] {
        while (stage != 1)
            std::this_thread::yield();
        std::lock_guard jobLock(locks.job);
        stage = 2;
        // Only the listener moves the clock: three of its polls have met the job's lock.
        const Milliseconds held = clock.Now();
        while (clock.Now() < held + 3 * 10ms)
            std::this_thread::yield();
        Context().SetFlags(CANCEL);
        while (!listenerDone) // the job goes on; the listener must end all the same
            std::this_thread::yield();
    });
    EXPECT_EQ(ListenThread(Context()), kOk);
    listenerDone = true;
    job.join();
    // No read happened while the job held the lock, yet CANCEL still ended the run with
    // MSG_LINK_STOPPED.
    EXPECT_EQ(readsDuringJob.load(), 0);
    EXPECT_EQ(target.Messages(), (std::vector<uint32_t>{MSG_LINK_SEARCHING, MSG_LINK_FOUND, MSG_LINK_STOPPED}));
}

TEST_F(ListenThreadTest, RunnerStartsOneThreadAndStopsIt)
{
    std::atomic<int> passes{0};
    // Counting passes shows that the thread is really searching before Stop is called.
    driver->OnBuild([&](int) { ++passes; });
    {
        ListenThreadRunner runner(Context());
        runner.Start();
        runner.Start();
        while (passes < 3)
            std::this_thread::yield();
        EXPECT_TRUE(runner.Running());
        runner.Stop();
        EXPECT_FALSE(runner.Running());
        runner.Start(); // after the stop for good: the thread refuses at once
    }
    // A single SEARCHING and STOPPED pair shows that neither the repeated Start nor the Start
    // after Stop began another run.
    EXPECT_EQ(target.Messages(), (std::vector<uint32_t>{MSG_LINK_SEARCHING, MSG_LINK_STOPPED}));
}

TEST_F(ListenThreadTest, RunnerRestartsAfterAPortError)
{
    const auto line = CentralAfter(0);
    std::atomic<int> restarts{0};
    target.OnPost([&](uint32_t posted) {
        // Only the first found line is hung up, and restarts counts the MSG_LINK_RESTART posts.
        if (posted == MSG_LINK_FOUND && restarts == 0)
            line->HangUp();
        if (posted == MSG_LINK_RESTART)
            ++restarts;
    });
    ListenThreadRunner runner(Context());
    runner.Start();
    while (restarts == 0)
        std::this_thread::yield();
    lines[kPort] = std::make_shared<ScriptedLine>(clock); // the device is back after a replug
    lines[kPort]->AnswerNextWrite(Frame(CMD_ACK));
    while (runner.Running())
        std::this_thread::yield();
    // Start is called only once the runner reports that the old run has ended.
    runner.Start();
    while (target.Count(MSG_LINK_FOUND) < 2)
        std::this_thread::yield();
    runner.Stop();
    // Two complete runs: the first ends for a restart, and the second finds the replaced line and
    // stops normally.
    EXPECT_EQ(target.Messages(), (std::vector<uint32_t>{MSG_LINK_SEARCHING, MSG_LINK_FOUND, MSG_LINK_RESTART,
                                                        MSG_LINK_SEARCHING, MSG_LINK_FOUND, MSG_LINK_STOPPED}));
}

} // namespace
} // namespace quillon::test
