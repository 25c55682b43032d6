/*
 * Tests Transact, the single exchange. It drains what is waiting in the port, writes the packet
 * once and waits for the answer that its filter accepts, then puts that answer into the caller's
 * packet. The tests script the line's answers and timing on a virtual clock. They cover leftovers,
 * frames that are not the answer, a flood, a concurrent reader, failed writes and a closed or dead
 * port.
 */
#include "LinkFixture.h"

#include <atomic>
#include <thread>

namespace quillon::test {
namespace {

using namespace std::chrono_literals;

class TransactTest : public LinkFixture {};

TEST_F(TransactTest, SendsTheFrameAndReceivesTheAnswerIntoThePacket)
{
    line->AnswerNextWrite(Frame(CMD_ACK), 5ms);
    LinkPacket packet = LinkPacket::Make(CMD_PROBE);
    ASSERT_EQ(Transact(context, packet), kOk);
    ASSERT_EQ(line->Writes().size(), 1u);
    EXPECT_EQ(line->Writes()[0], (Bytes{0x01, 0x00, 0x90, 0x01}));
    EXPECT_EQ(packet.command, CMD_ACK);
    // The received CRC is kept in the packet together with the command.
    EXPECT_EQ(packet.crc, 0x6001);
}

TEST_F(TransactTest, LeftoversOfAnEarlierExchangeAreDrainedBeforeSending)
{
    // A late answer to an exchange that already failed, still waiting in the port.
    line->Arrive(0ms, Frame(CMD_BEGIN_OK));
    // Both the stale frame and the partial frame must be drained before the write, or the parser
    // would read the cut-off head together with the ACK.
    line->Arrive(0ms, {0x05, 0x13, 0x00}); // and the head of a cut-off frame
    line->AnswerNextWrite(Frame(CMD_ACK), 20ms);
    LinkPacket packet = LinkPacket::Make(CMD_BEGIN);
    ASSERT_EQ(Transact(context, packet), kOk);
    EXPECT_EQ(packet.command, CMD_ACK);
}

// Frames that are not the answer do not end the exchange; it waits on for its own answer.
struct OtherFrameCase {
    const char* name;
    Bytes other;
};

class TransactOtherFrameTest : public LinkFixture, public ::testing::WithParamInterface<OtherFrameCase> {};

TEST_P(TransactOtherFrameTest, TheExchangeWaitsForItsOwnAnswer)
{
    const Bytes answer = Frame(CMD_READ_MEM, {0x02, 0x80, 0x01, 0xBB, 0xCC});
    line->AnswerNextWrite(std::vector<ScriptedLine::Chunk>{{5ms, GetParam().other}, {20ms, answer}});
    LinkPacket packet = LinkPacket::Make(CMD_READ_MEM, {0x02, 0x80, 0x01});
    // The filter takes only a CMD_READ_MEM answer for address 0x0280, the first two request bytes
    // 0x02 and 0x80.
    ASSERT_EQ(Transact(context, packet, AnswerFilter::Memory(CMD_READ_MEM, 0x0280)), kOk);
    EXPECT_EQ(packet.Encode(), answer);
    // Skipping the other frame costs no attempt, so there is still only one write.
    EXPECT_EQ(line->Writes().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, TransactOtherFrameTest,
    ::testing::Values(OtherFrameCase{"LateAnswerOfAnotherBlock", Frame(CMD_READ_MEM, {0x0F, 0xA0, 0x01, 0xEE})},
                      OtherFrameCase{"WrongCommand", Frame(CMD_ACK, {0x02, 0x80, 0x01, 0xEE})},
                      OtherFrameCase{"Telegram", Frame(CMD_TELEGRAM, {1, 0x69, 0x0A, 0x1B, 0, 0x0F, 0x60, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
                      OtherFrameCase{"KeyResult", Frame(CMD_KEY, {2, 1, 2, 3})}),
    [](const auto& info) { return std::string(info.param.name); });

// Only other frames within the exchange's time: a wrong answer, which costs the attempt.
TEST_F(TransactTest, OnlyAnotherBlocksAnswerIsAWrongAnswer)
{
    line->AnswerNextWrite(Frame(CMD_READ_MEM, {0x0F, 0xA0, 0x01, 0xEE}), 5ms);
    LinkPacket packet = LinkPacket::Make(CMD_READ_MEM, {0x02, 0x80, 0x01});
    // When the time runs out with only the other block's answer seen, the status is a wrong answer
    // instead of a timeout.
    EXPECT_EQ(Transact(context, packet, AnswerFilter::Memory(CMD_READ_MEM, 0x0280)), kLinkWrongAnswer);
    EXPECT_EQ(context.lastFailure.status, kLinkWrongAnswer);
    ASSERT_TRUE(context.lastFailure.address.has_value());
    // The failure keeps the memory address from the filter, and the description shows it as
    // 0x0280.
    EXPECT_EQ(*context.lastFailure.address, 0x0280);
    EXPECT_EQ(DescribeExchangeFailure(context.lastFailure, 51),
              "read of 0x0280: only frames that were not its answer came (51 attempts)");
}

TEST_F(TransactTest, EndlessFloodCannotHoldTheDrain)
{
    line->Flood(Frame(CMD_KEY, {1}), 100000);
    int readsBeforeSending = -1;
    line->OnRead([&] {
        if (readsBeforeSending < 0 && !line->Writes().empty())
            readsBeforeSending = line->Reads() - 1;
    });
    LinkPacket packet = LinkPacket::Make(CMD_PROBE);
    static_cast<void>(Transact(context, packet)); // what it receives is the flood's business
    ASSERT_EQ(line->Writes().size(), 1u);
    // The drain gives up after at most kMaxDrainReads reads and sends anyway, even with 100000
    // frames waiting.
    EXPECT_LE(readsBeforeSending, kMaxDrainReads);
}

// Virtual time whose waits also give other threads a real moment to run.
class YieldingClock : public VirtualClock {
public:
    void Sleep(Milliseconds duration) override
    {
        VirtualClock::Sleep(duration);
        // The real pause lets the listener thread run while the transaction waits on virtual time.
        // Without it the concurrent read would never get a chance to interfere.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
};

TEST(TransactLockTest, AConcurrentReaderNeverTakesAnAnswer)
{
    // The listener's part: receive whatever comes, as the listen thread does between jobs.
    YieldingClock clock;
    LinkLocks locks;
    LinkContext context(clock, locks);
    const auto line = std::make_shared<ScriptedLine>(clock);
    context.InstallPort(line->MakePort());
    std::atomic<bool> done{false};
    std::atomic<int> stolen{0};
    std::thread listener([&] {
        while (!done) {
            LinkPacket packet;
            // Every scripted frame is an answer to a transaction, so any frame the listener
            // receives counts as stolen.
            if (ReceiveFrame(context, packet) == kOk)
                ++stolen;
            std::this_thread::yield();
        }
    });
    int answered = 0;
    for (int i = 0; i < 30; ++i) {
        line->AnswerNextWrite(Frame(CMD_BEGIN_OK), 5ms);
        LinkPacket packet = LinkPacket::Make(CMD_BEGIN);
        answered += Transact(context, packet) == kOk && packet.command == CMD_BEGIN_OK ? 1 : 0;
    }
    done = true;
    listener.join();
    EXPECT_EQ(answered, 30);
    // All 30 answers reach Transact and none reach the listener. Transact must keep the listener
    // off the port from its write until its answer is read.
    EXPECT_EQ(stolen.load(), 0);
}

struct WriteCase {
    const char* name;
    int missing;
};

class TransactWriteTest : public LinkFixture, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(TransactWriteTest, FailedOrShortWriteFailsWithoutWaitingForAnAnswer)
{
    // -1 makes the write fail outright, and 1 makes it one byte short.
    line->ShortenWrites(GetParam().missing);
    line->AnswerNextWrite(Frame(CMD_ACK));
    LinkPacket packet = LinkPacket::Make(CMD_BEGIN);
    EXPECT_EQ(Transact(context, packet), kLinkWriteFailed);
    // No virtual time passes, so a failed write returns without listening for the scripted ACK.
    EXPECT_EQ(Elapsed(), 0ms);
}

INSTANTIATE_TEST_SUITE_P(Writes, TransactWriteTest,
                         ::testing::Values(WriteCase{"Error", -1}, WriteCase{"OneByteShort", 1}),
                         [](const ::testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

TEST_F(TransactTest, ReadErrorWhileDrainingClosesThePortAndSendsNothing)
{
    line->HangUp();
    LinkPacket packet = LinkPacket::Make(CMD_BEGIN);
    // The hang-up shows up during the drain, before anything is sent.
    EXPECT_EQ(Transact(context, packet), kLinkPortError);
    EXPECT_TRUE(line->Writes().empty());
    EXPECT_FALSE(context.HasPort());
    // After a port error the context drops the port and clears PORT_OPEN, so later calls fail with
    // kLinkNoPort.
    EXPECT_FALSE(context.IsSet(PORT_OPEN));
}

TEST_F(TransactTest, WithoutPortFailsAtOnce)
{
    context.ClosePort();
    LinkPacket packet = LinkPacket::Make(CMD_BEGIN);
    EXPECT_EQ(Transact(context, packet), kLinkNoPort);
    EXPECT_TRUE(line->Writes().empty());
}

} // namespace
} // namespace quillon::test
