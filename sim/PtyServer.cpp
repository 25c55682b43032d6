/*
 * Runs the simulator's side of a pseudo-terminal. Open creates a new non-blocking master in raw
 * mode, records the slave's path and points the optional link at it; Close undoes both. Read
 * returns whatever the master holds at that moment. Writes go through a queue that Flush drains as
 * far as the terminal accepts, so a slow reader never blocks the simulator. Open may be called
 * again after Close to get a fresh terminal.
 */
#include "PtyServer.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <termios.h>
#include <unistd.h>

namespace quillon {

PtyServer::~PtyServer()
{
    Close();
}

std::string PtyServer::Open()
{
    // Any earlier terminal and its link are dropped first, so each Open gives a new slave path.
    Close();
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (master < 0)
        return std::string("posix_openpt: ") + std::strerror(errno);
    const char* name = (::grantpt(master) == 0 && ::unlockpt(master) == 0) ? ::ptsname(master) : nullptr;
    if (name == nullptr) {
        // The message is built before close so that errno still describes the failed call.
        const std::string error = std::string("cannot unlock the terminal: ") + std::strerror(errno);
        ::close(master);
        return error;
    }
    // Raw before anyone opens the slave: an echoing terminal would hand our answers back to us.
    termios settings{};
    if (::tcgetattr(master, &settings) == 0) {
        ::cfmakeraw(&settings);
        ::cfsetispeed(&settings, B115200);
        ::cfsetospeed(&settings, B115200);
        ::tcsetattr(master, TCSANOW, &settings);
    }
    master_ = master;
    slavePath_ = name;
    queued_.clear();

    if (!linkPath_.empty()) {
        std::error_code error;
        const std::filesystem::path link(linkPath_);
        const auto status = std::filesystem::symlink_status(link, error);
        // A real file at the link path is never replaced. An existing link is removed and created
        // anew for the new slave.
        if (std::filesystem::exists(status) && !std::filesystem::is_symlink(status))
            return linkPath_ + " exists and is not a symbolic link";
        std::filesystem::remove(link, error);
        std::filesystem::create_symlink(slavePath_, link, error);
        if (error)
            return "cannot create " + linkPath_ + ": " + error.message();
    }
    return {};
}

void PtyServer::Close()
{
    if (master_ < 0)
        return;
    ::close(master_);
    master_ = -1;
    queued_.clear();
    if (!linkPath_.empty()) {
        std::error_code error;
        // Only a symbolic link is removed, so a file placed there in the meantime stays.
        if (std::filesystem::is_symlink(std::filesystem::symlink_status(linkPath_, error)))
            std::filesystem::remove(linkPath_, error);
    }
}

std::size_t PtyServer::Read(uint8_t* buffer, std::size_t capacity)
{
    if (master_ < 0)
        return 0;
    // The master is non-blocking, so when there is nothing to read the call fails at once and 0 is
    // returned.
    const ssize_t n = ::read(master_, buffer, capacity);
    // EIO: nobody has the slave open right now; that is no error of ours.
    return n > 0 ? static_cast<std::size_t>(n) : 0;
}

void PtyServer::Write(const uint8_t* data, std::size_t count)
{
    queued_.append(reinterpret_cast<const char*>(data), count);
    Flush();
}

bool PtyServer::Flush()
{
    while (master_ >= 0 && !queued_.empty()) {
        const ssize_t n = ::write(master_, queued_.data(), queued_.size());
        if (n > 0) {
            queued_.erase(0, static_cast<std::size_t>(n));
            continue;
        }
        // When the terminal is full, the rest stays queued for the next Flush; a write of 0 bytes
        // or any other error drops it.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
            break;
        queued_.clear(); // the terminal takes nothing: the bytes are lost, as on a dead line
    }
    return !queued_.empty();
}

} // namespace quillon
