/*
 * Starts the built simulator program as a child process with real options, talks to it through its
 * pseudo-terminal, and checks its exit codes and the Intel-HEX image it saves when it stops
 * cleanly. SimProcess keeps the program running during a test, while RunToEnd runs one whole
 * command line through the shell to check option handling. Exchange writes raw frame bytes on the
 * terminal and polls for the reply in real time, so each test pairs a request with the exact byte
 * count of the answer it waits for.
 */
#include "LinkPacket.h"
#include "SimHexFile.h"
#include "SimProcess.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

// The quillon-sim program as users start it, in real time on a pseudo-terminal.
namespace quillon::test {
namespace {

using Bytes = std::vector<uint8_t>;
constexpr const char* kProgram = kSimProgram;
constexpr int kPatienceMs = 5000; // generous: only a hung program takes this long

// Runs the program to the end through the shell with both output streams discarded, and returns
// its exit code, or -1 when it did not exit normally, for example when a signal ended it.
// Arguments are joined with single spaces and not quoted, so they must not contain spaces or shell
// characters.
int RunToEnd(const std::vector<std::string>& arguments)
{
    std::string command = kProgram;
    for (const std::string& a : arguments)
        command += " " + a;
    command += " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Sends bytes on the terminal and collects what comes back until `expected` bytes are in.
Bytes Exchange(int fd, const Bytes& request, std::size_t expected)
{
    // A short write counts as a failure and returns no bytes, so the caller's size assertion fails
    // instead of waiting for the answer to half a request.
    if (::write(fd, request.data(), request.size()) != static_cast<ssize_t>(request.size()))
        return {};
    Bytes answer;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatienceMs);
    // Waits in 100 ms poll slices until at least `expected` bytes are in or kPatienceMs has
    // passed. Each read takes up to 512 bytes, so the answer can be longer than `expected` if more
    // arrives, or shorter on timeout; the callers' size checks catch both cases.
    while (answer.size() < expected && std::chrono::steady_clock::now() < deadline) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 100) > 0) {
            uint8_t buffer[512];
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n > 0)
                answer.insert(answer.end(), buffer, buffer + n);
        }
    }
    return answer;
}

class SimProgram : public testing::Test {
protected:
    void SetUp() override
    {
        // Every test needs the built program, and without it the fixture fails at once instead of
        // timing out on a terminal that never appears.
        ASSERT_TRUE(std::filesystem::exists(kProgram)) << kProgram << " is not built";
    }
};

TEST_F(SimProgram, AnswersAProbeOnItsTerminal)
{
    ScratchFolder folder;
    const std::string link = (folder.Path() / "central").string();
    const std::string saved = (folder.Path() / "saved.hex").string();
    // The program prints its pseudo-terminal's path as its first line, and --link names a symlink
    // to that path. --save-hex names the file the image goes to when the program stops.
    SimProcess sim({"--revision", "12", "--link", link, "--save-hex", saved});
    const std::string path = sim.ReadLine();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(std::filesystem::read_symlink(link), path);

    // O_NOCTTY keeps the terminal from becoming the test process's controlling terminal.
    const int fd = ::open(link.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
    termios settings{};
    ASSERT_EQ(::tcgetattr(fd, &settings), 0);
    // The program must have put the terminal into raw mode itself. With echo or canonical line
    // handling left on, the test's bytes would come back to it or be held until a newline.
    EXPECT_EQ(settings.c_lflag & (ECHO | ICANON), 0u); // raw before anyone opened it

    EXPECT_EQ(Exchange(fd, {0x01, 0x00, 0x90, 0x01}, 4), Bytes({0x02, 0x00, 0x60, 0x01}));
    // A memory read is answered with 255 bytes: 4 bytes of framing around 3 data bytes and then
    // 248 memory bytes. Memory byte 3, the revision, is therefore data byte 6, which sits after
    // the command and length bytes.
    const Bytes read = Exchange(fd, LinkPacket::Make(CMD_READ_MEM, {0x00, 0x00, MEM_CONFIG}).Encode(), 4 + 3 + 248);
    ASSERT_EQ(read.size(), 255u);
    EXPECT_EQ(read[2 + 6], 12); // the design revision asked for
    ::close(fd);

    // A clean stop must exit with 0 and remove the symlink. symlink_status is used so that a
    // dangling link would still count as existing. The stop must also write the image to the
    // --save-hex file.
    EXPECT_EQ(sim.Stop(), 0);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link)));
    SimImage image{};
    ASSERT_EQ(SimHexFile::LoadImage(saved, image), "");
    EXPECT_EQ(image[3], 12);
}

