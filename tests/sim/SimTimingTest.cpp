/*
 * Measures, on the harness's virtual clock, when each byte of the central's answers reaches the PC
 * under the SimConfig timing options. These options are a fixed latency, wire pacing at one byte
 * time per byte, unsolicited telegrams every period, and delayed key results that NextDue names in
 * advance. Run advances the clock in 1 ms steps, so arrival times are rounded up to the next whole
 * millisecond. The last two tests feed SimFrameParser directly or through the harness to check how
 * a request stream is cut into frames, how a frame with a bad CRC is dropped, and how parsing
 * carries on after it.
 */
#include "SimFrameParser.h"
#include "SimHarness.h"

#include <gtest/gtest.h>

// When bytes reach the PC: latency, wire pacing, scheduled frames; and how the request stream is
// cut into frames.
namespace quillon::test {
namespace {

// The whole answer to a probe.
const Bytes kAck{0x02, 0x00, 0x60, 0x01};

LinkPacket ReadRequest(uint16_t address)
{
    // Reads at `address`, high byte first; every answer in these tests is 255 bytes long.
    return Request(CMD_READ_MEM, {static_cast<uint8_t>(address >> 8), static_cast<uint8_t>(address), MEM_CONFIG});
}

TEST(SimTiming, AnswerArrivesWholeAfterTheLatency)
{
    SimConfig config;
    config.latency = Milliseconds(12);
    SimHarness sim(config);
    const Milliseconds sent = sim.clock.Now();
    sim.Send(ReadRequest(0));
    // Before any time passes, NextDue already names when the answer will be sent: the send time
    // plus the latency.
    EXPECT_EQ(sim.central.NextDue(), sent + Milliseconds(12));
    const std::vector<ArrivedByte> arrived = sim.Run(Milliseconds(50));
    ASSERT_EQ(arrived.size(), 255u);
    EXPECT_EQ(arrived.front().at, sent + Milliseconds(12));
    EXPECT_EQ(arrived.back().at, sent + Milliseconds(12));
    // Once every byte has been delivered, nothing is left scheduled.
    EXPECT_FALSE(sim.central.NextDue().has_value());
}

TEST(SimTiming, PacedAnswerSpreadsOverTheWireTime)
{
    SimConfig config;
    config.pace = true;
    config.latency = Milliseconds(0);
    SimHarness sim(config);
    const Milliseconds sent = sim.clock.Now();
    sim.Send(ReadRequest(0));
    const std::vector<ArrivedByte> arrived = sim.Run(Milliseconds(40));
    ASSERT_EQ(arrived.size(), 255u);
    // 255 bytes of 10 bits at 115200 baud take 22.1 ms; the first arrives after one byte time.
    EXPECT_EQ(arrived.front().at, sent + Milliseconds(1));
    EXPECT_EQ(arrived.back().at, sent + Milliseconds(23));
    const auto byTenMs = std::count_if(arrived.begin(), arrived.end(),
                                       [&](const ArrivedByte& b) { return b.at <= sent + Milliseconds(10); });
    EXPECT_EQ(byTenMs, 115); // 10 ms / 86.8 us
}

TEST(SimTiming, PacedFramesDoNotOverlapOnTheWire)
{
    SimConfig config;
    config.pace = true;
    config.latency = Milliseconds(0);
    SimHarness sim(config);
    sim.Send(ReadRequest(0));
    sim.Send(Request(CMD_PROBE));
    const std::vector<ArrivedByte> arrived = sim.Run(Milliseconds(40));
    // The 255 bytes of the read answer come first, then the 4 bytes answering the probe, in the
    // order the requests were sent.
    ASSERT_EQ(arrived.size(), 259u);
    EXPECT_EQ(Bytes({arrived[255].value, arrived[256].value, arrived[257].value, arrived[258].value}), kAck);
    // Pacing queues the second frame behind the first, so its first byte arrives no earlier than
    // the last byte of the read answer.
    EXPECT_GE(arrived[255].at, arrived[254].at);
}

TEST(SimTiming, UnsolicitedTelegramsComeEveryPeriodFromEachDeviceInTurn)
{
    SimConfig config;
    config.unsolicitedPeriod = Milliseconds(1000);
    SimHarness sim(config);
    // With a 1000 ms period, 3500 ms holds three unsolicited telegrams, one from each of the first
    // three devices in list order.
    const std::vector<Bytes> frames = SplitFrames(sim.Collect(Milliseconds(3500)));
    ASSERT_EQ(frames.size(), 3u);
    const auto& devices = sim.central.Devices().Devices();
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i][0], CMD_TELEGRAM);
        // Telegram bytes 1 to 3, found at frame bytes 3 to 5, are the sender's code. Group 0x0F
        // and reply command 0x60 are at data bytes 5 and 6.
        EXPECT_EQ(SimRadioCode({frames[i][3], frames[i][4], frames[i][5]}), devices[i].code);
        EXPECT_EQ(frames[i][2 + 5], 0x0F);
        EXPECT_EQ(frames[i][2 + 6], 0x60);
    }
    // Clearing the period stops the telegrams, so nothing arrives in the next three seconds.
    sim.central.SetUnsolicitedPeriod(std::nullopt);
    EXPECT_TRUE(sim.Collect(Milliseconds(3000)).empty());
}

