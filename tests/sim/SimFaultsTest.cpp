/*
 * Tests for fault injection and hang-ups in the simulated central. The first test parses fault
 * specs from text. The others set a fault through central.Faults() or central.SetFault, then check
 * the answers that SimHarness gathers by advancing the simulated clock. A counted fault hits that
 * many frames and then ends. SetAfter spares some frames first, then hits every later one.
 * SetFault without a count lasts until ClearFaults. The hang-up tests also open InProcessPort
 * instances to show that a port open at the hang-up stays dead.
 */
#include "InProcessPort.h"
#include "SimHarness.h"

#include <gtest/gtest.h>

// Faults on request: what each does to the answers, and for how many frames.
namespace quillon::test {
namespace {

// Encoded answers with no data, laid out as SplitFrames reads them: command, length byte 0, then
// two CRC bytes, high byte first.
const Bytes kAck{0x02, 0x00, 0x60, 0x01};
const Bytes kBeginOk{0x0A, 0x00, 0xA0, 0x06};

TEST(SimFaults, ParsesCommandLineSpellings)
{
    // One text spelling and the fault it should parse to. frames is -1 when the text has no "@n"
    // suffix. For invalid spellings, kind, value and frames are never compared.
    struct ParseCase {
        const char* text;
        bool valid;
        FaultKind kind;
        int value;
        int frames;
    };
    // The value may be decimal or hex, since 4656 and 0x1230 both give 0x1230. Text is rejected if
    // a value is missing or malformed, if silence is given a value, if the value is negative, if
    // the frame count is zero, or if the name is unknown or empty.
    const std::vector<ParseCase> cases{
        {"silence", true, FaultKind::Silence, 0, -1},
        {"wrong-command@2", true, FaultKind::WrongCommand, 0, 2},
        {"bad-crc", true, FaultKind::BadCrc, 0, -1},
        {"split:30", true, FaultKind::Split, 30, -1},
        {"late:250@5", true, FaultKind::Late, 250, 5},
        {"flood:7", true, FaultKind::Flood, 7, -1},
        {"drop-write:0x1230@1", true, FaultKind::DropWrite, 0x1230, 1},
        {"drop-write:4656", true, FaultKind::DropWrite, 0x1230, -1},
        {"drop-write", false, FaultKind::Silence, 0, 0},
        {"drop-write:0x", false, FaultKind::Silence, 0, 0},
        {"drop-write:0xG0", false, FaultKind::Silence, 0, 0},
        {"split", false, FaultKind::Silence, 0, 0},
        {"silence:3", false, FaultKind::Silence, 0, 0},
        {"late:-5", false, FaultKind::Silence, 0, 0},
        {"late:5@0", false, FaultKind::Silence, 0, 0},
        {"noise", false, FaultKind::Silence, 0, 0},
        {"", false, FaultKind::Silence, 0, 0},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.text);
        const auto spec = ParseFaultSpec(c.text);
        // An ASSERT failure here returns from the whole test, so the cases after a wrongly
        // accepted or rejected spelling are not checked.
        ASSERT_EQ(spec.has_value(), c.valid);
        if (!spec)
            continue;
        EXPECT_EQ(spec->kind, c.kind);
        EXPECT_EQ(spec->value, c.value);
        EXPECT_EQ(spec->frames, c.frames);
    }
}

TEST(SimFaults, EachFaultChangesTheAnswerAsDescribed)
{
    struct FaultCase {
        const char* name;
        FaultKind kind;
        int value;
        Bytes probeAnswer;
    };
    // probeAnswer is everything collected within 400 ms, which is long enough for the 30 ms split
    // gap and the 200 ms delay. A split or late answer therefore still equals kAck. Bad crc
    // changes only the last CRC byte. Wrong command turns the ack into kBeginOk.
    const std::vector<FaultCase> cases{
        {"silence", FaultKind::Silence, 0, {}},
        {"wrong command", FaultKind::WrongCommand, 0, kBeginOk},
        {"bad crc", FaultKind::BadCrc, 0, {0x02, 0x00, 0x60, 0xFE}},
        {"split", FaultKind::Split, 30, kAck},
        {"late", FaultKind::Late, 200, kAck},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        SimHarness sim;
        // A count of 1 limits the fault to the next frame, which is what the second probe below
        // depends on.
        sim.central.Faults().Set(c.kind, 1, c.value);
        sim.Send(Request(CMD_PROBE));
        EXPECT_EQ(sim.Collect(Milliseconds(400)), c.probeAnswer);
        // One frame only: the next probe is answered as usual.
        EXPECT_EQ(sim.Exchange(Request(CMD_PROBE)), kAck);
    }
}

TEST(SimFaults, SilencedRequestHasNoEffect)
{
    SimHarness sim;
    const SimImage before = sim.central.Memory().Image();
    sim.central.Faults().Set(FaultKind::Silence, 1);
    // Data is address 0x2000 high byte first, then MEM_CONFIG, then 16 bytes to store.
    EXPECT_TRUE(sim.Exchange(Request(CMD_WRITE_MEM, Concat({{0x20, 0x00, MEM_CONFIG}, Bytes(16, 0xEE)}))).empty());
    // The silenced frame is still logged but marked as not heard, and memory keeps its old image.
    EXPECT_EQ(sim.central.Memory().Image(), before);
    const std::vector<SimReceivedFrame> received = sim.central.Received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_FALSE(received[0].heard);
}

TEST(SimFaults, WrongCommandTurnsBeginOkIntoAck)
{
    SimHarness sim;
    // With no count given, the fault outlasts the first frame: BEGIN gets an ack, and the probe
    // after it gets BEGIN_OK, so the two answers are swapped both ways.
    sim.central.Faults().Set(FaultKind::WrongCommand);
    EXPECT_EQ(sim.Exchange(Request(CMD_BEGIN)), kAck);
    EXPECT_EQ(sim.Exchange(Request(CMD_PROBE)), kBeginOk);
}

TEST(SimFaults, SplitAnswerComesInPiecesWithTheGap)
{
    SimHarness sim;
    sim.central.Faults().Set(FaultKind::Split, 1, 30);
    // Two-byte pieces split the 4-byte ack into two pieces. The first arrives after the configured
    // link latency and the second 30 ms after it, and both bytes of a piece share one timestamp.
    sim.central.Faults().SetSplitPieceBytes(2);
    const Milliseconds sent = sim.clock.Now();
    sim.Send(Request(CMD_PROBE));
    const std::vector<ArrivedByte> arrived = sim.Run(Milliseconds(100));
    ASSERT_EQ(arrived.size(), 4u);
    const Milliseconds latency = SimConfig{}.latency;
    EXPECT_EQ(arrived[0].at, sent + latency);
    EXPECT_EQ(arrived[1].at, sent + latency);
    EXPECT_EQ(arrived[2].at, sent + latency + Milliseconds(30));
    EXPECT_EQ(arrived[3].at, sent + latency + Milliseconds(30));
}

TEST(SimFaults, LateAnswerComesNoEarlier)
{
    SimHarness sim;
    sim.central.Faults().Set(FaultKind::Late, 1, 200);
    sim.Send(Request(CMD_PROBE));
    // Run(200) advances the clock by exactly 200 ms with nothing arriving, and the extra 10 ms
    // then brings the ack.
    EXPECT_TRUE(sim.Collect(Milliseconds(200)).empty());
    EXPECT_EQ(sim.Collect(Milliseconds(10)), kAck);
}

TEST(SimFaults, FloodFollowsTheAnswerWithForeignTelegrams)
{
    SimHarness sim;
    // A value of 3 means three telegram frames follow the ack.
    sim.central.Faults().Set(FaultKind::Flood, 1, 3);
    const std::vector<Bytes> frames = SplitFrames(sim.Exchange(Request(CMD_PROBE)));
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[0], kAck);
    for (std::size_t i = 1; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i][0], CMD_TELEGRAM);
        // Byte 1 is the data length, which matches the 18-byte telegram. Frame bytes 3 to 5 are
        // the radio code (telegram offsets 1 to 3 after the two header bytes), and no simulated
        // device answers that code.
        EXPECT_EQ(frames[i][1], 18);
        EXPECT_FALSE(sim.central.Devices().Answers({frames[i][3], frames[i][4], frames[i][5]}));
    }
    EXPECT_EQ(sim.Exchange(Request(CMD_PROBE)), kAck);
}

