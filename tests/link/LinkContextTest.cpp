/*
 * Exercises LinkContext's flag word under contention from real threads. It covers independent bits
 * changed at the same time, one job bit claimed by several threads at once, and busy bits of
 * different jobs held side by side.
 */
#include "LinkContext.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace quillon {
namespace {

TEST(LinkContextTest, ConcurrentChangesOfDifferentBitsAreNeverLost)
{
    VirtualClock clock;
    LinkLocks locks;
    LinkContext context(clock, locks);
    const std::vector<uint32_t> bits{BUSY_WRITE, BUSY_READ, LISTENING, PORT_OPEN, PORT_ERROR, WRITE_ALL};
    std::vector<std::thread> threads;
    // Six threads each toggle their own bit 20000 times and then leave it set. If a
    // read-modify-write were not atomic, a lost update would show as a missing bit in the final
    // word.
    for (uint32_t bit : bits) {
        threads.emplace_back([&context, bit] {
            for (int i = 0; i < 20000; ++i) {
                context.SetFlags(bit);
                context.ClearFlags(bit);
            }
            context.SetFlags(bit);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    uint32_t all = 0;
    for (uint32_t bit : bits)
        all |= bit;
    EXPECT_EQ(context.Flags(), all);
}

TEST(LinkContextTest, AJobStartsOnceHoweverManyTryAtTheSameTime)
{
    VirtualClock clock;
    LinkLocks locks;
    LinkContext context(clock, locks);
    for (int round = 0; round < 50; ++round) {
        std::atomic<bool> go{false};
        std::atomic<int> started{0};
        std::vector<std::thread> threads;
        for (int i = 0; i < 8; ++i) {
            // The go flag holds all eight threads back, so their TryBeginJob calls land as close
            // together as possible. Fifty rounds give the race many chances.
            threads.emplace_back([&] {
                while (!go)
                    std::this_thread::yield();
                if (context.TryBeginJob(BUSY_WRITE))
                    ++started;
            });
        }
        go = true;
        for (std::thread& thread : threads)
            thread.join();
        ASSERT_EQ(started.load(), 1) << "round " << round;
        // EndJob clears the bit so the next round can claim it again.
        context.EndJob(BUSY_WRITE);
    }
}

TEST(LinkContextTest, BusyBitsOfOtherJobsDoNotBlockAStart)
{
    VirtualClock clock;
    LinkLocks locks;
    LinkContext context(clock, locks);
    ASSERT_TRUE(context.TryBeginJob(BUSY_READ));
    EXPECT_TRUE(context.TryBeginJob(BUSY_FIRMWARE));
    // A second claim of a running job fails. EndJob then clears only BUSY_READ, leaving
    // BUSY_FIRMWARE as the whole word.
    EXPECT_FALSE(context.TryBeginJob(BUSY_READ));
    context.EndJob(BUSY_READ);
    EXPECT_EQ(context.Flags(), BUSY_FIRMWARE);
}

} // namespace
} // namespace quillon