TEST(SimTiming, NextDueNamesScheduledFramesAhead)
{
    SimConfig config;
    config.keyResultDelay = Milliseconds(500);
    SimHarness sim(config);
    EXPECT_FALSE(sim.central.NextDue().has_value());
    const Milliseconds sent = sim.clock.Now();
    sim.Send(Request(CMD_KEY, {1}));
    // Right after the key request, only its acknowledgement is scheduled, due after the latency.
    EXPECT_EQ(sim.central.NextDue(), sent + config.latency);
    (void)sim.Collect(Milliseconds(10));
    // Once the acknowledgement is collected, the key result is the next thing due, 500 ms after
    // the acknowledgement's due time.
    EXPECT_EQ(sim.central.NextDue(), sent + config.latency + Milliseconds(500));
}

TEST(SimFrameParser, CutsFramesFromAnyPiecesAndDropsBadOnes)
{
    SimFrameParser parser(Milliseconds(100));
    const Bytes stream = Concat({Encoded(CMD_PROBE), Encoded(CMD_READ_MEM, {0x00, 0x10, 0x01}), Encoded(CMD_BEGIN)});
    std::vector<LinkPacket> frames;
    // Feeding one byte at a time still yields the three frames whole, so the parser keeps partial
    // frames across Feed calls.
    for (uint8_t b : stream)
        for (const LinkPacket& p : parser.Feed(&b, 1, Milliseconds(0)))
            frames.push_back(p);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].command, CMD_PROBE);
    EXPECT_EQ(frames[1].command, CMD_READ_MEM);
    EXPECT_EQ(Bytes(frames[1].data.begin(), frames[1].data.begin() + 3), Bytes({0x00, 0x10, 0x01}));
    EXPECT_EQ(frames[2].command, CMD_BEGIN);

    // Swapped CRC bytes: dropped, and the next frame is still found.
    const Bytes bad{0x01, 0x00, 0x01, 0x90};
    // The frame with the bad CRC is dropped and counted once, and the probe right behind it in the
    // same piece is still found.
    const Bytes both = Concat({bad, Encoded(CMD_PROBE)});
    const std::vector<LinkPacket> after = parser.Feed(both.data(), both.size(), Milliseconds(0));
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].command, CMD_PROBE);
    EXPECT_EQ(parser.BadCrcCount(), 1u);
}

TEST(SimFrameParser, StaleHalfFrameIsDroppedWhenNewBytesCome)
{
    SimHarness sim;
    const Bytes read = Encoded(CMD_READ_MEM, {0x00, 0x10, 0x01});
    // Only the first three bytes of a read request arrive, followed by 150 ms of silence. If the
    // parser kept those bytes, the probe would continue that read frame and the answer would not
    // be the plain acknowledgement.
    sim.SendBytes(Bytes(read.begin(), read.begin() + 3));
    sim.Run(Milliseconds(150));
    EXPECT_EQ(sim.Exchange(Request(CMD_PROBE)), kAck);
}

} // namespace
} // namespace quillon::test
