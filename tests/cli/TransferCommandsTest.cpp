#include "CliRunner.h"
#include "SimProcess.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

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
    // The central now holds the ported image it was read into, its own address included.
    EXPECT_EQ(Image(memory), Image(read));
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

} // namespace
} // namespace quillon::test
