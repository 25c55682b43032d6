#include "CliRunner.h"
#include "SimProcess.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

// The transfer commands as users run them: quillon-cli against quillon-sim on a pseudo-terminal,
// in real time.
namespace quillon::test {
namespace {

using Bytes = std::vector<uint8_t>;
using Records = std::map<uint32_t, Bytes>;

int HexByte(const std::string& line, std::size_t at)
{
    return std::stoi(line.substr(at, 2), nullptr, 16);
}

// The data records of an Intel-HEX file by address (later records overwrite earlier ones).
Records DataRecords(const std::filesystem::path& path)
{
    Records records;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.size() < 11 || line[0] != ':' || HexByte(line, 7) != 0)
            continue;
        const int count = HexByte(line, 1);
        Bytes data;
        for (int i = 0; i < count; ++i)
            data.push_back(static_cast<uint8_t>(HexByte(line, 9 + 2 * i)));
        records[static_cast<uint32_t>((HexByte(line, 3) << 8) | HexByte(line, 5))] = data;
    }
    return records;
}

// A 64 KiB image from the data records of a file.
Bytes Image(const std::filesystem::path& path)
{
    Bytes image(0x10000, 0);
    for (const auto& [address, data] : DataRecords(path)) {
        for (std::size_t i = 0; i < data.size() && address + i < image.size(); ++i)
            image[address + i] = data[i];
    }
    return image;
}

// A simulator serving its link in the scratch folder until the test ends.
class Simulator {
public:
    Simulator(const ScratchFolder& folder, std::vector<std::string> extra)
        : link_((folder.Path() / "link").string()), process_(Arguments(link_, std::move(extra)))
    {
        started_ = !process_.ReadLine().empty();
    }
    [[nodiscard]] bool Started() const { return started_; }
    [[nodiscard]] const std::string& Link() const { return link_; }
    int Stop() { return process_.Stop(); }

private:
    static std::vector<std::string> Arguments(const std::string& link, std::vector<std::string> extra)
    {
        std::vector<std::string> arguments{"--link", link, "--block", "248"};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return arguments;
    }
    std::string link_;
    SimProcess process_;
    bool started_ = false;
};

std::string Quoted(const std::filesystem::path& path)
{
    return ShellQuote(path.string());
}

TEST(TransferCommandsTest, ReadWriteAndFirmwareReachTheSimulatedCentral)
{
    ScratchFolder folder;
    const auto memory = folder.Path() / "central.hex";
    const auto firmwareLog = folder.Path() / "firmware-log.hex";
    Simulator sim(folder, {"--revision", "3", "--save-hex", memory.string(), "--firmware-log", firmwareLog.string()});
    ASSERT_TRUE(sim.Started());
    const std::string port = "--port " + ShellQuote(sim.Link());

    const auto read = folder.Path() / "a.hex";
    const CliResult readResult = RunCli("read " + port + " -o " + Quoted(read));
    ASSERT_EQ(readResult.exitCode, 0) << readResult.output;

    const CliResult writeResult = RunCli("write " + port + " " + Quoted(read) + " --all --no-backup");
    ASSERT_EQ(writeResult.exitCode, 0) << writeResult.output;

    std::string firmware = RecordLine(0, 4, {0x00, 0x00}) + "\r\n";
    Records sentRecords;
    for (uint16_t address = 0; address < 0x400; address += 16) {
        Bytes data(16);
        for (std::size_t i = 0; i < data.size(); ++i)
            data[i] = static_cast<uint8_t>(address * 3 + i);
        firmware += RecordLine(address, 0, data) + "\r\n";
        sentRecords[address] = data;
    }
    firmware += ":00000001FF\r\n";
    const auto firmwareFile = folder.Write("FB BL 25-14.hex", firmware);
    const CliResult firmwareResult = RunCli("firmware " + port + " " + Quoted(firmwareFile));
    ASSERT_EQ(firmwareResult.exitCode, 0) << firmwareResult.output;

    ASSERT_EQ(sim.Stop(), 0);
    // The backup keeps revision 3 as the central held it; written back, it is ported to revision 14
    // as `port` ports it, the central's own address included.
    const auto ported = folder.Path() / "ported.hex";
    const CliResult portResult = RunCli("port " + Quoted(read) + " " + Quoted(ported));
    ASSERT_EQ(portResult.exitCode, 0) << portResult.output;
    EXPECT_EQ(Image(memory), Image(ported));
    EXPECT_EQ(DataRecords(firmwareLog), sentRecords);
}

