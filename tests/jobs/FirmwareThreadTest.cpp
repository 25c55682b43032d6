/*
 * Runs the firmware job against the simulated central and its boot loader. A hex file written to a
 * scratch folder is read line by line, each data record is sent after a begin command, and an end
 * command closes the update. The tables check how file contents, job settings and failed exchanges
 * decide several things: the result, the boxes and posts, which records reach the boot loader, and
 * how often each exchange is tried.
 */
#include "JobFixture.h"

#include "Paths.h"
#include "SimBootLoader.h"
#include "TestSupport.h"

#include <cstdio>

namespace quillon::test {
namespace {

using namespace std::chrono_literals;

// A data record line (upper-case, with its checksum) of the given bytes.
std::string DataLine(uint16_t address, const Bytes& data, uint8_t type = 0)
{
    // The checksum covers the count, both address bytes, the type and every data byte.
    unsigned sum = static_cast<unsigned>(data.size() + (address >> 8) + (address & 0xFF) + type);
    char head[16];
    std::snprintf(head, sizeof head, ":%02X%04X%02X", static_cast<unsigned>(data.size()), address, type);
    std::string line = head;
    for (uint8_t b : data) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02X", b);
        line += pair;
        sum += b;
    }
    char check[3];
    // This is the two's complement of the sum's low byte. For DataLine(0x10, kFour) the sum is 4 +
    // 0x10 + 0xAA = 0xBE, giving 0x42. The final mask turns a low byte of 0 into 00 instead of
    // 100.
    std::snprintf(check, sizeof check, "%02X", (0x100 - (sum & 0xFF)) & 0xFF);
    return line + check;
}

// End-of-file record: no data, address 0, type 01.
const std::string kEnd = ":00000001FF";

class FirmwareTest : public JobTest {
protected:
    FirmwareTest()
    {
        SetJob(JOB_FIRMWARE);
        // Without FIRMWARE_READY the job refuses to start, as the NoFile refusal below shows.
        Context().SetFlags(FIRMWARE_READY);
    }

    // 1 when the job reported success, 0 when it failed, as the tables below read.
    int RunWith(const std::string& contents)
    {
        Context().firmwareFile = FromNativePath(folder.Write("FB BL 25-14.hex", contents).string());
        // Only success or failure counts here; the status itself is dropped.
        return Succeeded(FirmwareThread(Context())) ? 1 : 0;
    }

    // What the boot loader received: address and data of each record.
    std::vector<std::pair<uint16_t, Bytes>> Received() const
    {
        std::vector<std::pair<uint16_t, Bytes>> records;
        // Records are listed in the order the boot loader took them.
        for (const SimHexRecord& record : central->BootLoader().Records())
            records.emplace_back(record.address, record.data);
        return records;
    }

