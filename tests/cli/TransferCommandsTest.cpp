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
// in real time. Every read takes the whole memory over the wire (about 15 s), so each test here
// makes few of them; whole transfers under each fault pattern run in virtual time in the job
// tests (BusyLinkTest, ReadAllThreadTest, WriteThreadTest).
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

// A central's memory as a file without a transfer: the simulator saves it as it stops.
std::filesystem::path SavedMemory(const ScratchFolder& folder, const std::string& name, std::vector<std::string> extra)
{
    const auto path = folder.Path() / name;
    extra.insert(extra.end(), {"--save-hex", path.string()});
    Simulator sim(folder, extra);
    EXPECT_TRUE(sim.Started());
    EXPECT_EQ(sim.Stop(), 0);
    return path;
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

// The path a command printed at the start of a line after `label`; empty when it printed none.
std::filesystem::path PrintedPath(const std::string& output, const std::string& label)
{
    const std::string lines = "\n" + output;
    const std::size_t at = lines.find("\n" + label);
    if (at == std::string::npos)
        return {};
    const std::size_t from = at + 1 + label.size();
    return lines.substr(from, lines.find('\n', from) - from);
}

// A file of another revision written onto a central that holds it ported, but with its own radio
// address, another option byte and three other bytes, on a busy line (the first probe unheard,
// telegrams every 500 ms, every hundredth answer late): the backup holds what the central held,
// the first 64 bytes and the three differing blocks go out, the central ends up with the file
// ported as `port` ports it and its own address, and the firmware that follows arrives record by
// record.
TEST(TransferCommandsTest, WriteAndFirmwareReachTheCentralOnABusyLine)
{
    ScratchFolder folder;
    const auto file = SavedMemory(folder, "revision3.hex", {"--revision", "3"});
    const auto ported = folder.Path() / "ported.hex";
    const CliResult portResult = RunCli("port " + Quoted(file) + " " + Quoted(ported));
    ASSERT_EQ(portResult.exitCode, 0) << portResult.output;
    Bytes before = Image(ported);
    before[0x10] ^= 0x5A;
    before[0x11] ^= 0x3C;
    before[0x12] ^= 0x81;
    before[0x31] ^= 0x33;
    for (const uint32_t address : {0x5003u, 0x5013u, 0xA000u})
        before[address] ^= 0x33;
    const auto centralFile = WriteImageFile(folder, "central.hex", before);
    const auto memory = folder.Path() / "memory.hex";
    const auto firmwareLog = folder.Path() / "firmware-log.hex";
    Simulator sim(folder, {"--hex", centralFile.string(), "--save-hex", memory.string(), "--firmware-log",
                           firmwareLog.string(), "--fault", "silence@1", "--unsolicited", "500", "--fault",
                           "late:2000%100"});
    ASSERT_TRUE(sim.Started());
    const std::string port = "--port " + ShellQuote(sim.Link());

    const CliResult write = RunCli("write " + port + " " + Quoted(file) + " --all --changed --verify");
    ASSERT_EQ(write.exitCode, 0) << write.output;
    EXPECT_NE(write.output.find("changed: " + std::to_string(DifferingBlocks(before, Image(ported))) + " blocks"),
              std::string::npos)
        << write.output;
    EXPECT_NE(write.output.find("verified"), std::string::npos) << write.output;
    const auto backup = PrintedPath(write.output, "backup: ");
    ASSERT_FALSE(backup.empty()) << write.output;
    EXPECT_EQ(Image(backup), before);
    EXPECT_EQ(DataRecords(backup).size(), 0x10000u / 16);

    std::string firmware = RecordLine(0, 4, {0x00, 0x00}) + "\r\n";
    Records sentRecords;
    for (uint16_t address = 0; address < 0x100; address += 16) {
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
    Bytes expected = Image(ported);
    std::copy(before.begin() + 0x10, before.begin() + 0x13, expected.begin() + 0x10);
    EXPECT_EQ(Image(memory), expected);
    EXPECT_EQ(DataRecords(firmwareLog), sentRecords);
}

// A backup holds the central's memory as the central holds it, all five languages included,
// whatever the line brings: a corrupted answer is asked for again, never stored.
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

INSTANTIATE_TEST_SUITE_P(Lines, NoisyReadTest,
                         ::testing::Values(NoisyReadCase{"BadCrcEveryTenth", {"--fault", "bad-crc%10"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A central that acknowledges a block but does not keep it: only --verify notices, and names it.
// The backup read before the write, on a quiet line, holds what the central held.
TEST(TransferCommandsTest, VerifyNamesTheBlockTheCentralDidNotKeep)
{
    ScratchFolder folder;
    const auto origin = SavedMemory(folder, "origin.hex", {});
    Bytes edited = Image(origin);
    edited[0x9000] ^= 0x5A;
    edited[0x9012] ^= 0x5A;
    const auto file = WriteImageFile(folder, "edited.hex", edited);
    Simulator sim(folder, {"--hex", origin.string(), "--fault", "drop-write:0x9010@1"});
    ASSERT_TRUE(sim.Started());

    const CliResult write = RunCli("write --port " + ShellQuote(sim.Link()) + " " + Quoted(file) + " --all --changed --verify");

    EXPECT_EQ(write.exitCode, 1) << write.output;
    EXPECT_NE(write.output.find("1 blocks of 16 bytes differ from what was written: 0x9010"), std::string::npos)
        << write.output;
    const auto backup = PrintedPath(write.output, "backup: ");
    ASSERT_FALSE(backup.empty()) << write.output;
    EXPECT_EQ(Image(backup), Image(origin));
    EXPECT_EQ(DataRecords(backup).size(), 0x10000u / 16);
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
