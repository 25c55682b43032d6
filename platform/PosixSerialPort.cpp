/*
 * Opens a tty in raw mode under exclusive use and wraps it as a SerialPort whose reads never wait
 * and whose writes stop after a time limit. OpenPosixSerialPort turns the settings into termios
 * flags and sets the tty's exclusive mode and an advisory lock. It then hands the descriptor, the
 * termios it saved and the path to PosixSerialPort, which owns them from then on. Read and Write
 * share the dead_ flag: after a hang-up or a hard error both return -1 until Close.
 * RestoreSettings has effect only before Close, since it does nothing once the descriptor is gone.
 */
#include "SerialPort.h"

#include <cerrno>
#include <chrono>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace quillon {
namespace {

// Budget for a whole Write call, counted from its start, not for each write(2).
constexpr auto kWriteLimit = std::chrono::milliseconds(500);

// Only these six rates are accepted; any other, such as 4800, gives B0, which OpenPosixSerialPort
// takes as a refusal.
speed_t SpeedFor(int baudRate)
{
    switch (baudRate) {
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    case 230400: return B230400;
    default: return B0;
    }
}

// Any size but 5, 6 or 7, including 0 or 9, gives eight data bits.
tcflag_t ByteSizeFlag(int byteSize)
{
    switch (byteSize) {
    case 5: return CS5;
    case 6: return CS6;
    case 7: return CS7;
    default: return CS8;
    }
}

// A tty in raw mode, held exclusively. Reads never block; a hang-up makes the port dead for good.
class PosixSerialPort final : public SerialPort {
public:
    // Takes ownership of fd; saved is the termios the tty had before raw mode was set.
    PosixSerialPort(int fd, const termios& saved, std::string name)
        : fd_(fd), saved_(saved), name_(std::move(name))
    {
    }
    ~PosixSerialPort() override { Close(); }
    PosixSerialPort(const PosixSerialPort&) = delete;
    PosixSerialPort& operator=(const PosixSerialPort&) = delete;

    int Read(uint8_t* buffer, std::size_t capacity) override
    {
        if (fd_ < 0 || dead_)
            return -1;
        // A zero-capacity read touches no data but still checks for a hang-up, so it can probe
        // whether the port is alive.
        if (capacity == 0)
            return HungUp() ? Die() : 0;
        const ssize_t n = ::read(fd_, buffer, capacity);
        if (n > 0)
            return static_cast<int>(n);
        // With VMIN 1 an idle tty answers EAGAIN; 0 (end of file) only comes from a hung-up tty.
        if (n == 0)
            return Die();
        // EAGAIN means nothing is waiting (O_NONBLOCK) and EINTR means interrupted; both give 0
        // unless the tty has hung up.
        if (errno == EAGAIN || errno == EINTR)
            return HungUp() ? Die() : 0;
        return Die();
    }

    // Calls write(2) until every byte is out, and waits in poll for room whenever the tty takes
    // nothing. Example: 100 of 300 bytes go out and the tty stays full until the deadline; the
    // result is 100.
    int Write(const uint8_t* data, std::size_t count) override
    {
        if (fd_ < 0 || dead_)
            return -1;
        const auto deadline = std::chrono::steady_clock::now() + kWriteLimit;
        std::size_t written = 0;
        while (written < count) {
            const ssize_t n = ::write(fd_, data + written, count - written);
            if (n > 0) {
                written += static_cast<std::size_t>(n);
                continue;
            }
            if (n < 0 && errno != EAGAIN && errno != EINTR)
                return Die();
            // The cast truncates, so less than 1 ms left ends the loop.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                break;
            pollfd p{fd_, POLLOUT, 0};
            // A poll interrupted by EINTR just runs the loop again.
            if (::poll(&p, 1, static_cast<int>(left.count())) < 0 && errno != EINTR)
                return Die();
            if ((p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0)
                return Die();
        }
        return static_cast<int>(written);
    }

    void RestoreSettings() override
    {
        if (fd_ >= 0)
            ::tcsetattr(fd_, TCSANOW, &saved_);
    }

    // Drops the exclusive mode and the lock before closing; fd_ = -1 makes a second Close, and the
    // destructor's, do nothing.
    void Close() override
    {
        if (fd_ < 0)
            return;
        ::ioctl(fd_, TIOCNXCL);
        ::flock(fd_, LOCK_UN);
        ::close(fd_);
        fd_ = -1;
    }

    std::string Name() const override { return name_; }

private:
    // Zero-timeout poll. A hang-up counts only while no data is readable, so bytes that arrived
    // before it are still read. A failing poll, other than EINTR, counts as a hang-up.
    bool HungUp() const
    {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, 0) < 0)
            return errno != EINTR;
        return (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0 && (p.revents & POLLIN) == 0;
    }

    // The descriptor stays open until Close; only the flag changes.
    int Die()
    {
        dead_ = true;
        return -1;
    }

    int fd_;
    termios saved_;
    std::string name_;
    bool dead_ = false;
};

} // namespace

std::unique_ptr<SerialPort> OpenPosixSerialPort(const std::string& devicePath, const SerialSettings& settings)
{
    const speed_t speed = SpeedFor(settings.baudRate);
    // Refuses an empty path or an unsupported rate before anything is opened.
    if (devicePath.empty() || speed == B0)
        return nullptr;
    // O_NOCTTY keeps the tty from becoming the controlling terminal, O_NONBLOCK keeps open, read
    // and write from waiting, and O_CLOEXEC keeps the descriptor out of child processes.
    const int fd = ::open(devicePath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    // TIOCEXCL keeps other programs out of the tty; the advisory lock also stops a privileged one
    // (and a second copy of this program), which TIOCEXCL lets through.
    termios saved{};
    // LOCK_NB makes a lock held elsewhere fail at once instead of waiting.
    if (::tcgetattr(fd, &saved) != 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return nullptr;
    }
    bool ok = ::ioctl(fd, TIOCEXCL) == 0;
    if (ok) {
        termios raw = saved;
        ::cfmakeraw(&raw);
        // Clears the size, parity, stop-bit and hardware flow control bits so only the settings
        // below decide them; CLOCAL ignores modem lines and CREAD enables the receiver.
        raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
        raw.c_cflag |= ByteSizeFlag(settings.byteSize) | CLOCAL | CREAD;
        // Parity 1 is odd, 2 is even, any other value is none.
        if (settings.parity == 1)
            raw.c_cflag |= PARENB | PARODD;
        else if (settings.parity == 2)
            raw.c_cflag |= PARENB;
        if (settings.stopBits == 2)
            raw.c_cflag |= CSTOPB;
        // Software flow control is off, so XON and XOFF bytes in the data pass through.
        raw.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
        // VMIN 1 with VTIME 0 and O_NONBLOCK: a read returns whatever is there, or EAGAIN.
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        ok = ::cfsetispeed(&raw, speed) == 0 && ::cfsetospeed(&raw, speed) == 0 &&
             ::tcsetattr(fd, TCSANOW, &raw) == 0;
    }
    // Closing the descriptor also releases the flock.
    if (!ok) {
        ::ioctl(fd, TIOCNXCL);
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<PosixSerialPort>(fd, saved, devicePath);
}

} // namespace quillon