    ScratchFolder folder;
};

TEST_F(FirmwareTest, UpdateStreamsEveryDataRecordAndEnds)
{
    // A zero linear address record comes first. Then follow 32 data records of 16 bytes, each byte
    // being its address plus seven times its index, truncated to 8 bits.
    std::string file = ":020000040000FA\r\n";
    std::vector<std::pair<uint16_t, Bytes>> expected;
    for (uint16_t address = 0; address < 0x200; address += 16) {
        Bytes data(16);
        for (std::size_t i = 0; i < data.size(); ++i)
            data[i] = static_cast<uint8_t>(address + i * 7);
        file += DataLine(address, data) + "\r\n";
        expected.emplace_back(address, data);
    }
    file += kEnd + "\r\n";
    ASSERT_EQ(RunWith(file), 1);
    EXPECT_EQ(Events(), std::vector<std::string>{PostEvent(MSG_JOB_DONE)});
    EXPECT_EQ(Received(), expected);
    EXPECT_TRUE(central->BootLoader().Ended());
    const std::vector<LinkPacket> sent = SentAll();
    // There is one begin frame, one frame per data record and one end frame; the address and end
    // records are not sent as records.
    ASSERT_EQ(sent.size(), 1 + expected.size() + 1);
    EXPECT_EQ(sent.front().command, CMD_BEGIN);
    // The third data byte of the first record's frame names program memory.
    EXPECT_EQ(sent[1].data[2], MEM_PROGRAM);
    EXPECT_EQ(sent.back().command, CMD_FIRMWARE_END);
    EXPECT_EQ(sent.back().length, 0);
    // Progress reaches 100 and the busy flag is cleared once the update has ended.
    EXPECT_EQ(Context().progress.load(), 100u);
    EXPECT_FALSE(Context().IsSet(BUSY_FIRMWARE));
}

struct FileCase {
    const char* name;
    std::string contents;
    int result;
    std::vector<std::string> events;
    std::vector<std::pair<uint16_t, Bytes>> records; // as the boot loader received them
    // How many end commands the central received.
    std::size_t endCommands;
};

const Bytes kFour{0x11, 0x22, 0x33, 0x44};
const std::string kParseFault = PlainEvent("Fehler beim Verarbeiten der Hex-Datei");
const std::string kSegmentFault = ErrorEvent("Fehler beim Verarbeiten der Hex-Datei\nSegment Adresse");
const std::string kFailed = PostEvent(MSG_JOB_FAILED);
const std::string kDone = PostEvent(MSG_JOB_DONE);

class FirmwareFileTest : public FirmwareTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(FirmwareFileTest, SendsWhatTheFileSays)
{
    const FileCase& c = GetParam();
    EXPECT_EQ(RunWith(c.contents), c.result);
    EXPECT_EQ(Events(), c.events);
    EXPECT_EQ(Received(), c.records);
    EXPECT_EQ(Sent(CMD_FIRMWARE_END).size(), c.endCommands);
    EXPECT_FALSE(Context().IsSet(BUSY_FIRMWARE));
}

// Lines after an end record are never read. A type 1 record with one data byte still triggers the
// end command, but the job fails. Two data bytes are padded with zeros to four. Text before the
// colon and after the record is skipped. Only a zero linear address is accepted. A last data line
// without a line end is not sent, while an end record without one still ends. A file lacking an
// end record sends all its records and then fails without an end command.
INSTANTIATE_TEST_SUITE_P(
    Files, FirmwareFileTest,
    ::testing::Values(
        FileCase{"EndRecordEndsEvenBeforeMoreLines", DataLine(0x10, kFour) + "\n" + kEnd + "\n" + DataLine(0x20, kFour) + "\n",
                 1, {kDone}, {{0x10, kFour}}, 1},
        FileCase{"EndRecordOfCountOneIsSentButDoesNotEnd", DataLine(0x10, kFour) + "\n" + DataLine(0, {0x00}, 1) + "\n", 0,
                 {kParseFault, kFailed}, {{0x10, kFour}}, 1},
        FileCase{"TwoDataBytesAreSentAsFour", DataLine(0x30, {0xAB, 0xCD}) + "\n" + kEnd + "\n", 1, {kDone},
                 {{0x30, {0xAB, 0xCD, 0x00, 0x00}}}, 1},
        FileCase{"WrongChecksumFails", ":0400100011223344FF\n" + kEnd + "\n", 0, {kParseFault, kFailed}, {}, 0},
        FileCase{"CommentAndTextBeforeTheColonAreIgnored",
                 "junk" + DataLine(0x40, kFour) + "// note\n" + kEnd + "\n", 1, {kDone}, {{0x40, kFour}}, 1},
        FileCase{"ZeroLinearAddressChangesNothing",
                 ":020000040000FA\n" + DataLine(0x50, kFour) + "\n" + kEnd + "\n", 1, {kDone}, {{0x50, kFour}}, 1},
        FileCase{"NonZeroSegmentAddressFails", ":020001020000FB\n" + kEnd + "\n", 0, {kSegmentFault, kFailed}, {}, 0},
        FileCase{"LinearAddressRecordOfOtherLengthFails", ":0400000400000000F8\n" + kEnd + "\n", 0,
                 {ErrorEvent("Fehler beim Verarbeiten der Hex-Datei\nLinear Adresse"), kFailed}, {}, 0},
        FileCase{"UnknownRecordTypeFails", DataLine(0, {}, 6) + "\n", 0,
                 {ErrorEvent("Unbekanntes Datenwort gefunden."), kFailed}, {}, 0},
        FileCase{"LastLineWithoutLineEndIsNotSent", DataLine(0x10, kFour) + "\n" + DataLine(0x20, kFour), 0,
                 {kSegmentFault, kFailed}, {{0x10, kFour}}, 0},
        FileCase{"EndRecordWithoutLineEndEnds", DataLine(0x10, kFour) + "\n" + kEnd, 1, {kDone}, {{0x10, kFour}}, 1},
        FileCase{"FileWithoutEndRecordFailsAfterSendingAll", DataLine(0x10, kFour) + "\r\n", 0, {kParseFault, kFailed},
                 {{0x10, kFour}}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusalCase {
    const char* name;
    uint32_t kind;
    uint32_t mask;
    bool ready;
    std::vector<std::string> events;
};

class FirmwareRefusalTest : public FirmwareTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(FirmwareRefusalTest, RefusesWithoutTraffic)
{
    const RefusalCase& c = GetParam();
    // Kind and mask are set separately, so each refusal rule can be hit on its own.
    SetJob(c.kind, c.mask);
    if (!c.ready)
        Context().ClearFlags(FIRMWARE_READY);
    EXPECT_EQ(RunWith(kEnd + "\n"), 0);
    EXPECT_EQ(Events(), c.events);
    // Every refusal happens before anything goes on the line.
    EXPECT_TRUE(SentAll().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Checks, FirmwareRefusalTest,
    ::testing::Values(RefusalCase{"Mask", JOB_FIRMWARE, JOB_WRITE, true, {PlainEvent("Fehlerhafte Maskierung"), kFailed}},
                      RefusalCase{"Kind", JOB_WRITE, JOB_FIRMWARE, true, {PlainEvent("Falscher Thread gestartet"), kFailed}},
                      RefusalCase{"NoFile", JOB_FIRMWARE, JOB_FIRMWARE, false, {PlainEvent("Parameter nicht valid"), kFailed}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FirmwareTest, MissingFileFailsAfterTheBegin)
{
    Context().firmwareFile = FromNativePath((folder.Path() / "missing.hex").string());
    EXPECT_LT(FirmwareThread(Context()), 0);
    EXPECT_EQ(Events(), (std::vector<std::string>{ErrorEvent("Konnte Datei nicht zum lesen öffnen"), kFailed}));
    // The begin command goes out before the file is opened, so a missing file still costs one
    // exchange.
    EXPECT_EQ(Sent(CMD_BEGIN).size(), 1u);
}

struct FirmwareExchangeCase {
    const char* name;
    uint8_t command;
    bool silent;
    std::size_t attempts;
    const char* box;
};

class FirmwareExchangeTest : public FirmwareTest, public ::testing::WithParamInterface<FirmwareExchangeCase> {};

TEST_P(FirmwareExchangeTest, FailsWithItsCode)
{
    const FirmwareExchangeCase& c = GetParam();
    int seen = 0;
    Intercept([&c, &seen](const Bytes& frame) -> std::optional<Bytes> {
        // The first byte of an encoded frame is its command, so only frames of the chosen command
        // are answered here; all others go on to the central.
        if (frame[0] != c.command)
            return std::nullopt;
        ++seen;
        // An empty answer leaves the frame unanswered, while a probe frame is an answer with the
        // wrong command.
        return c.silent ? Bytes{} : Frame(CMD_PROBE, {});
    });
    EXPECT_EQ(RunWith(DataLine(0x10, kFour) + "\n" + kEnd + "\n"), 0);
    EXPECT_EQ(Events(), (std::vector<std::string>{ErrorEvent(c.box), kFailed}));
    EXPECT_EQ(static_cast<std::size_t>(seen), c.attempts);
}

// A begin command is tried 6 times and a record 51 times, and silence and a wrong answer each end
// with their own code.
INSTANTIATE_TEST_SUITE_P(
    Exchanges, FirmwareExchangeTest,
    ::testing::Values(FirmwareExchangeCase{"BeginSilent", CMD_BEGIN, true, 6, "Fehler bei Datenübertragung.\n\nCode: 00"},
                      FirmwareExchangeCase{"BeginWrong", CMD_BEGIN, false, 6, "Fehler bei Kommunikation.\n\nCode: 09"},
                      FirmwareExchangeCase{"RecordSilent", CMD_WRITE_MEM, true, 51,
                                           "Fehler bei Datenübertragung.\n\nCode: 40"},
                      FirmwareExchangeCase{"RecordWrong", CMD_WRITE_MEM, false, 51, "Fehler bei Kommunikation.\n\nCode: 01"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FirmwareTest, CancelDuringRecordRetriesEndsQuicklyAndSilently)
{
    Intercept([](const Bytes& frame) -> std::optional<Bytes> {
        if (frame[0] == CMD_WRITE_MEM)
            return Bytes{};
        return std::nullopt;
    });
    // This is virtual time: the clock hook sets the flag at the first sleep from 3000 ms on.
    CancelAt(3000ms);
    EXPECT_EQ(RunWith(DataLine(0x10, kFour) + "\n" + kEnd + "\n"), 0);
    EXPECT_TRUE(Events().empty());
    // A cancelled job shows no box, posts nothing and ends within 60 ms of virtual time after the
    // flag.
    EXPECT_LE(clock.Now() - CancelledAt(), 60ms);
    EXPECT_FALSE(Context().IsSet(BUSY_FIRMWARE));
}

} // namespace
} // namespace quillon::test
