/*
 * Checks the POSIX serial port on a pseudo-terminal. The test keeps the master side and opens the
 * slave path through OpenPosixSerialPort with default SerialSettings. It verifies byte
 * transparency both ways, the raw termios setup and its restoration, exclusive opening, failure
 * after a hang-up, and refusal of paths that are not terminals.
 */
#include "SerialPort.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

// Real time on a pseudo-terminal pair; every wait has a limit of seconds for slow machines.
namespace quillon {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<uint8_t>;

constexpr auto kPatience = 5s;

class PosixSerialPortTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Standard pseudo-terminal setup: open a master, grant and unlock the slave, then take its
        // path. A failed ASSERT here skips the test body.
        master = ::posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(master, 0);
        ASSERT_EQ(::grantpt(master), 0);
        ASSERT_EQ(::unlockpt(master), 0);
        // ptsname returns a static buffer, so its text is copied into a string at once.
        slavePath = ::ptsname(master);
        ASSERT_EQ(::tcgetattr(master, &before), 0); // the slave's settings, seen from the master
    }
    void TearDown() override
    {
        // master is -1 when setup failed or a test already closed it, so it is never closed twice.
        if (master >= 0)
            ::close(master);
    }

    Bytes ReadFromPort(SerialPort& port, std::size_t count)
    {
        Bytes got;
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        // Reads until count bytes have arrived or kPatience has run out. A short result then fails
        // the caller's comparison instead of hanging.
        while (got.size() < count && std::chrono::steady_clock::now() < deadline) {
            uint8_t buffer[64];
            const int n = port.Read(buffer, sizeof buffer);
            // A negative result is an error and ends the loop. A zero means no data yet and costs
            // a 1 ms sleep before the next try.
            if (n < 0)
                break;
            got.insert(got.end(), buffer, buffer + n);
            if (n == 0)
                std::this_thread::sleep_for(1ms);
        }
        return got;
    }

    Bytes ReadFromMaster(std::size_t count)
    {
        Bytes got;
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (got.size() < count && std::chrono::steady_clock::now() < deadline) {
            pollfd p{master, POLLIN, 0};
            // Each poll waits at most 100 ms so the deadline keeps being checked. A read of zero
            // or less means end of file or an error.
            if (::poll(&p, 1, 100) <= 0)
                continue;
            uint8_t buffer[64];
            const ssize_t n = ::read(master, buffer, sizeof buffer);
            if (n <= 0)
                break;
            got.insert(got.end(), buffer, buffer + n);
        }
        return got;
    }

    int master = -1;
    std::string slavePath;
    termios before{};
};

Bytes AllByteValues()
{
    // All 256 values are used, so any character translation or flow-control handling left on would
    // change the data.
    Bytes bytes(256);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i);
    return bytes;
}

TEST_F(PosixSerialPortTest, CarriesEveryByteValueUnchangedBothWays)
{
    const auto port = OpenPosixSerialPort(slavePath, SerialSettings{});
    ASSERT_NE(port, nullptr);
    const Bytes bytes = AllByteValues();
    uint8_t nothing[4];
    EXPECT_EQ(port->Read(nothing, sizeof nothing), 0); // nothing there: returns at once
    ASSERT_EQ(::write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    EXPECT_EQ(ReadFromPort(*port, bytes.size()), bytes);
    EXPECT_EQ(port->Write(bytes.data(), bytes.size()), static_cast<int>(bytes.size()));
    EXPECT_EQ(ReadFromMaster(bytes.size()), bytes);
}

TEST_F(PosixSerialPortTest, ConfiguresRawModeAndRestoresTheOldSettings)
{
    const auto port = OpenPosixSerialPort(slavePath, SerialSettings{});
    ASSERT_NE(port, nullptr);
    termios now{};
    ASSERT_EQ(::tcgetattr(master, &now), 0);
    // Raw mode: no line editing, echo or signal characters, no software flow control or CR-to-NL
    // mapping, and no output processing.
    EXPECT_EQ(now.c_lflag & (ICANON | ECHO | ISIG), 0u);
    EXPECT_EQ(now.c_iflag & (IXON | IXOFF | ICRNL), 0u);
    EXPECT_EQ(now.c_oflag & OPOST, 0u);
    // Eight data bits, no parity, one stop bit and no hardware flow control, with 115200 baud as
    // the default output speed.
    EXPECT_EQ(now.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(now.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    EXPECT_EQ(::cfgetospeed(&now), static_cast<speed_t>(B115200));
    port->RestoreSettings();
    ASSERT_EQ(::tcgetattr(master, &now), 0);
    // RestoreSettings returns the local, input and control flags to what the slave had before it
    // was opened.
    EXPECT_EQ(now.c_lflag, before.c_lflag);
    EXPECT_EQ(now.c_iflag, before.c_iflag);
    EXPECT_EQ(now.c_cflag, before.c_cflag);
}

TEST_F(PosixSerialPortTest, IsHeldExclusively)
{
    auto port = OpenPosixSerialPort(slavePath, SerialSettings{});
    ASSERT_NE(port, nullptr);
    // A second open of a held port fails, and opening succeeds again once the first port is
    // closed.
    EXPECT_EQ(OpenPosixSerialPort(slavePath, SerialSettings{}), nullptr);
    port->Close();
    EXPECT_NE(OpenPosixSerialPort(slavePath, SerialSettings{}), nullptr);
}

TEST_F(PosixSerialPortTest, HangUpMakesReadsFailForGood)
{
    const auto port = OpenPosixSerialPort(slavePath, SerialSettings{});
    ASSERT_NE(port, nullptr);
    ::close(master);
    // Marked as closed so that TearDown leaves it alone.
    master = -1;
    int result = 0;
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    uint8_t buffer[8];
    // The hang-up may show only after some reads return 0, so reading repeats until another result
    // comes back or the deadline passes.
    while (result == 0 && std::chrono::steady_clock::now() < deadline) {
        result = port->Read(buffer, sizeof buffer);
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(result, -1);
    // After the hang-up every later read and write fails with -1, not only the first.
    EXPECT_EQ(port->Read(buffer, sizeof buffer), -1);
    const uint8_t probe[4] = {0x01, 0x00, 0x90, 0x01};
    EXPECT_EQ(port->Write(probe, sizeof probe), -1);
}

TEST(PosixSerialPortOpenTest, RefusesWhatIsNotATty)
{
    test::ScratchFolder folder;
    const auto file = folder.Write("not-a-tty", "x");
    // A regular file, a missing path and an empty name are each refused with nullptr.
    EXPECT_EQ(OpenPosixSerialPort(file.string(), SerialSettings{}), nullptr);
    EXPECT_EQ(OpenPosixSerialPort((folder.Path() / "missing").string(), SerialSettings{}), nullptr);
    EXPECT_EQ(OpenPosixSerialPort("", SerialSettings{}), nullptr);
}

} // namespace
} // namespace quillon
