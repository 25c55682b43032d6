/*
 * Drives the sensor held by the simulated central with radio telegrams and checks the telegrams it
 * sends back. Ask wraps a telegram in a CMD_TELEGRAM request, checks that the central acknowledges
 * first, and cuts every later frame down to its 18 telegram bytes: mode, three code bytes,
 * parameter, group, command, then extension bytes from offset 7. Memory access uses group 0x18:
 * command 1 reads and 2 answers, while 4, 3 and 5 open, write and close a write session. Status
 * requests use command 0x40 and are answered with 0x60. Expected replies are built from the
 * sensor's own memory and from SimSensor::ReadingsAt, so the tests follow the virtual clock
 * instead of fixed values.
 */
#include "SimHarness.h"
#include "SimSensor.h"

#include <gtest/gtest.h>

#include <chrono>

// The environment sensor's memory through group-0x18 telegrams, and its status replies.
namespace quillon::test {
namespace {

constexpr uint8_t kGroup = 0x18;

class SimSensorTest : public testing::Test {
protected:
    // Sends a telegram to the sensor; returns the telegrams that come back (the central's own
    // acknowledgement must come first and is checked here).
    std::vector<Bytes> Ask(uint8_t mode, uint8_t parameter, uint8_t group, uint8_t command, const Bytes& extension = {})
    {
        const std::vector<Bytes> frames =
            SplitFrames(sim.Exchange(Request(CMD_TELEGRAM, Telegram(mode, code, parameter, group, command, extension))));
        // An empty split means no answer or a broken stream, and returning early keeps the
        // indexing below from running on nothing.
        EXPECT_FALSE(frames.empty());
        if (frames.empty())
            return {};
        EXPECT_EQ(frames[0], Encoded(CMD_ACK));
        std::vector<Bytes> telegrams;
        for (std::size_t i = 1; i < frames.size(); ++i) {
            EXPECT_EQ(frames[i][0], CMD_TELEGRAM);
            EXPECT_EQ(frames[i][1], 18);
            // Drops the command and length bytes at the front and the two CRC bytes at the end,
            // which leaves the 18-byte telegram.
            telegrams.emplace_back(frames[i].begin() + 2, frames[i].end() - 2);
        }
        return telegrams;
    }

    // Parameter k is the byte count and the extension is the address, high byte first. Mode 1 also
    // asks for an acknowledgement telegram.
    std::vector<Bytes> Read(uint16_t address, uint8_t k, uint8_t mode = 0)
    {
        return Ask(mode, k, kGroup, 1, {static_cast<uint8_t>(address >> 8), static_cast<uint8_t>(address)});
    }

