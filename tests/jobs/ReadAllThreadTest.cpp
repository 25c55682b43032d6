/*
 * Runs ReadAllThread against the simulated central in virtual time and checks what the job leaves
 * behind: the boxes and posts in their order, the frames sent, the read image compared byte for
 * byte with the central's memory, the progress and the BUSY_READ flag. Each test in ReadAllTest
 * and its parameterised children starts with the read job set. Tests change the central's revision
 * or faults with UseCentral and SetFault, answer or swallow single request frames through
 * Intercept, and set CANCEL at chosen points through the clock hook, which runs after every sleep
 * of the job.
 */
#include "JobFixture.h"

#include "CSpeicher.h"
#include "LinkExchange.h"

namespace quillon::test {
namespace {

using namespace std::chrono_literals;

class ReadAllTest : public JobTest {
protected:
    ReadAllTest() { SetJob(JOB_READ); }
    // The default extent of ReadAllThread is used here; the default central is read only through
    // its fast-read ranges, as the first test shows.
    int Run() { return ReadAllThread(Context(), manager); }
};

TEST_F(ReadAllTest, CentralOfTheProgramsRevisionIsReadThroughTheFastRangesOnly)
{
    ASSERT_EQ(Run(), kOk);
    EXPECT_EQ(Events(), std::vector<std::string>{PostEvent(MSG_JOB_DONE)});
    const std::vector<LinkPacket> sent = SentAll();
    ASSERT_GE(sent.size(), 3u);
    EXPECT_EQ(sent.front().command, CMD_BEGIN);
    EXPECT_EQ(sent.back().command, CMD_RESTART);
    // sent[1] is the first memory request, and it asks for address 0, the first block, before any
    // fast range is read.
    EXPECT_EQ(RequestAddress(sent[1]), 0u);
    // Every read lies inside one fast-read range (or is the first block) and each range is covered.
    uint32_t start = 0;
    uint32_t count = 0;
    // GetFastReadRange succeeds for indices 0, 1, 2 and so on until the manager has no more
    // ranges, and each of those ranges must match the central.
    for (int i = 0; Succeeded(manager.GetFastReadRange(i, start, count)); ++i)
        EXPECT_EQ(ImageBytes(manager.readImage(), start, count), CentralBytes(start, count)) << "range " << i;
    // 0xFFC0 / 248 is exactly 264, so reading those bytes block by block takes 264 requests;
    // staying below that shows only the fast ranges were asked for.
    EXPECT_LT(Sent(CMD_READ_MEM).size(), 0xFFC0u / 248u);
    EXPECT_EQ(manager.GetImageVersion(ImageCopy::Current), 14);
    EXPECT_EQ(Context().progress.load(), 100u);
    EXPECT_FALSE(Context().IsSet(BUSY_READ));
    EXPECT_FALSE(central->InTransfer());
}

TEST_F(ReadAllTest, DoneComesFiveSecondsAfterTheRestartAndBusyIsClearedBeforeThat)
{
    Milliseconds restartAt{0};
    bool busyDuringWait = true;
    // The first sleep after a RESTART frame went out records the time; each later sleep folds
    // BUSY_READ into busyDuringWait, which stays true only if the flag was set at all of them.
    clock.hook = [&] {
        if (restartAt == Milliseconds(0) && !Sent(CMD_RESTART).empty())
            restartAt = clock.Now();
        else if (restartAt != Milliseconds(0))
            busyDuringWait = busyDuringWait && Context().IsSet(BUSY_READ);
    };
    ASSERT_EQ(Run(), kOk);
    EXPECT_FALSE(busyDuringWait);
    // restartAt is taken at the first sleep after the restart was sent, which may come after the
    // send itself, so the bound is kept just under five seconds.
    EXPECT_GE(clock.Now() - restartAt, 4900ms);
}

class ReadRevisionTest : public ReadAllTest, public ::testing::WithParamInterface<int> {};

TEST_P(ReadRevisionTest, WholeMemoryIsReadAndPortedToTheProgramsRevision)
{
    SimConfig config;
    config.revision = GetParam();
    UseCentral(config);
    ASSERT_EQ(Run(), kOk);
    EXPECT_EQ(Events(), std::vector<std::string>{PostEvent(MSG_JOB_DONE)});
    ASSERT_NE(manager.readImage(), nullptr);
    EXPECT_EQ(manager.readImage()->GetVersion(), GetParam());
    EXPECT_EQ(ImageBytes(manager.readImage(), 0, 0x10000), CentralBytes(0, 0x10000));
    // One request for the first block, then 0xFFC0 / 248 = 264 full blocks with no remainder,
    // since 264 × 248 = 0xFFC0: 265 requests in all.
    EXPECT_EQ(Sent(CMD_READ_MEM).size(), 1u + 0xFFC0u / 248u + (0xFFC0u % 248u != 0 ? 1u : 0u));
    const CSpeicher& read = *manager.readImage();
    const CSpeicher& current = *manager.currentImage();
    EXPECT_EQ(current.GetVersion(), 14);
    // After the read is ported to revision 14, the own address, location and settings keep the hex
    // text they had in the read image.
    EXPECT_EQ(current.GetOwnAddressHex(), read.GetOwnAddressHex());
    EXPECT_EQ(current.GetLocationHex(), read.GetLocationHex());
    EXPECT_EQ(current.GetSettingsHex(), read.GetSettingsHex());
}

INSTANTIATE_TEST_SUITE_P(EveryRevision, ReadRevisionTest, ::testing::Values(1, 2, 3, 4, 5, 6, 10, 11, 12, 13));

TEST_F(ReadAllTest, RevisionWithoutImageClassFailsTheFirstBlock)
{
    SimConfig config;
    config.revision = 35;
    UseCentral(config);
    ASSERT_EQ(Run(), kFailed);
    // The first box is the memory model's own; it is held back with the job's boxes until the
    // job has let go of its locks.
    EXPECT_EQ(Events(), (std::vector<std::string>{ErrorEvent("EE-Design nicht implementiert"),
                                                  InfoEvent("Erster Speicherzugriff fehlgeschlagen \nLCode: 35"),
                                                  PostEvent(MSG_JOB_FAILED),
                                                  ErrorEvent("Fehler bei Datenübertragung.\n\nCode: 78")}));
    // Only the first block was asked for; the job stops once it fails.
    EXPECT_EQ(Sent(CMD_READ_MEM).size(), 1u);
    // Three values, one for each box in order; the post between them is not counted. Each box was
    // shown while locks.job was free.
    EXPECT_EQ(log.LockFreeDuringBoxes(), (std::vector<bool>{true, true, true}));
    EXPECT_FALSE(Context().IsSet(BUSY_READ));
}

// A wrong frame is not the answer: each begin waits out its time, and only a central that
// never answers rightly ends the job, as a fault of the talk (Code 14), after six attempts.
TEST_F(ReadAllTest, WrongAnswersToEveryBeginEndTheJobAfterSixAttempts)
{
    central->SetFault(FaultKind::WrongCommand);
    ASSERT_EQ(Run(), kFailed);
    EXPECT_EQ(Events(), (std::vector<std::string>{ErrorEvent("Fehler bei Kommunikation.\n\nCode: 14"),
                                                  PostEvent(MSG_JOB_FAILED)}));
    // Six frames in all, one for each begin attempt, and nothing is sent after the last of them.
    EXPECT_EQ(SentAll().size(), 6u);
}

TEST_F(ReadAllTest, SilentCentralGetsSixBeginsTwoHundredMillisecondsApart)
{
    central->SetFault(FaultKind::Silence);
    ASSERT_EQ(Run(), kFailed);
    EXPECT_EQ(Events(), (std::vector<std::string>{ErrorEvent("Fehler bei Datenübertragung.\n\nCode: 13"),
                                                  PostEvent(MSG_JOB_FAILED)}));
    const std::vector<SimReceivedFrame> frames = central->Received();
    ASSERT_EQ(frames.size(), 6u);
    // The central stamps each received frame with the virtual time, so consecutive begins must be
    // at least 200 ms apart.
    for (std::size_t i = 1; i < frames.size(); ++i)
        EXPECT_GE(frames[i].at - frames[i - 1].at, 200ms);
}

TEST_F(ReadAllTest, UnansweredRestartStillEndsWithDone)
{
    // An empty answer swallows the restart, so the central never answers it; the job shows LCode
    // 41 as info and still posts done.
    Intercept([](const Bytes& frame) -> std::optional<Bytes> {
        if (frame[0] == CMD_RESTART)
            return Bytes{};
        return std::nullopt;
    });
    ASSERT_EQ(Run(), kOk);
    EXPECT_EQ(Events(), (std::vector<std::string>{InfoEvent("Zentrale startet nicht neu\nLCode: 41"),
                                                  PostEvent(MSG_JOB_DONE)}));
    EXPECT_FALSE(Context().IsSet(BUSY_READ));
}

TEST_F(ReadAllTest, CancelWhileReadingEndsSilentlyAndAtOnce)
{
    SimConfig config;
    // Revision 3 is read in full, which keeps the job reading when the cancel comes at 2000 ms.
    config.revision = 3;
    UseCentral(config);
    CancelAt(2000ms);
    ASSERT_EQ(Run(), kFailed);
    EXPECT_TRUE(Events().empty());
    // The job must end within 60 ms of virtual time after CANCEL was set.
    EXPECT_LE(clock.Now() - CancelledAt(), 60ms);
    EXPECT_FALSE(Context().IsSet(BUSY_READ));
    // try_lock succeeding shows the job let go of locks.job on its way out; it is unlocked again
    // at once.
    EXPECT_TRUE(locks.job.try_lock());
    locks.job.unlock();
}

// Cancelling inside each wait and retry loop of the job ends it within one poll of the link.
struct CancelCase {
    const char* name;
    FaultKind fault;
    Milliseconds at;
};

class ReadCancelTest : public ReadAllTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(ReadCancelTest, EndsQuicklyWithoutMessages)
{
    central->SetFault(GetParam().fault);
    CancelAt(GetParam().at);
    ASSERT_EQ(Run(), kFailed);
    EXPECT_TRUE(Events().empty());
    EXPECT_LE(clock.Now() - CancelledAt(), 60ms);
}

// With Silence the cancel at 700 ms falls among the begin retries; with Late, going by the case
// names, the cancel at 15 ms falls inside one exchange.
INSTANTIATE_TEST_SUITE_P(Loops, ReadCancelTest,
                         ::testing::Values(CancelCase{"BeginRetries", FaultKind::Silence, 700ms},
                                           CancelCase{"InsideAnExchange", FaultKind::Late, 15ms}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReadAllTest, CancelInTheRestartWaitEndsItEarly)
{
    // CANCEL is set at the first sleep after the restart went out, so it lands inside the wait
    // that follows the restart.
    clock.hook = [this] {
        if (!Sent(CMD_RESTART).empty() && !Context().Cancelled())
            Context().SetFlags(CANCEL);
    };
    const Milliseconds before = clock.Now();
    ASSERT_EQ(Run(), kFailed);
    EXPECT_TRUE(Events().empty());
    // Staying under 5000 ms from the start shows the five-second wait after the restart was cut
    // short.
    EXPECT_LT(clock.Now() - before, 5000ms);
}

// Answers without memory bytes count as failed exchanges of their block.
TEST_F(ReadAllTest, EmptyReadAnswerIsRepeatedNotEndless)
{
    SimConfig config;
    config.revision = 3;
    UseCentral(config);
    Intercept([](const Bytes& frame) -> std::optional<Bytes> {
        // frame[2] and frame[3] are the high and low bytes of the requested address. The block at
        // 0x0040 is answered with its address and a byte 0x01 but no memory bytes, on every
        // attempt.
        if (frame[0] == CMD_READ_MEM && frame[2] == 0x00 && frame[3] == 0x40)
            return Frame(CMD_READ_MEM, {0x00, 0x40, 0x01});
        return std::nullopt;
    });
    ASSERT_EQ(Run(), kFailed);
    EXPECT_EQ(Events(), (std::vector<std::string>{PostEvent(MSG_JOB_FAILED),
                                                  ErrorEvent("Fehler bei Datenübertragung.\n\nCode: 79")}));
    // retryCounter ends at 51, the same number of attempts per block that the wrong-answer cases
    // below count.
    EXPECT_EQ(Context().retryCounter.load(), 51u);
}

TEST_F(ReadAllTest, OneEmptyReadAnswerIsRetriedAndTheReadSucceeds)
{
    SimConfig config;
    config.revision = 3;
    UseCentral(config);
    bool answered = false;
    // answered makes the empty answer happen once; the repeated request for 0x0040 reaches the
    // central.
    Intercept([&answered](const Bytes& frame) -> std::optional<Bytes> {
        if (!answered && frame[0] == CMD_READ_MEM && frame[2] == 0x00 && frame[3] == 0x40) {
            answered = true;
            return Frame(CMD_READ_MEM, {0x00, 0x40, 0x01});
        }
        return std::nullopt;
    });
    ASSERT_EQ(Run(), kOk);
    EXPECT_EQ(ImageBytes(manager.readImage(), 0, 0x10000), CentralBytes(0, 0x10000));
}

// Memory bytes beyond 0xFFFF in the last answer are dropped and do not fail the read.
TEST_F(ReadAllTest, BytesBeyondTheEndOfMemoryAreDropped)
{
    SimConfig config;
    config.revision = 3;
    config.blockSize = 200; // the last block then asks for 200 bytes where 72 remain
    UseCentral(config);
    SimCentral* sim = central.get();
    Intercept([sim](const Bytes& frame) -> std::optional<Bytes> {
        if (frame[0] != CMD_READ_MEM)
            return std::nullopt;
        // address + 200 <= 0x10000 sends every block but the last to the central unchanged.
        const uint32_t address = static_cast<uint32_t>((frame[2] << 8) | frame[3]);
        if (address + 200 <= 0x10000)
            return std::nullopt;
        // With 200-byte blocks after the first block, the last one starts at 0x40 + 327 × 200 =
        // 0xFFB8, so 0x10000 − 0xFFB8 = 72 real bytes follow, then eight 0xEE bytes past the end.
        Bytes data{frame[2], frame[3], 0x01};
        const Bytes memory = sim->Memory().Read(address, 0x10000 - address);
        data.insert(data.end(), memory.begin(), memory.end());
        data.insert(data.end(), 8, 0xEE);
        return Frame(CMD_READ_MEM, data);
    });
    ASSERT_EQ(Run(), kOk);
    EXPECT_EQ(ImageBytes(manager.readImage(), 0, 0x10000), CentralBytes(0, 0x10000));
    EXPECT_EQ(Events(), std::vector<std::string>{PostEvent(MSG_JOB_DONE)});
}

TEST_F(ReadAllTest, TolerantBlockTakesAnAnswerOfAnotherCommand)
{
    SimConfig config;
    config.revision = 3;
    UseCentral(config);
    SimCentral* sim = central.get();
    Intercept([sim](const Bytes& frame) -> std::optional<Bytes> {
        // 0xE2F0 = 0x40 + 234 × 248 is where a 248-byte block starts. Its answer carries the right
        // bytes but comes under CMD_ACK, and the read still takes it.
        if (frame[0] != CMD_READ_MEM || frame[2] != 0xE2 || frame[3] != 0xF0)
            return std::nullopt;
        Bytes data{0xE2, 0xF0, 0x01};
        const Bytes memory = sim->Memory().Read(0xE2F0, 248);
        data.insert(data.end(), memory.begin(), memory.end());
        return Frame(CMD_ACK, data);
    });
    ASSERT_EQ(Run(), kOk);
    EXPECT_EQ(ImageBytes(manager.readImage(), 0, 0x10000), CentralBytes(0, 0x10000));
}

// A read block only ever answered with another command fails the range after its 51 attempts:
// Code 79 in a full read, 80 in the fast-read ranges.
struct WrongReadCase {
    const char* name;
    int revision;
    const char* box;
};

class ReadWrongAnswerTest : public ReadAllTest, public ::testing::WithParamInterface<WrongReadCase> {};

TEST_P(ReadWrongAnswerTest, FailsTheRangeAfterItsAttempts)
{
    SimConfig config;
    config.revision = GetParam().revision;
    UseCentral(config);
    int answered = 0;
    Intercept([&answered](const Bytes& frame) -> std::optional<Bytes> {
        // Each memory request except the one for address 0 gets an empty ACK frame, so the first
        // block after address 0 fails.
        if (frame[0] == CMD_READ_MEM && (frame[2] != 0 || frame[3] != 0)) {
            ++answered;
            return Frame(CMD_ACK, {});
        }
        return std::nullopt;
    });
    ASSERT_EQ(Run(), kFailed);
    EXPECT_EQ(Events(), (std::vector<std::string>{PostEvent(MSG_JOB_FAILED), ErrorEvent(GetParam().box)}));
    // 51 answers, all for that one block, since the job stops as soon as it fails.
    EXPECT_EQ(answered, 51);
    // A failed read ends without a restart being sent.
    EXPECT_TRUE(Sent(CMD_RESTART).empty());
}

INSTANTIATE_TEST_SUITE_P(Ranges, ReadWrongAnswerTest,
                         ::testing::Values(WrongReadCase{"FullRead", 3, "Fehler bei Datenübertragung.\n\nCode: 79"},
                                           WrongReadCase{"FastRead", 14, "Fehler bei Datenübertragung.\n\nCode: 80"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReadAllTest, SilentTolerantBlockShowsLCode21BeforeTheFailure)
{
    SimConfig config;
    config.revision = 3;
    UseCentral(config);
    int attempts = 0;
    Intercept([&attempts](const Bytes& frame) -> std::optional<Bytes> {
        // Each attempt at the block at 0xE2F0 is swallowed, so the central never answers it; after
        // 51 attempts the job shows LCode 21 as info before it fails.
        if (frame[0] == CMD_READ_MEM && frame[2] == 0xE2 && frame[3] == 0xF0) {
            ++attempts;
            return Bytes{};
        }
        return std::nullopt;
    });
    ASSERT_EQ(Run(), kFailed);
    EXPECT_EQ(attempts, 51);
    EXPECT_EQ(Events(), (std::vector<std::string>{InfoEvent("Letzte Daten nicht erfolgreich gesendet\nLCode: 21"),
                                                  PostEvent(MSG_JOB_FAILED),
                                                  ErrorEvent("Fehler bei Datenübertragung.\n\nCode: 79")}));
}

} // namespace
} // namespace quillon::test
