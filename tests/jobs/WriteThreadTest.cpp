/*
 * Drives the write job against the simulated central and checks the packets it sends, what the
 * central ends up storing and how each failure is reported. WriteTest selects the write job with
 * the full extent. ReadCentral runs a read job first, as a real update does, then clears the
 * central's record and the log so that expectations see only the write. A full write is a begin, a
 * read at the central's own address, 4096 blocks of 16 bytes and a restart. The range extent and a
 * WritePlan cut down the blocks, and intercepted frames simulate silent or wrong answers to count
 * attempts and check each box's code.
 */
#include "JobFixture.h"

#include "CSpeicher.h"
#include "JobRun.h"

namespace quillon::test {
namespace {

using namespace std::chrono_literals;

// Blocks of 16 bytes covering 64 KiB of memory: 0x10000 / 16 = 4096.
constexpr std::size_t kFullWriteBlocks = 0x10000 / 16;

class WriteTest : public JobTest {
protected:
    WriteTest()
    {
        SetJob(JOB_WRITE);
        Context().SetFlags(WRITE_ALL);
    }
    int Run() { return WriteThread(Context(), manager); }

    // A read of the central first, as the program does before it writes.
    void ReadCentral()
    {
        SetJob(JOB_READ);
        ASSERT_EQ(ReadAllThread(Context(), manager), kOk);
        SetJob(JOB_WRITE);
        // Forgets the read's traffic and log entries, so Sent and Events report only what the
        // write does next.
        central->ClearReceived();
        log.Clear();
    }

