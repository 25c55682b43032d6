/*
 * Drives the sensor read and write jobs, and SensorReadRange directly, against the simulated
 * central's sensor, which answers telegrams for the sensor code the fixture sets. Requests decodes
 * the sensor-memory telegrams that were sent into command, address, count and mode byte. Tests
 * compare those with the manager's read or write ranges split into blocks of up to eight bytes,
 * and compare the manager's sensor image with the simulated sensor memory. ReplyOnce and DataReply
 * answer one block with a hand-made reply, and clock hooks set CANCEL inside a range or between
 * ranges.
 */
#include "JobFixture.h"

#include "JobRun.h"
#include "SimSensor.h"

namespace quillon::test {
namespace {

using namespace std::chrono_literals;

const std::string kDoneEvent = PostEvent(MSG_SENSOR_JOB_DONE);
const std::string kFailedEvent = PostEvent(MSG_JOB_FAILED);

class SensorTest : public JobTest {
protected:
    // Each test starts with this code. 0x69, its first byte, is what DataReply puts in telegram
    // byte 1 for a reply of this sensor, and 0x6A there stands for another sensor.
    SensorTest() { Context().sensorCode = "69 0A 1B"; }

    Bytes SensorImage(uint32_t address, uint32_t count) const
    {
        Bytes bytes(count, 0);
        // ReadSensor returns 0 on success; a failure is reported through the expectation and
        // leaves zeros in the returned bytes.
        EXPECT_EQ(manager.ReadSensor(address, count, bytes.data()), 0);
        return bytes;
    }
    // Reads the simulated sensor's memory directly, with no link traffic.
    Bytes SensorMemory(uint32_t address, uint32_t count) const { return central->Sensor().Memory().Read(address, count); }

