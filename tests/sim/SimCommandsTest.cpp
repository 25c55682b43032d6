/*
 * Drives a SimHarness with raw request bytes and compares what the simulated central sends back,
 * byte for byte, with frames built by Encoded, or with nothing at all when a request is not
 * understood. Each test, and each row of a looped table, builds its own harness, so transfer mode,
 * configuration memory and boot-loader records start fresh. Memory tests first load the Pattern
 * image so that any byte read or written at the wrong address shows. Collect and Run wait for a
 * given span, which keeps an immediate acknowledgement apart from answers that the central or a
 * device sends later.
 */
#include "SimDeviceStatus.h"
#include "SimHarness.h"

#include <gtest/gtest.h>

#include <numeric>

// Each command of the link, answered by the simulated central exactly as bytes.
namespace quillon::test {
namespace {

// Fills all of memory with a pattern that does not repeat every 256 bytes, because the i / 256
// term shifts each page. For example, byte 1 holds 7 and byte 256 holds (1792 + 1) & 0xFF = 1, so
// a read from the wrong page shows.
SimImage Pattern()
{
    SimImage image{};
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<uint8_t>((i * 7 + i / 256) & 0xFF);
    return image;
}

// The expected read frame: the big-endian address, a byte left at zero, then k image bytes
// starting at the address. The caller works out k from the block size and the end of memory.
Bytes ReadAnswer(uint32_t address, std::size_t k, const SimImage& image)
{
    Bytes data(3 + k, 0);
    data[0] = static_cast<uint8_t>(address >> 8);
    data[1] = static_cast<uint8_t>(address & 0xFF);
    std::copy_n(image.begin() + address, k, data.begin() + 3);
    return Encoded(CMD_READ_MEM, data);
}

struct AnswerCase {
    const char* name;
    Bytes request;
    Bytes answer;
};

TEST(SimCommands, AnswersEachCommandWithItsFrame)
{
    const std::vector<AnswerCase> cases{
        {"probe", {0x01, 0x00, 0x90, 0x01}, {0x02, 0x00, 0x60, 0x01}},
        {"begin", {0x09, 0x00, 0x50, 0x06}, {0x0A, 0x00, 0xA0, 0x06}},
        {"restart", {0x0C, 0x00, 0x00, 0x05}, {0x02, 0x00, 0x60, 0x01}},
        {"write config block", Encoded(CMD_WRITE_MEM, Concat({{0x20, 0x00, MEM_CONFIG}, Bytes(16, 0xAB)})),
         {0x02, 0x00, 0x60, 0x01}},
        {"key", Encoded(CMD_KEY, {1}), {0x02, 0x00, 0x60, 0x01}},
        {"telegram to nobody", Encoded(CMD_TELEGRAM, Telegram(1, {0x11, 0x22, 0x33}, 0, 0x0F, 0x40)),
         {0x02, 0x00, 0x60, 0x01}},
        // Not understood: no answer at all.
        {"unknown command", Encoded(0x33), {}},
        {"read with program selector", Encoded(CMD_READ_MEM, {0x00, 0x10, MEM_PROGRAM}), {}},
        {"write of 15 bytes", Encoded(CMD_WRITE_MEM, Concat({{0x20, 0x00, MEM_CONFIG}, Bytes(15, 1)})), {}},
        {"program write outside transfer", Encoded(CMD_WRITE_MEM, {0x01, 0x00, MEM_PROGRAM, 1, 2, 3, 4}), {}},
        {"firmware end outside transfer", Encoded(CMD_FIRMWARE_END), {}},
    };
    // A new harness for each row, so a row such as "begin" cannot leave the central in transfer
    // mode for the rows after it.
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.name);
        SimHarness sim;
        sim.SendBytes(c.request);
        // The key's result comes much later; only the immediate answer is looked at here.
        EXPECT_EQ(sim.Collect(Milliseconds(100)), c.answer);
    }
}

TEST(SimCommands, ReadAnswerCarriesAddressUnusedByteAndBlock)
{
    struct ReadCase {
        int blockSize;
        uint32_t address;
        std::size_t k;
    };
    // A read never passes the end of memory. At 0xFF80 a 248-byte block shrinks to 0x10000 -
    // 0xFF80 = 128 bytes, at 0xFFF8 a 16-byte block shrinks to 8, and at 0xFFFF only 1 byte comes
    // back.
    const std::vector<ReadCase> cases{
        {248, 0x0000, 248}, {248, 0x0010, 248}, {100, 0x1234, 100}, {248, 0xFF80, 128},
        {16, 0xFFF8, 8},    {248, 0xFFFF, 1},   {1, 0x8000, 1},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "block " << c.blockSize << " at " << c.address);
        SimConfig config;
        config.blockSize = c.blockSize;
        SimHarness sim(config);
        sim.central.Memory().Assign(Pattern());
        const Bytes answer = sim.Exchange(
            Request(CMD_READ_MEM, {static_cast<uint8_t>(c.address >> 8), static_cast<uint8_t>(c.address), MEM_CONFIG}));
        EXPECT_EQ(answer, ReadAnswer(c.address, c.k, Pattern()));
    }
}