TEST(SimFaults, CountedFaultHitsExactlyThatManyFramesIncludingRadioFrames)
{
    SimHarness sim;
    const SimRadioCode blind = sim.central.Devices().Devices().at(0).code;
    // A count of 2 is used up by a single request that draws two frames.
    sim.central.Faults().Set(FaultKind::BadCrc, 2);
    // The central's acknowledgement and the device's reply are both hit.
    bool ok = true;
    (void)SplitFrames(sim.Exchange(Request(CMD_TELEGRAM, Telegram(0, blind, 1, 0x0F, 0x40))), &ok);
    // Both frames are corrupted, so SplitFrames rejects the whole stream.
    EXPECT_FALSE(ok);
    EXPECT_FALSE(sim.central.Faults().IsActive(FaultKind::BadCrc));
    // The fault is used up, so the same request now yields two good frames.
    EXPECT_EQ(SplitFrames(sim.Exchange(Request(CMD_TELEGRAM, Telegram(0, blind, 1, 0x0F, 0x40)))).size(), 2u);
}

// A central that loses one block: the write of that block is acknowledged like any other but
// leaves the memory as it was; writes of other blocks, and the next write of it, are stored.
TEST(SimFaults, DropWriteAcknowledgesTheBlockButKeepsTheOldBytes)
{
    SimHarness sim;
    sim.central.Faults().Set(FaultKind::DropWrite, 1, 0x1230);
    const auto write = [&sim](uint16_t address, uint8_t fill) {
        Bytes data{static_cast<uint8_t>(address >> 8), static_cast<uint8_t>(address & 0xFF), MEM_CONFIG};
        data.resize(3 + 16, fill);
        return sim.Exchange(Request(CMD_WRITE_MEM, data));
    };
    // The byte at 0x1230 before any write, used to show that the dropped write left it unchanged.
    const uint8_t before = sim.central.Memory().At(0x1230);

    EXPECT_EQ(write(0x1220, 0xA5), kAck);
    EXPECT_EQ(write(0x1230, 0xA5), kAck);
    EXPECT_EQ(sim.central.Memory().At(0x1220), 0xA5);
    EXPECT_EQ(sim.central.Memory().At(0x1230), before);
    EXPECT_EQ(write(0x1230, 0x5A), kAck);
    EXPECT_EQ(sim.central.Memory().At(0x1230), 0x5A);
}

