/*
 * Explains why no central answered on a named port. It checks, in order, that the path exists, is
 * a character device, can be opened and is not locked by another process.
 */
#include "PortDiagnosis.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quillon::cli {

std::string WhyNoCentralOn(const std::string& port, int probes)
{
    struct stat info {};
    if (::stat(port.c_str(), &info) != 0)
        return "there is no port " + port + " (" + std::strerror(errno) + ")";
    if (!S_ISCHR(info.st_mode))
        return port + " is not a serial port";
    // Opened as the link opens it, but only to learn why the link could not use it.
    const int fd = ::open(port.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == EBUSY)
            return port + " is in use by another program";
        return port + " cannot be opened (" + std::strerror(errno) + ")";
    }
    // Only a lock refused with EWOULDBLOCK is read as busy. Closing the descriptor right away also
    // drops any lock taken here.
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    if (locked)
        return port + " is in use by another program";
    // Reached when the port looks usable, so the silence is put down to the unanswered probes.
    return "no central answers on " + port + " (" + std::to_string(probes) + " probes without an answer)";
}

} // namespace quillon::cli
