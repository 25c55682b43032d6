#include "LinkFlags.h"
#include "WorkerThreads.h"

#include <gtest/gtest.h>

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

TEST(WorkerThreadsTest, EndedThreadsAreJoinedWhenTheNextStarts)
{
    LinkContext context;
    WorkerThreads workers(context);
    std::atomic<int> runs{0};
    for (int i = 0; i < 50; ++i) {
        workers.Start([&] { ++runs; }, BUSY_READ, 0ms);
        while (workers.RunningCount() > 0)
            std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(runs.load(), 50);
}

} // namespace
} // namespace quillon
