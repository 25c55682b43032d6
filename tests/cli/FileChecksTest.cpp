#include "CliRunner.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

// Files the commands take or replace, checked before any transfer: no port is ever reached here
// (the named port does not exist, so a check that came too late would show the port's message).
namespace quillon::test {
namespace {

namespace fs = std::filesystem;

const fs::path kSamples = fs::path(QUILLON_SOURCE_DIR) / "data" / "samples";
const std::string kNoPort = " --port /nonexistent/quillon-port ";

std::string Quoted(const fs::path& path)
{
    return ShellQuote(path.string());
}

bool Mentions(const CliResult& result, const std::string& text)
{
    return result.output.find(text) != std::string::npos;
}

// A central file with data records only where given, in 16-byte rows.
std::string CentralFile(const std::vector<std::pair<uint16_t, uint8_t>>& rows)
{
    std::string text;
    for (const auto& [address, count] : rows)
        text += RecordLine(address, 0, std::vector<uint8_t>(count, address == 0 ? 14 : 0x11)) + "\r\n";
    return text + ":00000001FF\r\n";
}

struct GapCase {
    const char* name;
    std::string file;
    const char* gap;
};

class WriteGapTest : public ::testing::TestWithParam<GapCase> {};

// The revision byte at 3 is 14 in every row at 0 (all its bytes are 14).
TEST_P(WriteGapTest, RefusesAFileThatDoesNotHoldEveryWrittenByte)
{
    ScratchFolder folder;
    const auto in = folder.Write("in.hex", GetParam().file);
    const CliResult result = RunCli("write" + kNoPort + Quoted(in) + " --all");
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_TRUE(Mentions(result, std::string("holds no data for ") + GetParam().gap)) << result.output;
    EXPECT_TRUE(Mentions(result, "--force")) << result.output;
    EXPECT_FALSE(Mentions(result, "there is no port")) << result.output;
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1); // no backup
}

INSTANTIATE_TEST_SUITE_P(
    Files, WriteGapTest,
    ::testing::Values(GapCase{"ThreeLines", CentralFile({{0x0000, 16}, {0x0020, 16}}), "0x0013..0x001F"},
                      // The zeros that pad a 1-byte record to 4 are nobody's data.
                      GapCase{"OneByteRecord", CentralFile({{0x0000, 16}, {0x0010, 1}}), "0x0013..0x003F"},
                      GapCase{"HeaderOnly", CentralFile({{0x0000, 16}, {0x0010, 16}, {0x0020, 32}}), "0x0040..0xFFFF"},
                      GapCase{"HoleInTheMiddle",
                              [] {
                                  std::vector<std::pair<uint16_t, uint8_t>> rows;
                                  for (uint32_t a = 0; a < 0x10000; a += 16)
                                      if (a != 0x8000)
                                          rows.emplace_back(static_cast<uint16_t>(a), 16);
                                  return CentralFile(rows);
                              }(),
                              "0x8000..0x800F"}),
    [](const auto& info) { return std::string(info.param.name); });

// A sensor file goes through the sensor load screen's checks before anything goes on the air.
TEST(FileChecksTest, SensorWriteRefusesWhatIsNoSensorImage)
{
    ScratchFolder folder;
    const auto endOnly = folder.Write("end.uwshex", ":00000001FF\r\n");
    const auto central = folder.Path() / "central.uwshex";
    fs::copy_file(kSamples / "Pellworth-Beispiel.hex", central);
    for (const fs::path& file : {endOnly, central}) {
        const CliResult result = RunCli("sensor-write" + kNoPort + "--sensor '69 0A 1B' " + Quoted(file));
        EXPECT_EQ(result.exitCode, 1) << file << result.output;
        EXPECT_TRUE(Mentions(result, "is no sensor image")) << file << result.output;
    }
    // The sample passes the checks and only then meets the missing port.
    const CliResult sample = RunCli("sensor-write" + kNoPort + "--sensor '69 0A 1B' " +
                                    Quoted(kSamples / "Umweltsensor-Beispiel.uwshex"));
    EXPECT_EQ(sample.exitCode, 1);
    EXPECT_TRUE(Mentions(sample, "there is no port")) << sample.output;
}

TEST(FileChecksTest, ReadRefusesAnOutputItCannotSaveBeforeTheTransfer)
{
    ScratchFolder folder;
    const CliResult result = RunCli("read" + kNoPort + "-o " + Quoted(folder.Path() / "missing" / "dir" / "x.hex"));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(Mentions(result, "its folder does not exist")) << result.output;
    EXPECT_FALSE(Mentions(result, "there is no port")) << result.output;
}

TEST(FileChecksTest, WriteChecksItsInputBeforeTheBackup)
{
    ScratchFolder folder;
    const CliResult result = RunCli("write" + kNoPort + Quoted(folder.Path() / "missing.hex"));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(Mentions(result, "could not be loaded")) << result.output;
    EXPECT_FALSE(Mentions(result, "there is no port")) << result.output;
}

// Only a regular file or a new name is replaced; a link is followed; a protected file is refused.
TEST(FileChecksTest, PortReplacesOnlyWhatTheUserMayReplace)
{
    ScratchFolder folder;
    const fs::path in = kSamples / "Pellworth-Beispiel.hex";

    const fs::path fifo = folder.Path() / "fifo.hex";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    EXPECT_EQ(RunCli("port " + Quoted(in) + " " + Quoted(fifo)).exitCode, 1);
    EXPECT_TRUE(fs::is_fifo(fifo));

    const fs::path locked = folder.Write("locked.hex", "old");
    ASSERT_EQ(::chmod(locked.c_str(), 0444), 0);
    EXPECT_EQ(RunCli("port " + Quoted(in) + " " + Quoted(locked)).exitCode, 1);
    EXPECT_EQ(ReadWholeFile(locked), "old");

    const fs::path real = folder.Write("real/kept.hex", "old");
    ASSERT_EQ(::chmod(real.c_str(), 0600), 0);
    const fs::path link = folder.Path() / "link.hex";
    fs::create_symlink(real, link);
    const CliResult viaLink = RunCli("port " + Quoted(in) + " " + Quoted(link));
    EXPECT_EQ(viaLink.exitCode, 0) << viaLink.output;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_NE(ReadWholeFile(real), "old");
    EXPECT_EQ(fs::status(real).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

// A FIFO would make `info` wait for a writer for ever. Should the command block, a writer comes
// after 10 s to end the wait, so the fault fails the test instead of hanging it.
TEST(FileChecksTest, InfoRefusesAFifoWithoutWaiting)
{
    ScratchFolder folder;
    const fs::path fifo = folder.Path() / "x.hex";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    std::atomic<bool> done{false};
    std::atomic<bool> rescued{false};
    std::thread rescue([&] {
        for (int i = 0; i < 100 && !done; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        while (!done) {
            const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                rescued = true;
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    const CliResult result = RunCli("info " + Quoted(fifo));
    done = true;
    rescue.join();
    EXPECT_FALSE(rescued) << "info waited on the FIFO";
    EXPECT_EQ(result.exitCode, 1) << result.output;
}

} // namespace
} // namespace quillon::test