    // The sensor-memory telegrams sent, as (command, address, count, byte 0).
    struct Request {
        uint8_t command;
        uint32_t address;
        uint8_t count;
        uint8_t mode;
        bool operator==(const Request&) const = default;
    };
    std::vector<Request> Requests() const
    {
        std::vector<Request> requests;
        for (const LinkPacket& p : Sent(CMD_TELEGRAM)) {
            // Only telegrams of the sensor-memory group count; bytes 7 and 8 of the telegram data
            // are the high and low bytes of the address.
            if (p.data[telegram::kGroup] == telegram::kSensorMemoryGroup)
                requests.push_back({p.data[telegram::kCommand], static_cast<uint32_t>((p.data[7] << 8) | p.data[8]),
                                    p.data[telegram::kParameter], p.data[telegram::kMode]});
        }
        return requests;
    }
};

TEST_F(SensorTest, ReadFillsTheImageAlongTheReadRanges)
{
    SetJob(JOB_SENSOR_READ);
    ASSERT_EQ(SensorReadThread(Context(), manager), kOk);
    EXPECT_EQ(Events(), std::vector<std::string>{kDoneEvent});
    uint32_t start = 0;
    uint32_t count = 0;
    int total = 0;
    std::size_t blocks = 0;
    for (int i = 0; Succeeded(manager.GetSensorReadRange(i, start, count, total)); ++i) {
        EXPECT_EQ(SensorImage(start, count), SensorMemory(start, count)) << "range " << i;
        // (count + 7) / 8 rounds up to whole blocks: a 20-byte range takes 3 blocks.
        blocks += (count + 7) / 8;
    }
    const std::vector<Request> requests = Requests();
    // One request for each block means no block was asked for twice.
    EXPECT_EQ(requests.size(), blocks);
    for (const Request& r : requests) {
        EXPECT_EQ(r.command, 1);
        EXPECT_EQ(r.mode, 0);
    }
    EXPECT_EQ(Context().progress.load(), 100u);
    EXPECT_FALSE(Context().IsSet(BUSY_SENSOR_READ));
}

TEST_F(SensorTest, WithTheAcknowledgeSwitchTheReadAsksForTheSensorsAcknowledgement)
{
    JobRun run(Context(), BUSY_SENSOR_READ);
    // The two numbers after manager are this range's index and the number of ranges, which split
    // the progress between them, as TwoRangesShareTheProgressHalfEach shows.
    ASSERT_TRUE(SensorReadRange(0x300, 16, Context(), manager, 0, 1, SensorAcknowledge::On));
    // With the acknowledge switch on, byte 0 (mode) of each request is 1 instead of 0.
    EXPECT_EQ(Requests(), (std::vector<Request>{{1, 0x300, 8, 1}, {1, 0x308, 8, 1}}));
    EXPECT_EQ(SensorImage(0x300, 16), SensorMemory(0x300, 16));
}

TEST_F(SensorTest, RangeOfTwentyBytesGoesAsEightEightAndFour)
{
    ASSERT_TRUE(SensorReadRange(0x300, 20, Context(), manager, 0, 1, SensorAcknowledge::Off));
    EXPECT_EQ(Requests(), (std::vector<Request>{{1, 0x300, 8, 0}, {1, 0x308, 8, 0}, {1, 0x310, 4, 0}}));
    EXPECT_EQ(SensorImage(0x300, 20), SensorMemory(0x300, 20));
}

TEST_F(SensorTest, TwoRangesShareTheProgressHalfEach)
{
    std::vector<uint32_t> seen;
    clock.hook = [&] {
        // Only changes are recorded, so seen holds each progress value once.
        if (seen.empty() || seen.back() != Context().progress.load())
            seen.push_back(Context().progress.load());
    };
    ASSERT_TRUE(SensorReadRange(0x300, 16, Context(), manager, 0, 2, SensorAcknowledge::Off));
    EXPECT_EQ(Context().progress.load(), 50u);
    ASSERT_TRUE(SensorReadRange(0x400, 16, Context(), manager, 1, 2, SensorAcknowledge::Off));
    EXPECT_EQ(Context().progress.load(), 100u);
    // Each 16-byte range is two blocks, so each block is a quarter: 0 and 25 in the first range,
    // 50 and 75 in the second. 100 is reached after the last sleep, where the hook never sees it.
    EXPECT_EQ(seen, (std::vector<uint32_t>{0, 25, 50, 75}));
}

// Answers a telegram of the given block once with the central's acknowledgement and a made-up reply.
InterceptPort::Intercept ReplyOnce(uint32_t address, std::function<Bytes(const Bytes& request)> reply)
{
    // The flag lives in a shared_ptr so that every copy of the returned function shares the one
    // "already answered" state.
    auto done = std::make_shared<bool>(false);
    return [address, reply, done](const Bytes& frame) -> std::optional<Bytes> {
        // The telegram starts at byte 2 of the frame, so frame[2 + 7] and frame[2 + 8] are its
        // address bytes.
        if (*done || frame[0] != CMD_TELEGRAM || static_cast<uint32_t>((frame[2 + 7] << 8) | frame[2 + 8]) != address)
            return std::nullopt;
        *done = true;
        Bytes answer = Frame(CMD_ACK, {});
        // The request telegram is the 18 bytes from frame byte 2; the reply is sent back in a
        // CMD_TELEGRAM frame placed after the ACK, and both go out as one queued answer.
        const Bytes telegram = reply(Bytes(frame.begin() + 2, frame.begin() + 2 + 18));
        const Bytes relayed = Frame(CMD_TELEGRAM, telegram);
        answer.insert(answer.end(), relayed.begin(), relayed.end());
        return answer;
    };
}

// An 18-byte reply telegram: codeByte0 in byte 1, bytes 2 and 3 copied from the request, count in
// byte 4, the address in bytes 7 and 8, and fill in bytes 9 to 17.
Bytes DataReply(const Bytes& request, uint8_t count, uint16_t address, uint8_t codeByte0, uint8_t fill)
{
    Bytes t(18, 0);
    t[0] = 0;
    t[1] = codeByte0;
    t[2] = request[2];
    t[3] = request[3];
    t[4] = count;
    t[5] = 0x18;
    t[6] = 2;
    t[7] = static_cast<uint8_t>(address >> 8);
    t[8] = static_cast<uint8_t>(address & 0xFF);
    for (std::size_t i = 9; i < 18; ++i)
        t[i] = fill;
    return t;
}

TEST_F(SensorTest, ReplyWithoutBytesStoresNothingButTheBlockCounts)
{
    // The marker is stored first so that any write to 0x308 by the read would show.
    const Bytes marker(8, 0xA5);
    ASSERT_EQ(manager.StoreSensorData(0x308, 8, marker.data()), 0);
    // A reply with count 0 for the block at 0x308, and 0xEE in all of its data bytes.
    Intercept(ReplyOnce(0x308, [](const Bytes& request) { return DataReply(request, 0, 0x308, 0x69, 0xEE); }));
    ASSERT_TRUE(SensorReadRange(0x300, 24, Context(), manager, 0, 1, SensorAcknowledge::Off));
    EXPECT_EQ(SensorImage(0x308, 8), marker);
    EXPECT_EQ(SensorImage(0x310, 8), SensorMemory(0x310, 8));
    // The central saw the blocks around the one answered here, each once.
    EXPECT_EQ(Requests(), (std::vector<Request>{{1, 0x300, 8, 0}, {1, 0x310, 8, 0}}));
}

// A reply that is not the answer to this block fails the attempt; the repeated attempt stores
// the sensor's own bytes.
struct BadReplyCase {
    const char* name;
    uint8_t count;
    uint16_t address;
    uint8_t codeByte0;
};

class SensorBadReplyTest : public SensorTest, public ::testing::WithParamInterface<BadReplyCase> {};

TEST_P(SensorBadReplyTest, IsNotStoredAndTheBlockIsAskedAgain)
{
    const BadReplyCase& c = GetParam();
    // Each case changes one field of an otherwise valid reply for 0x308: the address of the block
    // before it, the code byte of another sensor, or a count of 9 where 8 were asked for.
    Intercept(ReplyOnce(0x308, [c](const Bytes& request) {
        return DataReply(request, c.count, c.address, c.codeByte0, 0xEE);
    }));
    ASSERT_TRUE(SensorReadRange(0x300, 24, Context(), manager, 0, 1, SensorAcknowledge::Off));
    EXPECT_EQ(SensorImage(0x300, 24), SensorMemory(0x300, 24));
    // The first request for 0x308 was answered here; the central saw the repeated one.
    EXPECT_EQ(Requests(), (std::vector<Request>{{1, 0x300, 8, 0}, {1, 0x308, 8, 0}, {1, 0x310, 8, 0}}));
}

INSTANTIATE_TEST_SUITE_P(Replies, SensorBadReplyTest,
                         ::testing::Values(BadReplyCase{"LateReplyOfTheBlockBefore", 8, 0x300, 0x69},
                                           BadReplyCase{"AnotherSensor", 8, 0x308, 0x6A},
                                           BadReplyCase{"MoreBytesThanAsked", 9, 0x308, 0x69}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SensorTest, SilentSensorFailsTheBlockAfterSevenAttempts)
{
    SetJob(JOB_SENSOR_READ);
    Context().sensorCode = "11 22 33"; // nobody answers this code
    ASSERT_EQ(SensorReadThread(Context(), manager), kFailed);
    EXPECT_EQ(Events(), (std::vector<std::string>{kFailedEvent, ErrorEvent("Fehler bei Datenübertragung.\n\nCode: 80")}));
    // Seven requests, all for the first block, before the job gives up.
    EXPECT_EQ(Requests().size(), 7u);
    EXPECT_FALSE(Context().IsSet(BUSY_SENSOR_READ));
}

TEST_F(SensorTest, EmptySensorCodeFailsTheReadAtOnceAndTheWriteWithoutBox)
{
    Context().sensorCode.clear();
    SetJob(JOB_SENSOR_READ);
    ASSERT_EQ(SensorReadThread(Context(), manager), kFailed);
    EXPECT_EQ(Events(), (std::vector<std::string>{kFailedEvent, ErrorEvent("Fehler bei Datenübertragung.\n\nCode: 80")}));
    log.Clear();
    SetJob(JOB_SENSOR_WRITE);
    ASSERT_EQ(SensorWriteThread(Context(), manager), kFailed);
    EXPECT_EQ(Events(), std::vector<std::string>{kFailedEvent});
    // With no sensor code the write sends no frame at all and shows no box; only the failure is
    // posted.
    EXPECT_TRUE(SentAll().empty());
}

TEST_F(SensorTest, WriteSendsTheImageAlongTheWriteRangesBetweenBeginAndEnd)
{
    // The first write range is looked up before the read so that the bytes changed below fall
    // inside it.
    uint32_t start = 0;
    uint32_t count = 0;
    int total = 0;
    ASSERT_EQ(manager.GetSensorWriteRange(0, start, count, total), 0);
    // The image as read, with changed bytes in the first write range.
    SetJob(JOB_SENSOR_READ);
    ASSERT_EQ(SensorReadThread(Context(), manager), kOk);
    const Bytes changed{0x01, 0x02, 0x03};
    ASSERT_EQ(manager.StoreSensorData(start, 3, changed.data()), 0);
    // Received frames and events are cleared so the counts and events checked below cover only the
    // write.
    central->ClearReceived();
    log.Clear();
    SetJob(JOB_SENSOR_WRITE);
    ASSERT_EQ(SensorWriteThread(Context(), manager), kOk);
    EXPECT_EQ(Events(), std::vector<std::string>{kDoneEvent});
    std::size_t blocks = 0;
    for (int i = 0; Succeeded(manager.GetSensorWriteRange(i, start, count, total)); ++i) {
        EXPECT_EQ(SensorMemory(start, count), SensorImage(start, count)) << "range " << i;
        blocks += (count + 7) / 8;
    }
    const std::vector<Request> requests = Requests();
    // Two more than the blocks: command 4 opens the write first and command 5 closes it last.
    ASSERT_EQ(requests.size(), blocks + 2);
    EXPECT_EQ(requests.front().command, 4);
    EXPECT_EQ(requests.back().command, 5);
    EXPECT_EQ(central->Sensor().WriteSessionsCompleted(), 1);
    EXPECT_EQ(Context().progress.load(), 100u);
}

TEST_F(SensorTest, CancelDuringABlockFailsItsAttemptsAtOnce)
{
    SetJob(JOB_SENSOR_READ);
    // Unlike a cancelled whole-memory read, a cancelled sensor read shows the Code 80 box.
    CancelAt(1000ms);
    ASSERT_EQ(SensorReadThread(Context(), manager), kFailed);
    EXPECT_EQ(Events(), (std::vector<std::string>{kFailedEvent, ErrorEvent("Fehler bei Datenübertragung.\n\nCode: 80")}));
    EXPECT_LE(clock.Now() - CancelledAt(), 60ms);
}

TEST_F(SensorTest, CancelInsideAWriteRangeFailsItWithCode80aAtOnce)
{
    SetJob(JOB_SENSOR_WRITE);
    clock.hook = [this] {
        // Two requests are the begin-write and the first block; CANCEL is set at the next sleep
        // and its time is recorded.
        if (Requests().size() >= 2 && !Context().Cancelled()) {
            Context().SetFlags(CANCEL);
            CancelAt(clock.Now());
        }
    };
    EXPECT_EQ(SensorWriteThread(Context(), manager), kFailed);
    // The begin-write and the first block went out; the next block's attempts failed without traffic.
    EXPECT_EQ(Requests().size(), 2u);
    // The failing block shows Code 80a, not the read's 80.
    EXPECT_EQ(Events(), (std::vector<std::string>{kFailedEvent, ErrorEvent("Fehler bei Datenübertragung.\n\nCode: 80a")}));
    EXPECT_FALSE(Context().IsSet(BUSY_SENSOR_WRITE));
}

TEST_F(SensorTest, CancelBetweenWriteRangesEndsQuietlyWithoutTheEndWrite)
{
    SetJob(JOB_SENSOR_WRITE);
    uint32_t start = 0;
    uint32_t count = 0;
    int total = 0;
    ASSERT_EQ(manager.GetSensorWriteRange(0, start, count, total), 0);
    ASSERT_GE(total, 2);
    // Each range's share of the progress, for example 100 / 3 = 33 when there are three write
    // ranges.
    const uint32_t firstShare = 100u / static_cast<uint32_t>(total);
    // The progress reaches the first range's share only once that range is done, in the pause after it.
    clock.hook = [this, firstShare] {
        // CANCEL is set at the first sleep where the progress has reached the first range's share,
        // which is the pause after that range.
        if (!Context().Cancelled() && Context().progress.load() >= firstShare)
            Context().SetFlags(CANCEL);
    };
    EXPECT_EQ(SensorWriteThread(Context(), manager), kFailed);
    EXPECT_TRUE(Events().empty());
    // The begin-write plus the blocks of the first range, and no end-write after them.
    EXPECT_EQ(Requests().size(), 1 + (count + 7) / 8);
    // Without the end-write, the simulated sensor is still in its write session.
    EXPECT_TRUE(central->Sensor().InWriteSession());
}

} // namespace
} // namespace quillon::test