TEST(TransferCommandsTest, ReadSurvivesCorruptedAnswersAndGivesTheSameFile)
{
    ScratchFolder folder;
    const auto clean = folder.Path() / "clean.hex";
    const auto noisy = folder.Path() / "noisy.hex";
    {
        Simulator sim(folder, {});
        ASSERT_TRUE(sim.Started());
        const CliResult result = RunCli("read --port " + ShellQuote(sim.Link()) + " -o " + Quoted(clean));
        ASSERT_EQ(result.exitCode, 0) << result.output;
    }
    Simulator sim(folder, {"--fault", "bad-crc%10"});
    ASSERT_TRUE(sim.Started());
    const CliResult result = RunCli("read --port " + ShellQuote(sim.Link()) + " -o " + Quoted(noisy));
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(ReadWholeFile(noisy), ReadWholeFile(clean));
}

TEST(TransferCommandsTest, SilentCentralMakesTheReadFailWithoutAFile)
{
    ScratchFolder folder;
    Simulator sim(folder, {"--fault", "silence"});
    ASSERT_TRUE(sim.Started());
    const auto out = folder.Path() / "x.hex";
    const CliResult result = RunCli("read --port " + ShellQuote(sim.Link()) + " -o " + Quoted(out));
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_FALSE(std::filesystem::exists(out));
}

// A backup holds the central's memory as the central holds it, all five languages included,
// whatever the line brings: late answers carry another block's address and are never stored.
struct NoisyReadCase {
    const char* name;
    std::vector<std::string> simArguments;
};

class NoisyReadTest : public ::testing::TestWithParam<NoisyReadCase> {};

