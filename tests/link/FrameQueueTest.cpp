/*
 * Checks FrameQueue as a bounded first-in-first-out store of link packets, and checks the link's
 * QueueFrame and PopFrame on top of it. Each packet carries a number in two little-endian bytes,
 * so the order can be checked after popping. Pushes beyond kCapacity are refused, which keeps the
 * oldest frames.
 */
#include "DiscoveryFixture.h"
#include "FrameQueue.h"

#include <gtest/gtest.h>

namespace quillon::test {
namespace {

LinkPacket Numbered(std::size_t n)
{
    // Low byte first: 300 is stored as 0x2C, 0x01.
    return LinkPacket::Make(CMD_TELEGRAM, {static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8)});
}

std::size_t NumberOf(const LinkPacket& packet)
{
    return packet.data[0] | (static_cast<std::size_t>(packet.data[1]) << 8);
}

struct QueueCase {
    const char* name;
    std::size_t warmUp; // frames pushed and popped first, to move the indices round
    std::size_t pushed;
};

class FrameQueueCaseTest : public ::testing::TestWithParam<QueueCase> {};

TEST_P(FrameQueueCaseTest, KeepsTheOldestHundredInOrder)
{
    FrameQueue queue;
    LinkPacket packet;
    // Each warm-up push is popped at once, so the queue stays empty while its indices move, and
    // the later fill starts from a shifted position.
    for (std::size_t i = 0; i < GetParam().warmUp; ++i) {
        ASSERT_TRUE(queue.Push(Numbered(9999)));
        ASSERT_TRUE(queue.Pop(packet));
    }
    std::size_t stored = 0;
    for (std::size_t i = 0; i < GetParam().pushed; ++i)
        stored += queue.Push(Numbered(i)) ? 1 : 0;
    // Extra pushes are refused rather than displacing old frames: 101 pushes store 100, numbered 0
    // to 99.
    const std::size_t expected = std::min(GetParam().pushed, FrameQueue::kCapacity);
    EXPECT_EQ(stored, expected);
    EXPECT_EQ(queue.Size(), expected);
    for (std::size_t i = 0; i < expected; ++i) {
        ASSERT_TRUE(queue.Pop(packet));
        EXPECT_EQ(NumberOf(packet), i);
    }
    EXPECT_FALSE(queue.Pop(packet));
}

INSTANTIATE_TEST_SUITE_P(Fills, FrameQueueCaseTest,
                         ::testing::Values(QueueCase{"Empty", 0, 0}, QueueCase{"One", 0, 1}, QueueCase{"Full", 0, 100},
                                           QueueCase{"OneTooMany", 0, 101}, QueueCase{"FarTooMany", 0, 250},
                                           QueueCase{"FullAfterWrap", 73, 100}, QueueCase{"OverfullAfterWrap", 199, 101}),
                         [](const ::testing::TestParamInfo<QueueCase>& info) { return std::string(info.param.name); });

TEST(FrameQueueTest, RoomAgainAfterAPop)
{
    FrameQueue queue;
    for (std::size_t i = 0; i < FrameQueue::kCapacity; ++i)
        ASSERT_TRUE(queue.Push(Numbered(i)));
    EXPECT_FALSE(queue.Push(Numbered(100)));
    LinkPacket packet;
    ASSERT_TRUE(queue.Pop(packet));
    // One pop frees exactly one slot: the next push fits and the one after it is refused.
    EXPECT_TRUE(queue.Push(Numbered(101)));
    EXPECT_FALSE(queue.Push(Numbered(102)));
}

class PopFrameTest : public DiscoveryFixture {};

TEST_F(PopFrameTest, LinkQueueHandsFramesOutOldestFirst)
{
    LinkPacket packet;
    EXPECT_EQ(link->PopFrame(packet), kFailed);
    ASSERT_TRUE(link->QueueFrame(Numbered(1)));
    ASSERT_TRUE(link->QueueFrame(Numbered(2)));
    ASSERT_EQ(link->PopFrame(packet), kOk);
    EXPECT_EQ(NumberOf(packet), 1u);
    ASSERT_EQ(link->PopFrame(packet), kOk);
    EXPECT_EQ(NumberOf(packet), 2u);
    EXPECT_EQ(link->PopFrame(packet), kFailed);
}

} // namespace
} // namespace quillon::test