TEST(SimCommands, ReadingBlockByBlockYieldsTheWholeMemory)
{
    SimHarness sim;
    sim.central.Memory().Assign(Pattern());
    Bytes memory;
    int blocks = 0;
    // Each read starts where the last one ended. The loop stops once the address reaches 0x10000,
    // and the blocks counter goes up in the loop's step.
    for (uint32_t address = 0; address < 0x10000; ++blocks) {
        const Bytes answer = sim.Exchange(
            Request(CMD_READ_MEM, {static_cast<uint8_t>(address >> 8), static_cast<uint8_t>(address), MEM_CONFIG}),
            Milliseconds(10));
        const std::vector<Bytes> frames = SplitFrames(answer);
        ASSERT_EQ(frames.size(), 1u) << "at " << address;
        // The length byte counts the two address bytes and the unused byte as well as the data, so
        // the data size is that length minus 3. The data itself runs from index 5, after command,
        // length and those three bytes, up to the two closing bytes.
        const std::size_t k = frames[0][1] - 3u;
        ASSERT_GT(k, 0u);
        memory.insert(memory.end(), frames[0].begin() + 5, frames[0].end() - 2);
        address += static_cast<uint32_t>(k);
    }
    EXPECT_EQ(blocks, 265); // 264 blocks of 248 and a last one of 64
    const SimImage expected = Pattern();
    EXPECT_TRUE(std::equal(memory.begin(), memory.end(), expected.begin(), expected.end()));
}

TEST(SimCommands, WriteStoresSixteenBytesAndNeverWrapsAround)
{
    SimHarness sim;
    sim.central.Memory().Assign(Pattern());
    Bytes block(16);
    std::iota(block.begin(), block.end(), 0xE0);

    ASSERT_EQ(sim.Exchange(Request(CMD_WRITE_MEM, Concat({{0x12, 0x34, MEM_CONFIG}, block}))), Encoded(CMD_ACK));
    // A 16-byte write at 0xFFF8 is still acknowledged, but only its first 8 bytes land, up to
    // 0xFFFF. The expected image below leaves 0x0000 onwards untouched, so nothing wraps to the
    // start.
    ASSERT_EQ(sim.Exchange(Request(CMD_WRITE_MEM, Concat({{0xFF, 0xF8, MEM_CONFIG}, block}))), Encoded(CMD_ACK));

    SimImage expected = Pattern();
    std::copy(block.begin(), block.end(), expected.begin() + 0x1234);
    std::copy(block.begin(), block.begin() + 8, expected.begin() + 0xFFF8);
    EXPECT_EQ(sim.central.Memory().Image(), expected);
}

TEST(SimCommands, BootLoaderRecordsTheFirmwareStreamInOrder)
{
    SimHarness sim;
    ASSERT_EQ(sim.Exchange(Request(CMD_BEGIN)), Encoded(CMD_BEGIN_OK));
    EXPECT_TRUE(sim.central.InTransfer());
    // The second record has a lower address than the first, and the third carries on right after
    // the first's 4 bytes. The boot loader must keep them in arrival order, not sort them by
    // address.
    const std::vector<std::pair<uint16_t, Bytes>> records{
        {0x0200, {1, 2, 3, 4}}, {0x0100, Bytes(200, 0x5A)}, {0x0204, {9, 8, 7, 6, 5}}};
    for (const auto& [address, data] : records) {
        const Bytes answer = sim.Exchange(Request(
            CMD_WRITE_MEM, Concat({{static_cast<uint8_t>(address >> 8), static_cast<uint8_t>(address), MEM_PROGRAM}, data})));
        ASSERT_EQ(answer, Encoded(CMD_ACK));
    }
    EXPECT_FALSE(sim.central.BootLoader().Ended());
    // The end is acknowledged at once; the restarted program reports a little later.
    sim.Send(Request(CMD_FIRMWARE_END));
    EXPECT_EQ(sim.Collect(Milliseconds(10)), Encoded(CMD_ACK));
    EXPECT_EQ(sim.Collect(Milliseconds(200)), Encoded(CMD_ACK));

    const auto& got = sim.central.BootLoader().Records();
    ASSERT_EQ(got.size(), records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(got[i].address, records[i].first);
        EXPECT_EQ(got[i].data, records[i].second);
    }
    EXPECT_TRUE(sim.central.BootLoader().Ended());
    EXPECT_FALSE(sim.central.InTransfer());
    // Configuration memory is not touched by program writes.
    EXPECT_EQ(sim.central.Memory().At(0x0200), SimMemoryGenerator::Generate(14, {}).at(0x0200));
}