TEST_P(NoisyReadTest, SavesTheCentralsWholeMemoryExactly)
{
    ScratchFolder folder;
    const auto memory = folder.Path() / "central.hex";
    std::vector<std::string> arguments = GetParam().simArguments;
    arguments.insert(arguments.end(), {"--save-hex", memory.string()});
    Simulator sim(folder, arguments);
    ASSERT_TRUE(sim.Started());
    const auto out = folder.Path() / "backup.hex";
    const CliResult result = RunCli("read --port " + ShellQuote(sim.Link()) + " -o " + Quoted(out));
    ASSERT_EQ(result.exitCode, 0) << result.output;
    ASSERT_EQ(sim.Stop(), 0);
    EXPECT_EQ(Image(out), Image(memory));
    EXPECT_EQ(DataRecords(out).size(), 0x10000u / 16);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, NoisyReadTest,
    ::testing::Values(NoisyReadCase{"Quiet", {}},
                      NoisyReadCase{"LateEveryTenth", {"--latency", "25", "--fault", "late:2000%10"}},
                      NoisyReadCase{"TelegramsAndWrongFrames", {"--unsolicited", "500", "--fault", "wrong-command%50"}},
                      NoisyReadCase{"FirstProbeUnheard", {"--fault", "silence@1"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A write on a busy line leaves nothing half done: the central holds the file's bytes.
TEST(TransferCommandsTest, WriteOnABusyLineCompletes)
{
    ScratchFolder folder;
    const auto memory = folder.Path() / "central.hex";
    Simulator sim(folder, {"--unsolicited", "500", "--fault", "wrong-command%50", "--save-hex", memory.string()});
    ASSERT_TRUE(sim.Started());
    const std::string port = "--port " + ShellQuote(sim.Link());
    const auto read = folder.Path() / "read.hex";
    const CliResult readResult = RunCli("read " + port + " -o " + Quoted(read));
    ASSERT_EQ(readResult.exitCode, 0) << readResult.output;

    // Other option bytes (0x30, in a fast-read range) and another time of day (0x09, 0x0A).
    std::string text = ReadWholeFile(read);
    const Bytes image = Image(read);
    const std::string row30 = RecordLine(0x0030, 0, Bytes(image.begin() + 0x30, image.begin() + 0x40));
    Bytes changed30(image.begin() + 0x30, image.begin() + 0x40);
    changed30[0] ^= 0x5A;
    changed30[1] ^= 0xA5;
    const std::size_t at = text.find(row30);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, row30.size(), RecordLine(0x0030, 0, changed30));
    const auto changed = folder.Write("changed.hex", text);

    const CliResult writeResult = RunCli("write " + port + " " + Quoted(changed) + " --no-backup");
    ASSERT_EQ(writeResult.exitCode, 0) << writeResult.output;
    ASSERT_EQ(sim.Stop(), 0);
    EXPECT_EQ(Image(memory), Image(changed));
}

// A file read from one central, written onto another through the fast-read ranges (which cover
// the address): the second keeps its own radio address (0x10..0x12) and takes every other byte.
// The whole write keeps it too; the job tests show that without its 200 s on the wire.
TEST(TransferCommandsTest, RestoreOntoAnotherCentralKeepsTheTargetsOwnAddress)
{
    ScratchFolder folder;
    const auto fromFirst = folder.Path() / "first.hex";
    {
        Simulator first(folder, {});
        ASSERT_TRUE(first.Started());
        const CliResult readResult = RunCli("read --port " + ShellQuote(first.Link()) + " -o " + Quoted(fromFirst));
        ASSERT_EQ(readResult.exitCode, 0) << readResult.output;
        ASSERT_EQ(first.Stop(), 0);
    }
    // The second central: the same data under another radio address.
    std::string text = ReadWholeFile(fromFirst);
    const Bytes image = Image(fromFirst);
    Bytes row10(image.begin() + 0x10, image.begin() + 0x20);
    const std::string firstRow10 = RecordLine(0x0010, 0, row10);
    const Bytes secondAddress{static_cast<uint8_t>(image[0x10] ^ 0x5A), static_cast<uint8_t>(image[0x11] ^ 0x3C),
                              static_cast<uint8_t>(image[0x12] ^ 0x81)};
    std::copy(secondAddress.begin(), secondAddress.end(), row10.begin());
    const std::size_t at = text.find(firstRow10);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, firstRow10.size(), RecordLine(0x0010, 0, row10));
    const auto secondHex = folder.Write("second.hex", text);
    const auto secondMemory = folder.Path() / "second-memory.hex";

    Simulator second(folder, {"--hex", secondHex.string(), "--save-hex", secondMemory.string()});
    ASSERT_TRUE(second.Started());
    const CliResult writeResult =
        RunCli("write --port " + ShellQuote(second.Link()) + " " + Quoted(fromFirst) + " --ranges --no-backup");
    ASSERT_EQ(writeResult.exitCode, 0) << writeResult.output;
    ASSERT_EQ(second.Stop(), 0);

    Bytes expected = image;
    std::copy(secondAddress.begin(), secondAddress.end(), expected.begin() + 0x10);
    const Bytes written = Image(secondMemory);
    EXPECT_EQ(Bytes(written.begin() + 0x10, written.begin() + 0x13), secondAddress);
    EXPECT_EQ(written, expected);
}

// A whole image as a file of 16-byte records.
std::filesystem::path WriteImageFile(const ScratchFolder& folder, const std::string& name, const Bytes& image)
{
    std::string text;
    for (uint32_t address = 0; address < image.size(); address += 16)
        text += RecordLine(static_cast<uint16_t>(address), 0, Bytes(image.begin() + address, image.begin() + address + 16)) +
                "\r\n";
    return folder.Write(name, text + ":00000001FF\r\n");
}

// The 16-byte blocks from 0x40 on where two images differ.
std::size_t DifferingBlocks(const Bytes& a, const Bytes& b)
{
    std::size_t blocks = 0;
    for (std::size_t address = 0x40; address < a.size(); address += 16)
        blocks += !std::equal(a.begin() + address, a.begin() + address + 16, b.begin() + address) ? 1 : 0;
    return blocks;
}

// `write --changed` sends only the blocks unlike the central's and leaves the central equal to the
// file: whether the central held the file's origin or something else before.
TEST(TransferCommandsTest, ChangedWriteSendsOnlyDifferingBlocksAndLeavesTheCentralEqualToTheFile)
{
    struct Case {
        const char* name;
        std::vector<uint32_t> centralChanges; // bytes the central holds otherwise than the file's origin
    };
    const std::vector<Case> cases{{"central holds the file's origin", {}},
                                  {"central holds something else", {0x5003, 0x5013, 0xA000}}};
    ScratchFolder folder;
    const auto origin = folder.Path() / "origin.hex";
    {
        Simulator first(folder, {});
        ASSERT_TRUE(first.Started());
        const CliResult read = RunCli("read --port " + ShellQuote(first.Link()) + " -o " + Quoted(origin));
        ASSERT_EQ(read.exitCode, 0) << read.output;
        ASSERT_EQ(first.Stop(), 0);
    }
    Bytes edited = Image(origin);
    for (const uint32_t address : {0x0031u, 0x9000u, 0x9010u, 0xC123u})
        edited[address] ^= 0x5A;
    const auto file = WriteImageFile(folder, "edited.hex", edited);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes before = Image(origin);
        for (const uint32_t address : c.centralChanges)
            before[address] ^= 0x33;
        const auto centralFile = WriteImageFile(folder, "central.hex", before);
        const auto memory = folder.Path() / "memory.hex";
        Simulator sim(folder, {"--hex", centralFile.string(), "--save-hex", memory.string()});
        ASSERT_TRUE(sim.Started());

        const CliResult write =
            RunCli("write --port " + ShellQuote(sim.Link()) + " " + Quoted(file) + " --all --changed --verify --no-backup");
        ASSERT_EQ(write.exitCode, 0) << write.output;
        ASSERT_EQ(sim.Stop(), 0);

        EXPECT_NE(write.output.find("changed: " + std::to_string(DifferingBlocks(before, edited)) + " blocks"),
                  std::string::npos)
            << write.output;
        EXPECT_NE(write.output.find("verified"), std::string::npos) << write.output;
        EXPECT_EQ(Image(memory), edited);
    }
}

// A central that acknowledges a block but does not keep it: only --verify notices, and names it.
TEST(TransferCommandsTest, VerifyNamesTheBlockTheCentralDidNotKeep)
{
    ScratchFolder folder;
    const auto origin = folder.Path() / "origin.hex";
    Simulator sim(folder, {"--fault", "drop-write:0x9010@1"});
    ASSERT_TRUE(sim.Started());
    const std::string port = "--port " + ShellQuote(sim.Link());
    const CliResult read = RunCli("read " + port + " -o " + Quoted(origin));
    ASSERT_EQ(read.exitCode, 0) << read.output;
    Bytes edited = Image(origin);
    edited[0x9000] ^= 0x5A;
    edited[0x9012] ^= 0x5A;
    const auto file = WriteImageFile(folder, "edited.hex", edited);

    const CliResult write = RunCli("write " + port + " " + Quoted(file) + " --all --changed --verify --no-backup");

    EXPECT_EQ(write.exitCode, 1) << write.output;
    EXPECT_NE(write.output.find("1 blocks of 16 bytes differ from what was written: 0x9010"), std::string::npos)
        << write.output;
}

// An unplugged adapter ends the transfer at the exchange that saw it, and says so.
TEST(TransferCommandsTest, HangUpEndsTheReadAtOnceWithThePortsFault)
{
    ScratchFolder folder;
    Simulator sim(folder, {"--hangup-after", "2000"});
    ASSERT_TRUE(sim.Started());
    const auto out = folder.Path() / "x.hex";
    const CliResult result = RunCli("read --port " + ShellQuote(sim.Link()) + " -o " + Quoted(out));
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_NE(result.output.find("Code: 79"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("quillon-cli: read failed: read of 0x"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("the port failed"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("(1 attempt)"), std::string::npos) << result.output;
    EXPECT_FALSE(std::filesystem::exists(out));
}

// A port that does not exist, a port another program holds and a central that does not answer
// are three different faults.
TEST(TransferCommandsTest, PortFaultsHaveTheirOwnMessages)
{
    ScratchFolder folder;
    const auto out = folder.Path() / "x.hex";
    const CliResult missing = RunCli("read --port " + Quoted(folder.Path() / "nothing") + " -o " + Quoted(out));
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.output.find("there is no port"), std::string::npos) << missing.output;

    {
        Simulator sim(folder, {});
        ASSERT_TRUE(sim.Started());
        const int held = ::open(sim.Link().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        ASSERT_GE(held, 0);
        ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
        const CliResult busy = RunCli("read --port " + ShellQuote(sim.Link()) + " -o " + Quoted(out));
        ::close(held);
        EXPECT_EQ(busy.exitCode, 1);
        EXPECT_NE(busy.output.find("is in use by another program"), std::string::npos) << busy.output;
    }

    Simulator silent(folder, {"--fault", "silence"});
    ASSERT_TRUE(silent.Started());
    const CliResult quiet = RunCli("read --port " + ShellQuote(silent.Link()) + " -o " + Quoted(out));
    EXPECT_EQ(quiet.exitCode, 1);
    EXPECT_NE(quiet.output.find("no central answers on"), std::string::npos) << quiet.output;
    EXPECT_NE(quiet.output.find("3 probes"), std::string::npos) << quiet.output;
    EXPECT_FALSE(std::filesystem::exists(out));
}

} // namespace
} // namespace quillon::test