    // Changes the current image where the central's own address lives and elsewhere.
    void ChangeCurrentImage()
    {
        const uint8_t address[3] = {0xA1, 0xB2, 0xC3};
        // Three bytes at 0x10, where the central keeps its own address, which the write must not
        // carry over.
        ASSERT_EQ(manager.currentImage()->Write(address, 0x10, 3), 0);
        const uint8_t other[4] = {0x5A, 0x5B, 0x5C, 0x5D};
        // A change away from the address, at 0x8000, which the write must carry over.
        ASSERT_EQ(manager.currentImage()->Write(other, 0x8000, 4), 0);
    }
};

TEST_F(WriteTest, FullUpdateAfterAReadKeepsTheCentralsOwnAddress)
{
    ReadCentral();
    // Taken from the central after the read and before the image changes, as the bytes it must
    // still hold afterwards.
    const Bytes ownAddress = CentralBytes(0x10, 3);
    ChangeCurrentImage();
    ASSERT_EQ(Run(), kOk);
    EXPECT_EQ(Events(), std::vector<std::string>{PostEvent(MSG_JOB_DONE)});
    const std::vector<LinkPacket> sent = SentAll();
    // Begin, one address read, 4096 block writes and a restart: 2 + 4096 + 1 = 4099 packets.
    ASSERT_EQ(sent.size(), 2 + kFullWriteBlocks + 1);
    EXPECT_EQ(sent[0].command, CMD_BEGIN);
    EXPECT_EQ(sent[1].command, CMD_READ_MEM);
    // The read before the write asks at address 0x0010, the central's own address.
    EXPECT_EQ(Bytes(sent[1].data.begin(), sent[1].data.begin() + sent[1].length), (Bytes{0x00, 0x10, 0x01}));
    for (std::size_t i = 0; i < kFullWriteBlocks; ++i) {
        const LinkPacket& block = sent[2 + i];
        ASSERT_EQ(block.command, CMD_WRITE_MEM);
        // Two address bytes and the memory selector checked below, leaving 16 for the block's
        // bytes.
        ASSERT_EQ(block.length, 19);
        ASSERT_EQ(RequestAddress(block), i * 16);
        ASSERT_EQ(block.data[2], MEM_CONFIG);
    }
    EXPECT_EQ(sent.back().command, CMD_RESTART);
    // The whole current image, except that the three address bytes at 0x10 keep what the central
    // held before.
    Bytes expected = ImageBytes(manager.currentImage(), 0, 0x10000);
    std::copy(ownAddress.begin(), ownAddress.end(), expected.begin() + 0x10);
    EXPECT_EQ(CentralBytes(0, 0x10000), expected);
    EXPECT_EQ(CentralBytes(0x8000, 4), (Bytes{0x5A, 0x5B, 0x5C, 0x5D}));
    EXPECT_EQ(Context().progress.load(), 100u);
    EXPECT_FALSE(Context().IsSet(BUSY_WRITE));
}

TEST_F(WriteTest, WriteFollowedByFirmwareSendsNoRestart)
{
    ReadCentral();
    // With the firmware job also in the mask, the write leaves out the restart but still writes
    // all 4096 blocks.
    SetJob(JOB_WRITE, JOB_WRITE | JOB_FIRMWARE);
    ASSERT_EQ(Run(), kOk);
    EXPECT_TRUE(Sent(CMD_RESTART).empty());
    EXPECT_EQ(Sent(CMD_WRITE_MEM).size(), kFullWriteBlocks);
    EXPECT_EQ(Events(), std::vector<std::string>{PostEvent(MSG_JOB_DONE)});
}

TEST_F(WriteTest, RangesWithoutAReadCentralWriteEverything)
{
    Context().ClearFlags(WRITE_ALL);
    Context().SetFlags(WRITE_RANGES);
    // Without a read image, the range extent still writes every block.
    ASSERT_FALSE(manager.HasReadImage());
    ASSERT_EQ(Run(), kOk);
    EXPECT_EQ(Sent(CMD_WRITE_MEM).size(), kFullWriteBlocks);
}

TEST_F(WriteTest, RangesAfterReadingTheSameRevisionWriteOnlyTheFastRanges)
{
    ReadCentral();
    Context().ClearFlags(WRITE_ALL);
    Context().SetFlags(WRITE_RANGES);
    ASSERT_EQ(Run(), kOk);
    // Four blocks for the first 64 bytes, then each fast-read range rounded up to whole blocks; a
    // range of 20 bytes gives (20 + 15) / 16 = 2.
    std::size_t blocks = 4;
    uint32_t start = 0;
    uint32_t count = 0;
    // Collects ranges by index until GetFastReadRange reports failure.
    for (int i = 0; Succeeded(manager.GetFastReadRange(i, start, count)); ++i)
        blocks += (count + 15) / 16;
    EXPECT_EQ(Sent(CMD_WRITE_MEM).size(), blocks);
    EXPECT_EQ(Sent(CMD_RESTART).size(), 1u);
}

// Whatever the write sends, the central keeps its own radio address and takes the rest of the image.
class WriteKeepsAddressTest : public WriteTest, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(WriteKeepsAddressTest, CentralKeepsItsOwnAddressAndTakesTheRest)
{
    ReadCentral();
    const Bytes ownAddress = CentralBytes(0x10, 3);
    ChangeCurrentImage();
    const uint8_t options[2] = {0x33, 0x44}; // option bytes, in a fast-read range
    ASSERT_EQ(manager.currentImage()->Write(options, 0x30, 2), 0);
    // Clears both extents before setting the one under test, so exactly one is active.
    Context().ClearFlags(WRITE_ALL | WRITE_RANGES);
    Context().SetFlags(GetParam());
    ASSERT_EQ(Run(), kOk);
    EXPECT_EQ(CentralBytes(0x10, 3), ownAddress);
    EXPECT_EQ(CentralBytes(0x30, 2), (Bytes{0x33, 0x44}));
}

INSTANTIATE_TEST_SUITE_P(Extents, WriteKeepsAddressTest, ::testing::Values(WRITE_ALL, WRITE_RANGES),
                         [](const auto& info) { return std::string(info.param == WRITE_ALL ? "All" : "Ranges"); });

TEST_F(WriteTest, NothingChosenIsRefusedWithoutTraffic)
{
    Context().ClearFlags(WRITE_ALL | WRITE_RANGES);
    ASSERT_EQ(Run(), kFailed);
    EXPECT_EQ(Events(), (std::vector<std::string>{PlainEvent("Keine Daten für Update ausgewählt"),
                                                  PostEvent(MSG_JOB_FAILED)}));
    EXPECT_TRUE(SentAll().empty());
}

TEST_F(WriteTest, ImageOfAnotherRevisionIsRefusedWithoutTraffic)
{
    // Deleting the current image is enough for the job to report an invalid version, code 1002,
    // before any traffic.
    manager.DeleteCurrentImage();
    ASSERT_EQ(Run(), kFailed);
    EXPECT_EQ(Events(),
              (std::vector<std::string>{
                  PlainEvent("Zu schreibende Version ungültig.\n\n Bitte dokumentieren Sie ihre letzten Schritte und "
                             "informieren die zuständige Entwicklung.\n\nWir Danken für Ihre Mithilfe.\n\nCode: 1002"),
                  PostEvent(MSG_JOB_FAILED)}));
    EXPECT_TRUE(SentAll().empty());
}

// A block only ever answered with another command ends the job after that block's 51 attempts:
// the range's box, then the job's.
struct WrongAnswerCase {
    const char* name;
    uint32_t flags;
    // Whether ReadCentral runs first; the range extent writes only its fast-read ranges after a
    // read.
    bool readFirst;
    // Address of the one block whose writes are answered wrongly.
    uint32_t address;
    // The job's closing box, whose code names the range the failing block belongs to.
    const char* jobBox;
};

class WriteWrongAnswerTest : public WriteTest, public ::testing::WithParamInterface<WrongAnswerCase> {};

TEST_P(WriteWrongAnswerTest, EndsWithTwoBoxesAndTwoFailures)
{
    const WrongAnswerCase& c = GetParam();
    if (c.readFirst)
        ReadCentral();
    Context().ClearFlags(WRITE_ALL | WRITE_RANGES);
    Context().SetFlags(c.flags);
    int wrongAnswers = 0;
    const uint32_t address = c.address;
    // Answers writes to the chosen block only, with CMD_BEGIN_OK, a wrong command for a write;
    // std::nullopt leaves every other frame to the central.
    Intercept([&wrongAnswers, address](const Bytes& frame) -> std::optional<Bytes> {
        if (frame[0] != CMD_WRITE_MEM)
            return std::nullopt;
        // The block address is big-endian in frame bytes 2 and 3, so 0x0040 matches frame[2] ==
        // 0x00 and frame[3] == 0x40.
        if (static_cast<uint32_t>((frame[2] << 8) | frame[3]) != address)
            return std::nullopt;
        ++wrongAnswers;
        return Frame(CMD_BEGIN_OK, {});
    });
    ASSERT_EQ(Run(), kFailed);
    EXPECT_EQ(wrongAnswers, 51);
    // Two reports in order: the block's own failure with code 28, then the job's with the range's
    // code, each post before its box.
    EXPECT_EQ(Events(), (std::vector<std::string>{PostEvent(MSG_JOB_FAILED),
                                                  ErrorEvent("Fehler bei Kommunikation.\n\nCode: 28"),
                                                  PostEvent(MSG_JOB_FAILED), ErrorEvent(c.jobBox)}));
    EXPECT_TRUE(Sent(CMD_RESTART).empty());
    EXPECT_EQ(log.LockFreeDuringBoxes(), (std::vector<bool>{true, true}));
    EXPECT_FALSE(Context().IsSet(BUSY_WRITE));
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, WriteWrongAnswerTest,
    ::testing::Values(WrongAnswerCase{"FirstBlock", WRITE_ALL, false, 0x0000, "Fehler bei Datenübertragung.\n\nCode: 98"},
                      WrongAnswerCase{"Rest", WRITE_ALL, false, 0x0040, "Fehler bei Datenübertragung.\n\nCode: 99"},
                      WrongAnswerCase{"FastRange", WRITE_RANGES, true, 0x0040,
                                      "Fehler bei Datenübertragung.\n\nCode: 100"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WriteTest, SilentCentralAfterTheBeginGivesCodes27And98)
{
    // An empty answer leaves every block write unanswered; the first block fails first, so its
    // code 27 is followed by the first range's 98.
    Intercept([](const Bytes& frame) -> std::optional<Bytes> {
        if (frame[0] == CMD_WRITE_MEM)
            return Bytes{};
        return std::nullopt;
    });
    ASSERT_EQ(Run(), kFailed);
    EXPECT_EQ(Events(), (std::vector<std::string>{PostEvent(MSG_JOB_FAILED),
                                                  ErrorEvent("Fehler bei Datenübertragung.\n\nCode: 27"),
                                                  PostEvent(MSG_JOB_FAILED),
                                                  ErrorEvent("Fehler bei Datenübertragung.\n\nCode: 98")}));
}

struct ExchangeFaultCase {
    const char* name;
    uint8_t command;
    bool silent; // else answered with a wrong command
    // How often the command goes out before the job gives up: 6 for the begin, 51 for the others.
    std::size_t attempts;
    const char* box;
};

class WriteExchangeFaultTest : public WriteTest, public ::testing::WithParamInterface<ExchangeFaultCase> {};

TEST_P(WriteExchangeFaultTest, FailsWithItsCodeAfterItsAttempts)
{
    const ExchangeFaultCase& c = GetParam();
    int seen = 0;
    Intercept([&c, &seen](const Bytes& frame) -> std::optional<Bytes> {
        if (frame[0] != c.command)
            return std::nullopt;
        ++seen;
        // A non-silent fault answers with CMD_PROBE, which none of these exchanges expects.
        return c.silent ? Bytes{} : Frame(CMD_PROBE, {});
    });
    ASSERT_EQ(Run(), kFailed);
    EXPECT_EQ(Events(), (std::vector<std::string>{PostEvent(MSG_JOB_FAILED), ErrorEvent(c.box)}));
    EXPECT_EQ(static_cast<std::size_t>(seen), c.attempts);
}

INSTANTIATE_TEST_SUITE_P(
    Exchanges, WriteExchangeFaultTest,
    ::testing::Values(
        ExchangeFaultCase{"BeginSilent", CMD_BEGIN, true, 6, "Fehler bei Datenübertragung.\n\nCode: 23"},
        ExchangeFaultCase{"BeginWrong", CMD_BEGIN, false, 6, "Fehler bei Kommunikation.\n\nCode: 24"},
        ExchangeFaultCase{"AddressSilent", CMD_READ_MEM, true, 51, "Fehler bei Datenübertragung.\n\nCode: 25"},
        ExchangeFaultCase{"AddressWrong", CMD_READ_MEM, false, 51, "Fehler bei Kommunikation.\n\nCode: 26"},
        ExchangeFaultCase{"RestartSilent", CMD_RESTART, true, 51, "Fehler bei Datenübertragung.\n\nCode: 45a"},
        ExchangeFaultCase{"RestartWrong", CMD_RESTART, false, 51, "Fehler bei Kommunikation.\n\nCode: 46"}),
    [](const auto& info) { return std::string(info.param.name); });

// The central takes exactly 16 bytes per write: a block that would run past the end of memory is
// never sent, neither cut nor padded.
TEST_F(WriteTest, RangeRunningPastTheEndOfMemoryIsRefusedBeforeAnyTraffic)
{
    // WriteRange needs a JobRun; this one is made for BUSY_WRITE on the test's context.
    JobRun run(Context(), BUSY_WRITE);
    // 0xFFF8 + 8 ends at 0x10000, but a 16-byte block from 0xFFF8 would reach 0x10008, so the
    // range is refused.
    EXPECT_FALSE(WriteRange(0xFFF8, 8, Context(), manager, nullptr, run));
    // 0xFFE0 + 0x21 needs a third block at 0x10000, and the whole range is refused before its
    // first two blocks go out.
    EXPECT_FALSE(WriteRange(0xFFE0, 0x21, Context(), manager, nullptr, run));
    EXPECT_TRUE(SentAll().empty());
    // 0xFFF0 + 16 ends exactly at 0x10000 and goes out as one block.
    EXPECT_TRUE(WriteRange(0xFFF0, 16, Context(), manager, nullptr, run));
    EXPECT_EQ(Sent(CMD_WRITE_MEM).size(), 1u);
}

TEST_F(WriteTest, ImageThatCannotGiveItsBytesIsNeverSentAsZeros)
{
    manager.DeleteCurrentImage();
    JobRun run(Context(), BUSY_WRITE);
    // With no image to take bytes from, the range returns false without sending a packet.
    EXPECT_FALSE(WriteRange(0x100, 32, Context(), manager, nullptr, run));
    EXPECT_TRUE(SentAll().empty());
}

TEST_F(WriteTest, CancelDuringTheWriteEndsQuicklyAndSilently)
{
    // The cancel is set at 3000 ms of virtual time.
    CancelAt(3000ms);
    ASSERT_EQ(Run(), kFailed);
    EXPECT_TRUE(Events().empty());
    // The job must stop within 60 ms of virtual time after the cancel.
    EXPECT_LE(clock.Now() - CancelledAt(), 60ms);
    EXPECT_FALSE(Context().IsSet(BUSY_WRITE));
}

TEST_F(WriteTest, CancelDuringBlockRetriesEndsQuickly)
{
    Intercept([](const Bytes& frame) -> std::optional<Bytes> {
        if (frame[0] == CMD_WRITE_MEM)
            return Bytes{};
        return std::nullopt;
    });
    // Cancelled at 2000 ms, while the unanswered first block is still being retried.
    CancelAt(2000ms);
    ASSERT_EQ(Run(), kFailed);
    EXPECT_TRUE(Events().empty());
    EXPECT_LE(clock.Now() - CancelledAt(), 60ms);
}

// A write of chosen blocks only: the first 64 bytes and the chosen spans go out, nothing else; with
// verify every one of them is read back, and a block the central swallowed fails the write by its
// address, before the restart.
TEST_F(WriteTest, ChosenBlocksOnlyAreWrittenAndVerified)
{
    struct Case {
        const char* name;
        // Spans written in addition to the first 64 bytes.
        std::vector<AddressSpan> only;
        bool verify;
        std::optional<uint32_t> dropped; // the block the central acknowledges but does not store
        int result;
        // Addresses the plan must report as not matching on read-back.
        std::vector<uint32_t> differing;
    };
    const std::vector<Case> cases{
        {"two spans", {{0x1230, 16}, {0x8000, 32}}, false, std::nullopt, kOk, {}},
        {"two spans verified", {{0x1230, 16}, {0x8000, 32}}, true, std::nullopt, kOk, {}},
        {"nothing changed, verified", {}, true, std::nullopt, kOk, {}},
        {"dropped block caught", {{0x1230, 16}, {0x8000, 32}}, true, 0x8010, kFailed, {0x8010}},
        {"dropped block unnoticed without verify", {{0x8000, 32}}, false, 0x8010, kOk, {}},
    };
    // Raised before each case, so the first case fills with 0x51, the second with 0x62, and so on.
    uint8_t fillByte = 0x40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReadCentral();
        // Each case its own bytes, so a dropped block differs from what an earlier case left.
        fillByte = static_cast<uint8_t>(fillByte + 0x11);
        for (const AddressSpan& span : c.only) {
            const Bytes fill(span.count, fillByte);
            ASSERT_EQ(manager.currentImage()->Write(fill.data(), span.start, span.count), 0);
        }
        // Clears faults left by an earlier case, so only this case's dropped block, if any,
        // applies.
        central->Faults().ClearAll();
        if (c.dropped)
            central->Faults().Set(FaultKind::DropWrite, 1, static_cast<int>(*c.dropped));
        WritePlan plan;
        plan.only = c.only;
        plan.verify = c.verify;

        EXPECT_EQ(WriteThread(Context(), manager, &plan), c.result);

        std::vector<uint32_t> written;
        for (const LinkPacket& packet : Sent(CMD_WRITE_MEM))
            written.push_back(RequestAddress(packet));
        // The first four blocks, 0x00 to 0x30, go out even when nothing was chosen; each span then
        // adds one address per 16 bytes, so {0x8000, 32} adds 0x8000 and 0x8010.
        std::vector<uint32_t> expected{0x00, 0x10, 0x20, 0x30};
        for (const AddressSpan& span : c.only)
            for (uint32_t at = span.start; at < span.start + span.count; at += 16)
                expected.push_back(at);
        EXPECT_EQ(written, expected);
        std::vector<uint32_t> readBack;
        for (const LinkPacket& packet : Sent(CMD_READ_MEM))
            readBack.push_back(RequestAddress(packet));
        readBack.erase(readBack.begin()); // the central's own address, read before the write
        // With verify, every written block is read back in the same order; without it there is no
        // read beyond the address read.
        EXPECT_EQ(readBack, c.verify ? expected : std::vector<uint32_t>{});
        EXPECT_EQ(plan.differing, c.differing);
        if (c.result == kOk)
            EXPECT_EQ(Sent(CMD_RESTART).size(), 1u);
        for (const AddressSpan& span : c.only) {
            // Skips the span holding the dropped block, since the central never stored that block.
            if (c.dropped && *c.dropped >= span.start && *c.dropped < span.start + span.count)
                continue;
            EXPECT_EQ(CentralBytes(span.start, span.count), Bytes(span.count, fillByte));
        }
    }
}

} // namespace
} // namespace quillon::test
