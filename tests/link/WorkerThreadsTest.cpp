#include "LinkFlags.h"
#include "WorkerThreads.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <thread>

namespace quillon {
namespace {

using namespace std::chrono_literals;

TEST(WorkerThreadsTest, StartReturnsOnceTheWorkHasClaimedItsBusyBit)
{
    LinkContext context;
    WorkerThreads workers(context);
    std::atomic<bool> release{false};
    workers.Start(
        [&] {
            std::this_thread::sleep_for(20ms); // the claim comes a little later than the start
            context.SetFlags(BUSY_READ);
            while (!release.load())
                std::this_thread::sleep_for(1ms);
            context.ClearFlags(BUSY_READ);
        },
        BUSY_READ, 5s);
    EXPECT_TRUE(context.IsSet(BUSY_READ));
    EXPECT_EQ(workers.RunningCount(), 1);
    release = true;
    workers.Stop();
    EXPECT_EQ(workers.RunningCount(), 0);
}

TEST(WorkerThreadsTest, WorkThatEndsWithoutItsBitDoesNotKeepTheCallerWaiting)
{
    LinkContext context;
    WorkerThreads workers(context);
    const auto started = std::chrono::steady_clock::now();
    workers.Start([] {}, BUSY_WRITE, 10s);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
    EXPECT_FALSE(context.IsSet(BUSY_WRITE));
}

TEST(WorkerThreadsTest, StopCancelsAndJoinsEveryThread)
{
    LinkContext context;
    std::atomic<int> ended{0};
    {
        WorkerThreads workers(context);
        for (int i = 0; i < 3; ++i) {
            workers.Start(
                [&] {
                    while (!context.Cancelled())
                        std::this_thread::sleep_for(1ms);
                    ++ended;
                },
                BUSY_READ, 0ms);
        }
        EXPECT_EQ(workers.RunningCount(), 3);
    } // the destructor stops them
    EXPECT_TRUE(context.Cancelled());
    EXPECT_EQ(ended.load(), 3);
}

// Destroyed as its thread ends, after the work has returned and the worker counts as ended: of
// the starting thread, only a join waits for it.
struct ThreadEnd {
    std::atomic<bool>* gone = nullptr;
    ~ThreadEnd()
    {
        std::this_thread::sleep_for(30ms); // the thread's own ending takes time, as freeing a job's objects may
        if (gone != nullptr)
            *gone = true;
    }
};

TEST(WorkerThreadsTest, EndedThreadsAreJoinedWhenTheNextStarts)
{
    LinkContext context;
    WorkerThreads workers(context);
    constexpr int kRuns = 5;
    std::array<std::atomic<bool>, kRuns> gone{};
    for (int i = 0; i < kRuns; ++i) {
        workers.Start(
            [&gone, i] {
                thread_local ThreadEnd end;
                end.gone = &gone[static_cast<std::size_t>(i)];
            },
            BUSY_READ, 0ms);
        // The thread before this one had ended its work; this start has joined it.
        if (i > 0) {
            EXPECT_TRUE(gone[static_cast<std::size_t>(i - 1)].load()) << "run " << i - 1 << " was not joined";
        }
        while (workers.RunningCount() > 0)
            std::this_thread::sleep_for(1ms);
    }
    workers.Stop();
    EXPECT_TRUE(gone[kRuns - 1].load());
}

} // namespace
} // namespace quillon