TEST(SimFaults, FaultAfterSparedFramesHitsEveryLaterOne)
{
    SimHarness sim;
    // The first two frames are spared, and every frame after them is silenced.
    sim.central.Faults().SetAfter(FaultKind::Silence, 2);
    EXPECT_EQ(sim.Exchange(Request(CMD_PROBE)), kAck);
    EXPECT_EQ(sim.Exchange(Request(CMD_PROBE)), kAck);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(sim.Exchange(Request(CMD_PROBE)).empty());
}

TEST(SimFaults, FaultForAllFramesStaysUntilCleared)
{
    SimHarness sim;
    sim.central.SetFault(FaultKind::Silence);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(sim.Exchange(Request(CMD_PROBE)).empty());
    sim.central.ClearFaults();
    EXPECT_EQ(sim.Exchange(Request(CMD_PROBE)), kAck);
}

TEST(SimHangUp, PortDiesAndStaysDeadUntilReopenedAfterComeBack)
{
    SimHarness sim;
    // Each successful Write or Read here returns the 4-byte count, and 30 ms is enough for the
    // probe's answer to arrive.
    InProcessPort port(sim.central);
    uint8_t buffer[16];
    const Bytes probe = Encoded(CMD_PROBE);
    ASSERT_EQ(port.Write(probe.data(), probe.size()), 4);
    sim.clock.Advance(Milliseconds(30));
    ASSERT_EQ(port.Read(buffer, sizeof buffer), 4);

    // This probe's answer is still pending when the hang-up comes, and it is lost.
    ASSERT_EQ(port.Write(probe.data(), probe.size()), 4);
    sim.central.HangUp();
    EXPECT_TRUE(sim.central.IsHungUp());
    sim.clock.Advance(Milliseconds(30));
    EXPECT_EQ(port.Read(buffer, sizeof buffer), -1);
    EXPECT_EQ(port.Write(probe.data(), probe.size()), -1);

    sim.central.ComeBack();
    EXPECT_FALSE(sim.central.IsHungUp());
    EXPECT_EQ(port.Read(buffer, sizeof buffer), -1); // this port is gone for good
    InProcessPort again(sim.central);
    EXPECT_EQ(again.Read(buffer, sizeof buffer), 0); // the answer pending at the hang-up was lost
    ASSERT_EQ(again.Write(probe.data(), probe.size()), 4);
    sim.clock.Advance(Milliseconds(30));
    ASSERT_EQ(again.Read(buffer, sizeof buffer), 4);
    EXPECT_EQ(Bytes(buffer, buffer + 4), kAck);
}

TEST(SimHangUp, HangsUpAsTheNthFrameArrives)
{
    SimHarness sim;
    // The third frame causes the hang-up, and it gets no answer.
    sim.central.HangUpAfterFrames(3);
    EXPECT_EQ(sim.Exchange(Request(CMD_PROBE)), kAck);
    EXPECT_EQ(sim.Exchange(Request(CMD_PROBE)), kAck);
    EXPECT_TRUE(sim.Exchange(Request(CMD_PROBE)).empty());
    EXPECT_TRUE(sim.central.IsHungUp());
}

TEST(SimHangUp, ScheduledHangUpEndsAtItsTime)
{
    SimHarness sim;
    // Clock trace: Run(150) reaches 150 ms, inside the 100–300 ms window. The exchange with a 50
    // ms limit ends at 200 ms, still hung up. Run(120) reaches 320 ms, past 300, so the central is
    // back.
    sim.central.HangUpBetween(Milliseconds(100), Milliseconds(300));
    EXPECT_FALSE(sim.central.IsHungUp());
    sim.Run(Milliseconds(150));
    EXPECT_TRUE(sim.central.IsHungUp());
    EXPECT_TRUE(sim.Exchange(Request(CMD_PROBE), Milliseconds(50)).empty());
    sim.Run(Milliseconds(120));
    EXPECT_FALSE(sim.central.IsHungUp());
    EXPECT_EQ(sim.Exchange(Request(CMD_PROBE)), kAck);
}

} // namespace
} // namespace quillon::test
