/*
 * Drives ReceiveFrame through the scripted line of LinkFixture, with all bytes scheduled on the
 * virtual clock before each call. The split cases check that a frame delivered in pieces is
 * assembled only while the pauses between pieces stay short and the first byte comes within the
 * overall wait. The corruption cases check that frames with a bad CRC or too large a length are
 * rejected. The single tests cover a zero-length frame leaving the next frame unread, a read error
 * closing the port for good, and CANCEL ending the wait.
 */
#include "LinkFixture.h"

#include <string>
#include <vector>

namespace quillon::test {
namespace {

using namespace std::chrono_literals;

class ReceiveFrameTest : public LinkFixture {};

// One reception script: the pieces to deliver and the status ReceiveFrame must return for them,
// with name used as the test name suffix.
struct SplitCase {
    const char* name;
    std::vector<ScriptedLine::Chunk> pieces; // delays from the start of the reception
    int status;
};

class ReceiveSplitFrameTest : public LinkFixture, public ::testing::WithParamInterface<SplitCase> {};

// A read-memory answer of 3 + 8 bytes, 15 bytes on the wire.
const Bytes kAnswer = Frame(CMD_READ_MEM, {0x00, 0x10, 0x00, 1, 2, 3, 4, 5, 6, 7, 8});

// Copies bytes [from, to) of kAnswer, whose wire layout is command at 0, length at 1, data at 2 to
// 12 and CRC at 13 and 14; so Piece(0, 2) is the command and length bytes and Piece(13, 15) the
// two CRC bytes.
Bytes Piece(std::size_t from, std::size_t to)
{
    return Bytes(kAnswer.begin() + static_cast<std::ptrdiff_t>(from), kAnswer.begin() + static_cast<std::ptrdiff_t>(to));
}

TEST_P(ReceiveSplitFrameTest, AssemblesPiecesOnlyWithoutLongGaps)
{
    // All pieces are scheduled before ReceiveFrame starts, so each delay counts from the same
    // clock time.
    for (const ScriptedLine::Chunk& piece : GetParam().pieces)
        line->Arrive(piece.delay, piece.bytes);
    LinkPacket packet;
    ASSERT_EQ(ReceiveFrame(context, packet), GetParam().status);
    // On success the packet must re-encode to exactly the wire bytes; on a timeout it must be left
    // empty and the wait must have ended before 600 ms.
    if (GetParam().status == kOk) {
        EXPECT_EQ(packet.Encode(), kAnswer);
    } else {
        EXPECT_EQ(packet.length, 0);
        EXPECT_LT(Elapsed(), 600ms);
    }
}

// Taken together, the cases bound the limits: pauses of 10, 30 and 40 ms are bridged while 60 and
// 200 ms end in kLinkTimeout, and a whole frame arriving at 450 ms is taken while one at 520 ms is
// not.
INSTANTIATE_TEST_SUITE_P(
    Gaps, ReceiveSplitFrameTest,
    ::testing::Values(SplitCase{"Whole", {{0ms, kAnswer}}, kOk},
                      SplitCase{"ByteByByte10ms", {{0ms, Piece(0, 1)}, {10ms, Piece(1, 2)}, {20ms, Piece(2, 3)},
                                                   {30ms, Piece(3, 15)}}, kOk},
                      SplitCase{"PausesOf30ms", {{0ms, Piece(0, 2)}, {30ms, Piece(2, 7)}, {60ms, Piece(7, 15)}}, kOk},
                      SplitCase{"PauseInLengthByte", {{0ms, Piece(0, 1)}, {40ms, Piece(1, 15)}}, kOk},
                      SplitCase{"PauseOf60ms", {{0ms, Piece(0, 2)}, {60ms, Piece(2, 15)}}, kLinkTimeout},
                      SplitCase{"PauseOf200msBeforeCrc", {{0ms, Piece(0, 13)}, {200ms, Piece(13, 15)}}, kLinkTimeout},
                      SplitCase{"LateButInBudget", {{450ms, kAnswer}}, kOk},
                      SplitCase{"AfterTheBudget", {{520ms, kAnswer}}, kLinkTimeout},
                      SplitCase{"Nothing", {}, kLinkTimeout}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

// Raw bytes put on the line in one piece, and the status expected for them.
struct CorruptionCase {
    const char* name;
    Bytes wire;
    int status;
};

class ReceiveCorruptFrameTest : public LinkFixture, public ::testing::WithParamInterface<CorruptionCase> {};

// Exchanges the two CRC bytes at the end of the frame, leaving command, length and data as they
// were.
Bytes SwapCrc(Bytes frame)
{
    std::swap(frame[frame.size() - 2], frame[frame.size() - 1]);
    return frame;
}

// Toggles the lowest bit of the byte at wire position at, where position 0 is the command, 1 the
// length and 2 onward the data.
Bytes FlipByte(Bytes frame, std::size_t at)
{
    frame[at] ^= 0x01;
    return frame;
}

// Length byte, data and a CRC that is right for them: only the length itself is wrong.
Bytes LongFrame(uint8_t length)
{
    LinkPacket packet;
    packet.command = CMD_TELEGRAM;
    packet.length = length;
    // Data byte i holds i, so the frame for length 251 is 1 + 1 + 251 + 2 = 255 bytes on the wire.
    for (std::size_t i = 0; i < length; ++i)
        packet.data[i] = static_cast<uint8_t>(i);
    return packet.Encode();
}

TEST_P(ReceiveCorruptFrameTest, ChecksCrcAndLength)
{
    line->Arrive(0ms, GetParam().wire);
    LinkPacket packet;
    EXPECT_EQ(ReceiveFrame(context, packet), GetParam().status);
    if (GetParam().status != kOk) {
        EXPECT_EQ(packet.command, 0); // nothing of a rejected frame is handed out
    }
}

// Length 251 is the largest accepted length; 252 and 255 carry a correct CRC and are still
// rejected. FlipByte at 3 hits the second data byte, turning 0x10 into 0x11.
INSTANTIATE_TEST_SUITE_P(
    Frames, ReceiveCorruptFrameTest,
    ::testing::Values(CorruptionCase{"Intact", Frame(CMD_ACK), kOk},
                      CorruptionCase{"CrcBytesSwapped", SwapCrc(Frame(CMD_BEGIN_OK)), kLinkBadFrame},
                      CorruptionCase{"DataByteFlipped", FlipByte(Frame(CMD_READ_MEM, {0, 0x10, 1}), 3), kLinkBadFrame},
                      CorruptionCase{"CommandFlipped", FlipByte(Frame(CMD_ACK), 0), kLinkBadFrame},
                      CorruptionCase{"Length251", LongFrame(251), kOk},
                      CorruptionCase{"Length252", LongFrame(252), kLinkBadFrame},
                      CorruptionCase{"Length255", LongFrame(255), kLinkBadFrame}),
    [](const ::testing::TestParamInfo<CorruptionCase>& info) { return std::string(info.param.name); });

TEST_F(ReceiveFrameTest, LengthAbove251IsRejectedWithoutWaitingForItsBytes)
{
    // Only the head arrives: waiting for the rest (or counting the length in 8 bits) would
    // assemble the following ACK into the frame.
    line->Arrive(0ms, {CMD_READ_MEM, 0xFC});
    line->Arrive(0ms, Frame(CMD_ACK));
    LinkPacket packet;
    EXPECT_EQ(ReceiveFrame(context, packet), kLinkBadFrame);
    // No time passed: the frame was rejected from its head alone, without waiting for the 252
    // bytes it announced.
    EXPECT_EQ(Elapsed(), 0ms);
    // The ACK queued behind the bad head is still intact and is read as the next frame.
    ASSERT_EQ(ReceiveFrame(context, packet), kOk);
    EXPECT_EQ(packet.command, CMD_ACK);
}

// A length-zero frame is the command, the length and two CRC bytes, and reading it must consume
// exactly those four bytes.
TEST_F(ReceiveFrameTest, LengthZeroFrameIsFourBytesAndLeavesTheNextFrameWaiting)
{
    line->Arrive(0ms, Frame(CMD_ACK));
    line->Arrive(0ms, Frame(CMD_KEY, {3}));
    LinkPacket packet;
    ASSERT_EQ(ReceiveFrame(context, packet), kOk);
    EXPECT_EQ(packet.command, CMD_ACK);
    EXPECT_EQ(packet.length, 0);
    // Frame(CMD_KEY, {3}) is 1 + 1 + 1 + 2 = 5 bytes, and all of them must still be waiting.
    EXPECT_EQ(line->Pending(), 5u);
}

TEST_F(ReceiveFrameTest, ReadErrorClosesThePortForGood)
{
    // After HangUp, every read of the line returns -1.
    line->HangUp();
    LinkPacket packet;
    EXPECT_EQ(ReceiveFrame(context, packet), kLinkPortError);
    EXPECT_FALSE(context.HasPort());
    EXPECT_EQ(line->Closes(), 1);
    EXPECT_TRUE(context.IsSet(PORT_ERROR));
    EXPECT_FALSE(context.IsSet(PORT_OPEN));
    // Nobody goes on with the dead port.
    EXPECT_EQ(ReceiveFrame(context, packet), kLinkNoPort);
    // The second call returned kLinkNoPort without reading, so the count stays at the one failed
    // read.
    EXPECT_EQ(line->Reads(), 1);
}

TEST_F(ReceiveFrameTest, CancelEndsTheWaitAtTheNextPoll)
{
    // The hook runs at the start of each read and sets CANCEL on the first read at least 100 ms of
    // virtual time after the start; no data is ever scheduled.
    line->OnRead([this] {
        if (clock.Now() - start >= 100ms)
            context.SetFlags(CANCEL);
    });
    LinkPacket packet;
    EXPECT_EQ(ReceiveFrame(context, packet), kLinkCancelled);
    // CANCEL must end the wait no later than 10 ms after the read that set it.
    EXPECT_LE(Elapsed(), 110ms);
}

} // namespace
} // namespace quillon::test