TEST_F(SimProgram, RejectsWrongOptionsAndExplainsItself)
{
    // As these expectations show, --help exits with 0 and --hex with a file that cannot be read
    // exits with 1. A rejected fault name or block size, --hex together with --revision, the two
    // rejected device texts and a missing --devices file all exit with 2.
    EXPECT_EQ(RunToEnd({"--help"}), 0);
    EXPECT_EQ(RunToEnd({"--fault", "noise"}), 2);
    EXPECT_EQ(RunToEnd({"--block", "249"}), 2);
    EXPECT_EQ(RunToEnd({"--hex", "x.hex", "--revision", "3"}), 2);
    EXPECT_EQ(RunToEnd({"--hex", "/nonexistent/central.hex"}), 1);
    EXPECT_EQ(RunToEnd({"--device", "lamp:41:12:34"}), 2);
    EXPECT_EQ(RunToEnd({"--device", "blind:41:12"}), 2);
    EXPECT_EQ(RunToEnd({"--devices", "/nonexistent/devices.txt"}), 2);
}

TEST_F(SimProgram, PlaysTheDevicesTheUserDescribes)
{
    ScratchFolder folder;
    const std::string link = (folder.Path() / "central").string();
    const std::string saved = (folder.Path() / "saved.hex").string();
    const std::string devices = (folder.Path() / "devices.txt").string();
    {
        std::ofstream file(devices);
        // Lines starting with # are comments. The blind is given as untaught, and the key exchange
        // below is what adds it to the central's device words.
        file << "# in reach, not yet taught\nblind:41:12:34:untaught\n";
    }
    SimProcess sim({"--device", "thermostat:73:01:02:temp=19", "--devices", devices, "--link", link, "--save-hex", saved});
    ASSERT_FALSE(sim.ReadLine().empty());
    const int fd = ::open(link.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);

    // The thermostat's status: 19 degrees are 118 half degrees from -40, in payload byte 3.
    const LinkPacket request =
        LinkPacket::Make(CMD_TELEGRAM, {0, 0x73, 0x01, 0x02, 1, 0x0F, 0x40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // The answer is 26 bytes: the 4-byte acknowledgement, then a telegram frame made of command,
    // length, 18 telegram bytes and two CRC bytes, so the slice below skips 4 + 2.
    const Bytes status = Exchange(fd, request.Encode(), 4 + 22);
    ASSERT_EQ(status.size(), 26u);
    EXPECT_EQ(Bytes(status.begin() + 4 + 2, status.begin() + 4 + 2 + 8),
              Bytes({0x00, 0x73, 0x01, 0x02, 0x01, 0x0F, 0x60, 118}));

    // Key 1 teaches the blind in.
    const Bytes key = Exchange(fd, LinkPacket::Make(CMD_KEY, {1}).Encode(), 4 + 10);
    // The answer is 14 bytes: the acknowledgement, then a key frame with 6 data bytes that end
    // with the blind's code. The slice drops the acknowledgement and the CRC.
    ASSERT_EQ(key.size(), 14u);
    EXPECT_EQ(Bytes(key.begin() + 4, key.end() - 2), Bytes({CMD_KEY, 6, 2, 1, 0x41, 0x12, 0x34, 1}));
    ::close(fd);

    EXPECT_EQ(sim.Stop(), 0);
    SimImage image{};
    ASSERT_EQ(SimHexFile::LoadImage(saved, image), "");
    // Words 0 and 1: the thermostat and the sensor; the blind in word 2 with a record of its own.
    const std::size_t word = 0x1300 + 4 * 2;
    // Byte 1 of the third device word, at 0x1300 + 4 × 2, is expected to be 0x80, and byte 2 is
    // the record index. Record i starts at 0x40 + 7 × i and begins with the device's three code
    // bytes, the same layout the sensor test searches.
    EXPECT_EQ(image[word + 1], 0x80);
    const std::size_t record = 0x40 + 7 * image[word + 2];
    EXPECT_EQ(Bytes(image.begin() + static_cast<long>(record), image.begin() + static_cast<long>(record) + 3),
              Bytes({0x41, 0x12, 0x34}));
}

} // namespace
} // namespace quillon::test