// A second begin throws away the records of the first stream, so only the write to 0x0020 is left.
// Restart then ends transfer mode, and a program write made afterwards gets no answer and adds no
// record.
TEST(SimCommands, ANewBeginStartsANewFirmwareStreamAndRestartEndsTransfer)
{
    SimHarness sim;
    sim.Exchange(Request(CMD_BEGIN));
    sim.Exchange(Request(CMD_WRITE_MEM, {0x00, 0x10, MEM_PROGRAM, 1, 2, 3, 4}));
    sim.Exchange(Request(CMD_BEGIN));
    sim.Exchange(Request(CMD_WRITE_MEM, {0x00, 0x20, MEM_PROGRAM, 5, 6, 7, 8}));
    ASSERT_EQ(sim.central.BootLoader().Records().size(), 1u);
    EXPECT_EQ(sim.central.BootLoader().Records()[0].address, 0x0020);

    ASSERT_EQ(sim.Exchange(Request(CMD_RESTART)), Encoded(CMD_ACK));
    EXPECT_FALSE(sim.central.InTransfer());
    EXPECT_TRUE(sim.Exchange(Request(CMD_WRITE_MEM, {0x00, 0x30, MEM_PROGRAM, 1, 2, 3, 4})).empty());
    EXPECT_EQ(sim.central.BootLoader().Records().size(), 1u);
}

TEST(SimCommands, TelegramIsAcknowledgedThenTheDeviceAnswers)
{
    SimHarness sim;
    const SimRadioDevice blind = sim.central.Devices().Devices().at(0);

    // Status request without acknowledgement (byte 0 = 0), channel 2: one data reply.
    sim.Send(Request(CMD_TELEGRAM, Telegram(0, blind.code, 2, 0x0F, 0x40)));
    const std::vector<ArrivedByte> arrived = sim.Run(Milliseconds(200));
    Bytes stream;
    for (const ArrivedByte& b : arrived)
        stream.push_back(b.value);
    const std::vector<Bytes> frames = SplitFrames(stream);
    // Two frames come back: the central's acknowledgement first, then the device's status reply
    // wrapped as a telegram frame.
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0], Encoded(CMD_ACK));
    const SimTelegram status = DeviceStatus(blind, 0x02);
    EXPECT_EQ(frames[1], Encoded(CMD_TELEGRAM, Bytes(status.begin(), status.end())));
    // Byte 7 of the status telegram carries the device's position setting.
    EXPECT_EQ(status[7], blind.settings.position);
    // The radio reply comes the radio delay after the central's acknowledgement.
    EXPECT_GE((arrived.back().at - arrived.front().at).count(), SimConfig{}.radioDelay.count());
}

TEST(SimCommands, CommandTelegramAskingForAcknowledgementGetsTheDevicesAcknowledgement)
{
    SimHarness sim;
    const SimRadioCode dimmer = sim.central.Devices().Devices().at(1).code;
    // First byte 1 asks the device to acknowledge. The reply at frames[1] carries 2 there, with
    // the same code, channel, group and command but no extra data.
    const Bytes request = Telegram(1, dimmer, 1, 0x22, 0x05, {50, 1, 2});
    const std::vector<Bytes> frames = SplitFrames(sim.Exchange(Request(CMD_TELEGRAM, request)));
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0], Encoded(CMD_ACK));
    EXPECT_EQ(frames[1], Encoded(CMD_TELEGRAM, Telegram(2, dimmer, 1, 0x22, 0x05)));
    ASSERT_EQ(sim.central.Devices().Devices().at(1).received.size(), 1u);
    EXPECT_TRUE(std::equal(request.begin(), request.end(), sim.central.Devices().Devices().at(1).received[0].begin()));

    // The last command shows in the device's next status reply.
    const std::vector<Bytes> status = SplitFrames(sim.Exchange(Request(CMD_TELEGRAM, Telegram(0, dimmer, 1, 0x0F, 0x40))));
    ASSERT_EQ(status.size(), 2u);
    // In a frame, telegram byte n sits at index 2 + n, after command and length, so telegram bytes
    // 11 and 12 hold the group 0x22 and command 0x05 of the last command sent.
    EXPECT_EQ(status[1][2 + 11], 0x22);
    EXPECT_EQ(status[1][2 + 12], 0x05);
}

TEST(SimCommands, KeyResultArrivesLaterAsAFrameOfItsOwn)
{
    SimConfig config;
    // The result comes 800 ms after the key. The first 700 ms window therefore holds only the
    // acknowledgement, and the next 200 ms window catches the result: type 9, key 3, then the
    // first device's code.
    config.keyResultDelay = Milliseconds(800);
    config.keyResultType = 9;
    SimHarness sim(config);
    sim.Send(Request(CMD_KEY, {3}));
    EXPECT_EQ(sim.Collect(Milliseconds(700)), Encoded(CMD_ACK));
    const SimRadioCode code = sim.central.Devices().Devices().at(0).code;
    EXPECT_EQ(sim.Collect(Milliseconds(200)), Encoded(CMD_KEY, {9, 3, code[0], code[1], code[2], 1}));
}

} // namespace
} // namespace quillon::test
