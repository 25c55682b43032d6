#include "JobFixture.h"

#include "CSpeicher.h"
#include "HexCoverage.h"
#include "HexImageFile.h"
#include "LinkExchange.h"
#include "Paths.h"
#include "TestSupport.h"

#include <algorithm>
#include <functional>

// A busy line: late answers, telegrams the central sends on its own, wrong frames, a hang-up.
// Each job must end as on a quiet line, with the central's bytes in the right places.
namespace quillon::test {
namespace {

using namespace std::chrono_literals;

struct BusyCase {
    const char* name;
    Milliseconds latency;
    std::function<void(SimCentral&)> makeBusy;
    bool costsAttempts; // each hit fails an exchange, which is repeated
};

class BusyLinkTest : public JobTest, public ::testing::WithParamInterface<BusyCase> {
protected:
    BusyLinkTest()
    {
        SimConfig config;
        config.latency = GetParam().latency;
        UseCentral(config);
    }
};

// Every tenth answer 2 s late lands in a later block's exchange, with another block's address.
const BusyCase kBusyCases[] = {
    {"LateEveryTenth", 25ms, [](SimCentral& c) { c.Faults().SetPeriodic(FaultKind::Late, 10, 2000); }, true},
    {"Unsolicited", 3ms, [](SimCentral& c) { c.SetUnsolicitedPeriod(500ms); }, false},
    {"WrongCommandEveryFiftieth", 3ms, [](SimCentral& c) { c.Faults().SetPeriodic(FaultKind::WrongCommand, 50); }, true},
    {"FloodEverySeventh", 3ms, [](SimCentral& c) { c.Faults().SetPeriodic(FaultKind::Flood, 7, 3); }, false},
    {"BadCrcEveryTenth", 3ms, [](SimCentral& c) { c.Faults().SetPeriodic(FaultKind::BadCrc, 10); }, true},
};

TEST_P(BusyLinkTest, WholeReadStoresEveryBlockAtItsOwnAddress)
{
    GetParam().makeBusy(*central);
    SetJob(JOB_READ);
    ASSERT_EQ(ReadAllThread(Context(), manager, ReadExtent::Whole), kOk);
    EXPECT_EQ(Events(), std::vector<std::string>{PostEvent(MSG_JOB_DONE)});
    EXPECT_EQ(ImageBytes(manager.readImage(), 0, 0x10000), CentralBytes(0, 0x10000));
    // The faults did hit this read: their exchanges were repeated.
    if (GetParam().costsAttempts) {
        EXPECT_GT(Sent(CMD_READ_MEM).size(), 1u + (0xFFC0u + 247u) / 248u);
    }
}

TEST_P(BusyLinkTest, FullWriteIsCompleteInTheCentral)
{
    const Bytes ownAddress = CentralBytes(0x10, 3);
    GetParam().makeBusy(*central);
    SetJob(JOB_WRITE);
    Context().SetFlags(WRITE_ALL);
    ASSERT_EQ(WriteThread(Context(), manager), kOk);
    EXPECT_EQ(Events(), std::vector<std::string>{PostEvent(MSG_JOB_DONE)});
    Bytes expected = ImageBytes(manager.currentImage(), 0, 0x10000);
    std::copy(ownAddress.begin(), ownAddress.end(), expected.begin() + 0x10);
    EXPECT_EQ(CentralBytes(0, 0x10000), expected);
}

INSTANTIATE_TEST_SUITE_P(Lines, BusyLinkTest, ::testing::ValuesIn(kBusyCases),
                         [](const auto& info) { return std::string(info.param.name); });

class QuietLinkTest : public JobTest {};

// Telegrams that arrive while a job waits for its answers reach the screens through the queue
// (with answers 100 ms late, some telegrams of every 500 ms come inside those waits).
TEST_F(QuietLinkTest, TelegramsDuringAJobAreQueued)
{
    SimConfig config;
    config.latency = 100ms;
    UseCentral(config);
    central->SetUnsolicitedPeriod(500ms);
    SetJob(JOB_READ);
    ASSERT_EQ(ReadAllThread(Context(), manager), kOk);
    LinkPacket frame;
    ASSERT_EQ(link->PopFrame(frame), kOk);
    EXPECT_EQ(frame.command, CMD_TELEGRAM);
    EXPECT_EQ(frame.length, telegram::kLength);
}

// A hang-up is not a silent central: the job ends at the failed exchange, without 51 attempts.
TEST_F(QuietLinkTest, HangUpDuringAReadFailsAtOnce)
{
    SimConfig config;
    config.revision = 3;
    UseCentral(config);
    central->HangUpAfterFrames(20);
    SetJob(JOB_READ);
    const Milliseconds start = clock.Now();
    ASSERT_EQ(ReadAllThread(Context(), manager), kFailed);
    EXPECT_EQ(Events(), (std::vector<std::string>{PostEvent(MSG_JOB_FAILED),
                                                  ErrorEvent("Fehler bei Datenübertragung.\n\nCode: 79")}));
    EXPECT_EQ(central->Received().size(), 20u); // nothing sent after the line died
    EXPECT_LT(clock.Now() - start, 20 * 100ms); // 20 exchanges, no pauses of repeated attempts
    EXPECT_EQ(Context().lastFailure.status, kLinkPortError);
    EXPECT_EQ(Context().lastFailure.command, CMD_READ_MEM);
    EXPECT_EQ(Context().retryCounter.load(), 1u);
}

// A backup holds the central's whole memory as it is; written back whole, it restores every byte
// even after the central was given another configuration.
TEST_F(QuietLinkTest, BackupWrittenBackRestoresTheWholeMemory)
{
    const Bytes original = CentralBytes(0, 0x10000);
    SetJob(JOB_READ);
    ASSERT_EQ(ReadAllThread(Context(), manager, ReadExtent::Whole), kOk);
    ScratchFolder folder;
    const std::string backup = FromNativePath((folder.Path() / "backup.hex").string());
    CSpeicher* read = manager.readImage();
    ASSERT_EQ(SaveHexImage(backup, [read](uint32_t a) { return read->GetPointer(a, 16); }, ReportText::CannotOpenToWrite, nullptr), kOk);

    // Something else: the ported image, which keeps only the template's languages.
    SetJob(JOB_WRITE);
    Context().SetFlags(WRITE_ALL);
    ASSERT_EQ(WriteThread(Context(), manager), kOk);
    ASSERT_NE(CentralBytes(0, 0x10000), original);

    CSpeicherManager restore;
    ASSERT_GE(restore.Load(JoinPath(FromNativePath(QUILLON_SOURCE_DIR), "data"), "LoaderDaten\\Load.cfg",
                           CSpeicherManager::kCentralPart, nullptr),
              0);
    ASSERT_EQ(restore.LoadHex(backup, nullptr), kOk);
    HexImageData file;
    ASSERT_EQ(ReadHexImage(backup, file, nullptr), kOk);
    EXPECT_FALSE(FirstUncovered(file, WrittenSpans(restore, WriteExtent::All)).has_value());
    ASSERT_EQ(TakeFileBytesAsTheyAre(restore, file), kOk);
    ASSERT_EQ(WriteThread(Context(), restore), kOk);
    EXPECT_EQ(CentralBytes(0, 0x10000), original);
}

// The backup a whole read saves holds every byte as the central holds it, in the central's own
// revision: written row by row as the command line saves it, read back record by record.
class BackupFileTest : public JobTest, public ::testing::WithParamInterface<int> {};

TEST_P(BackupFileTest, HoldsTheCentralsWholeMemoryInItsOwnRevision)
{
    SimConfig config;
    config.revision = GetParam();
    UseCentral(config);
    SetJob(JOB_READ);
    ASSERT_EQ(ReadAllThread(Context(), manager, ReadExtent::Whole), kOk);
    CSpeicher* read = manager.readImage();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetVersion(), GetParam());
    ScratchFolder folder;
    const std::string backup = FromNativePath((folder.Path() / "backup.hex").string());
    ASSERT_EQ(SaveHexImage(backup, [read](uint32_t a) { return read->GetPointer(a, 16); }, ReportText::CannotOpenToWrite, nullptr), kOk);

    HexImageData file;
    ASSERT_EQ(ReadHexImage(backup, file, nullptr), kOk);
    EXPECT_EQ(std::count(file.covered.begin(), file.covered.end(), true), 0x10000);
    EXPECT_EQ(file.bytes, CentralBytes(0, 0x10000));
}

INSTANTIATE_TEST_SUITE_P(Revisions, BackupFileTest, ::testing::Values(3, 14));

} // namespace
} // namespace quillon::test