    SimHarness sim;
    // Initialised from sim, which is declared first and so is built first. Swapping the two
    // members would read the sensor of a harness that does not exist yet.
    SimRadioCode code = sim.central.Sensor().Code();
};

TEST_F(SimSensorTest, GeneratedSensorHasItsCodeAndRevision)
{
    EXPECT_EQ(code, (SimRadioCode{0x69, 0x0A, 0x1B}));
    EXPECT_EQ(sim.central.Sensor().Memory().At(0x31), 1);
    // The central knows the sensor as one of its devices.
    const auto& memory = sim.central.Memory();
    bool found = false;
    // The central holds 81 device records of 7 bytes starting at 0x40, and any record whose first
    // three bytes are the sensor's code counts as a match.
    for (uint32_t i = 0; i < 81 && !found; ++i)
        found = memory.At(0x40 + 7 * i) == 0x69 && memory.At(0x41 + 7 * i) == 0x0A && memory.At(0x42 + 7 * i) == 0x1B;
    EXPECT_TRUE(found);
}

TEST_F(SimSensorTest, ReadRequestIsAnsweredWithCountAddressAndData)
{
    struct ReadCase {
        uint16_t address;
        uint8_t k;
        uint8_t expectedCount;
    };
    // Each case asks for k bytes, and the count in the reply's parameter byte is k. The exception
    // is 0xFFFE, where only two addresses remain below 0x10000, so 5 becomes 2.
    for (const ReadCase& c : std::vector<ReadCase>{{0x0310, 3, 3}, {0x0100, 8, 8}, {0x1200, 1, 1}, {0xFFFE, 5, 2}}) {
        SCOPED_TRACE(c.address);
        const std::vector<Bytes> replies = Read(c.address, c.k);
        ASSERT_EQ(replies.size(), 1u);
        // The reply is mode 0 and command 2, with the address repeated at offsets 7 and 8 and the
        // data from offset 9. The data is copied from the sensor's memory itself.
        Bytes expected = Telegram(0, code, c.expectedCount, kGroup, 2,
                                  {static_cast<uint8_t>(c.address >> 8), static_cast<uint8_t>(c.address)});
        const std::vector<uint8_t> data = sim.central.Sensor().Memory().Read(c.address, c.expectedCount);
        std::copy(data.begin(), data.end(), expected.begin() + 9);
        EXPECT_EQ(replies[0], expected);
    }
}

TEST_F(SimSensorTest, ReadRequestAskingForAcknowledgementGetsItFirst)
{
    // With mode 1 the sensor first echoes the request in mode 2 without an extension, then sends
    // the normal mode-0 reply with command 2.
    const std::vector<Bytes> replies = Read(0x0310, 3, 1);
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replies[0], Telegram(2, code, 3, kGroup, 1));
    EXPECT_EQ(replies[1][0], 0);
    EXPECT_EQ(replies[1][6], 2);
}

TEST_F(SimSensorTest, WriteSessionStoresBlocksThatReadBackTheSame)
{
    // Command 4 opens the session. Like every write step, it is acknowledged only by the same
    // telegram in mode 2 without an extension.
    ASSERT_EQ(Ask(1, 0, kGroup, 4), (std::vector<Bytes>{Telegram(2, code, 0, kGroup, 4)}));
    EXPECT_TRUE(sim.central.Sensor().InWriteSession());

    // 20 bytes as blocks of 8, 8 and 4.
    Bytes written(20);
    for (std::size_t i = 0; i < written.size(); ++i)
        written[i] = static_cast<uint8_t>(0xA0 + i);
    // Offsets 0 and 8 send 8 bytes each, and offset 16 sends 20 − 16 = 4.
    for (uint16_t offset = 0; offset < 20; offset += 8) {
        const auto k = static_cast<uint8_t>(std::min(8, 20 - offset));
        const uint16_t address = 0x0120 + offset;
        // The extension holds the address high and low, then the k data bytes; k also goes into
        // the parameter byte.
        Bytes extension(2 + k);
        extension[0] = static_cast<uint8_t>(address >> 8);
        extension[1] = static_cast<uint8_t>(address);
        std::copy_n(written.begin() + offset, k, extension.begin() + 2);
        ASSERT_EQ(Ask(1, k, kGroup, 3, extension), (std::vector<Bytes>{Telegram(2, code, k, kGroup, 3)}));
    }
    // Command 5 closes the session, which must then count as one completed session.
    ASSERT_EQ(Ask(1, 0, kGroup, 5), (std::vector<Bytes>{Telegram(2, code, 0, kGroup, 5)}));
    EXPECT_FALSE(sim.central.Sensor().InWriteSession());
    EXPECT_EQ(sim.central.Sensor().WriteSessionsCompleted(), 1);

    EXPECT_EQ(sim.central.Sensor().Memory().Read(0x0120, 20), written);
    // The byte after the 20 written must not carry the pattern's next value, 0xB4, which shows the
    // write stopped at its length.
    EXPECT_NE(sim.central.Sensor().Memory().At(0x0120 + 20), 0xA0 + 20);
    Bytes readBack;
    for (uint16_t offset = 0; offset < 20; offset += 8) {
        const auto k = static_cast<uint8_t>(std::min(8, 20 - offset));
        const std::vector<Bytes> reply = Read(static_cast<uint16_t>(0x0120 + offset), k);
        ASSERT_EQ(reply.size(), 1u);
        // Byte 4 of each reply is its count, so the data taken from offset 9 is exactly as long as
        // the reply says.
        readBack.insert(readBack.end(), reply[0].begin() + 9, reply[0].begin() + 9 + reply[0][4]);
    }
    EXPECT_EQ(readBack, written);
}

TEST_F(SimSensorTest, StatusRepliesCarryTheReplyBitAndTheirReadings)
{
    // A mode-0 status request to group 0x13. The reply keeps the group and answers command 0x40
    // with 0x60.
    const std::vector<Bytes> readings = Ask(0, 0, 0x13, 0x40);
    ASSERT_EQ(readings.size(), 1u);
    const Bytes& r = readings[0];
    EXPECT_EQ(r[5], 0x13);
    EXPECT_EQ(r[6], 0x60);
    EXPECT_TRUE(r[7] & 0x04); // brightness measured in the first minute
    // The readings of the minute it was asked in.
    const SimTelegram expected = SimSensor::ReadingsAt(code, sim.clock.Now());
    EXPECT_EQ(r, Bytes(expected.begin(), expected.end()));
    // The temperature is 11 bits, the low three bits of byte 12 above byte 13, offset by 400
    // tenths of a degree. For example, bytes 0x02 and 0x6C give 620 − 400 = 220, which is 22.0
    // degrees and within the expected range. The mask 0x7FF leaves out byte 12's top bit, the rain
    // flag.
    const int temperatureTenths = (((r[12] << 8) & 0x7FF) | r[13]) - 400;
    EXPECT_GE(temperatureTenths, 195);
    EXPECT_LT(temperatureTenths, 235);

    // Setting the clock (acknowledged) shows in the clock status.
    const Bytes time{0x00, 0x01, 0x25, 0x03, 0x02, 0x18, 0x09, 0x41, 0x07, 0x00};
    // Setting the clock uses mode 1, parameter 0xFF, group 0x10 and command 0x80. The only reply
    // is its mode-2 acknowledgement.
    ASSERT_EQ(Ask(1, 0xFF, 0x10, 0x80, time), (std::vector<Bytes>{Telegram(2, code, 0xFF, 0x10, 0x80)}));
    const std::vector<Bytes> clock = Ask(0, 0, 0x10, 0x40);
    ASSERT_EQ(clock.size(), 1u);
    EXPECT_EQ(clock[0][6], 0x60);
    EXPECT_EQ(clock[0][8], 1);
    // Clock status bytes 9 to 15 repeat the seven time bytes at extension offsets 2 to 8, because
    // no virtual time passed between setting the clock and asking for it.
    EXPECT_EQ(Bytes(clock[0].begin() + 9, clock[0].begin() + 16), Bytes(time.begin() + 2, time.begin() + 9));
}

// The readings move a step every minute, the clock runs on from where it was set; both follow
// the engine's clock, so a test that knows the time knows what the sensor says.
TEST_F(SimSensorTest, ReadingsAndClockFollowTheEnginesTime)
{
    struct Moment {
        int minute;
        bool brightnessMeasured;
        bool rain;
    };
    // The moments must be in rising order, because each one is reached by moving the clock forward
    // to one second into that minute.
    for (const Moment& m : std::vector<Moment>{{1, true, false}, {6, true, true}, {9, false, true}, {12, true, false}}) {
        SCOPED_TRACE(m.minute);
        // The step is the target minus the current time. For example, minute 6 after minute 1
        // gives 361000 − 61000 = 300000 ms.
        sim.clock.Advance(Milliseconds(60000LL * m.minute) + Milliseconds(1000) - sim.clock.Now());
        const std::vector<Bytes> readings = Ask(0, 0, 0x13, 0x40);
        ASSERT_EQ(readings.size(), 1u);
        const SimTelegram expected = SimSensor::ReadingsAt(code, std::chrono::minutes(m.minute));
        EXPECT_EQ(readings[0], Bytes(expected.begin(), expected.end()));
        EXPECT_EQ((readings[0][7] & 0x04) != 0, m.brightnessMeasured);
        EXPECT_EQ((readings[0][12] & 0x80) != 0, m.rain);
    }
    const SimTelegram first = SimSensor::ReadingsAt(code, std::chrono::minutes(1));
    const SimTelegram later = SimSensor::ReadingsAt(code, std::chrono::minutes(2));
    // Consecutive minutes must give different telegrams, which shows the readings really change
    // rather than repeating one telegram.
    EXPECT_NE(Bytes(first.begin(), first.end()), Bytes(later.begin(), later.end())) << "they move";

    // Set to 23:59:30 on Sunday 31 December 2028; 95 s later it is 00:01:05 on Monday 1 January 2029.
    const Bytes time{0x00, 0x01, 0x28, 0x12, 0x00, 0x31, 0x23, 0x59, 0x30, 0x00};
    // The set telegram is acknowledged by exactly one telegram, and the sensor then reports that
    // its clock was set.
    ASSERT_EQ(Ask(1, 0xFF, 0x10, 0x80, time).size(), 1u);
    EXPECT_TRUE(sim.central.Sensor().ClockWasSet());
    sim.clock.Advance(Milliseconds(95000));
    const std::vector<Bytes> clock = Ask(0, 0, 0x10, 0x40);
    ASSERT_EQ(clock.size(), 1u);
    // The seven bytes are year, month, weekday, day, hour, minute and second in BCD. Adding 95 s
    // to 23:59:30 rolls over the minute, hour, day, weekday, month and year at once.
    EXPECT_EQ(Bytes(clock[0].begin() + 9, clock[0].begin() + 16), (Bytes{0x29, 0x01, 0x01, 0x01, 0x00, 0x01, 0x05}));
}

} // namespace
} // namespace quillon::test
