#include "AtomicFile.h"

#include "Paths.h"
#include "Status.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace quillon {
namespace {

bool WriteAll(int fd, std::string_view contents)
{
    std::size_t done = 0;
    while (done < contents.size()) {
        const ssize_t written = ::write(fd, contents.data() + done, contents.size() - done);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// A symbolic link is followed: renaming over the link itself would cut it off from its file.
std::string FollowLink(const std::string& path)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return path;
    char* real = ::realpath(path.c_str(), nullptr);
    if (real == nullptr)
        return path; // a dangling link is replaced by the file
    std::string resolved(real);
    std::free(real);
    return resolved;
}

// A file without any write permission was protected on purpose, even from root.
bool WriteProtected(const std::string& target, const struct stat& info)
{
    return (info.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0;
}

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

Replaceable Check(const std::string& target, struct stat& info, bool& exists)
{
    exists = ::stat(target.c_str(), &info) == 0;
    if (!exists) {
        struct stat folder {};
        return ::stat(FolderOf(target).c_str(), &folder) == 0 && S_ISDIR(folder.st_mode) ? Replaceable::Yes
                                                                                         : Replaceable::NoFolder;
    }
    // A rename over a device node or a FIFO would put a plain file in its place.
    if (!S_ISREG(info.st_mode))
        return Replaceable::NotAFile;
    return WriteProtected(target, info) ? Replaceable::Protected : Replaceable::Yes;
}

// The rename lives in the folder's entry; flushing the folder makes it survive a power loss.
void SyncFolderOf(const std::string& path)
{
    const int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

Replaceable CheckReplaceable(std::string_view path)
{
    const std::string written = NativePathForWriting(path);
    if (written.empty())
        return Replaceable::NoFolder;
    struct stat info {};
    bool exists = false;
    return Check(FollowLink(written), info, exists);
}

int ReplaceFileAtomically(std::string_view path, std::string_view contents)
{
    const std::string written = NativePathForWriting(path);
    if (written.empty())
        return kFailed;
    const std::string target = FollowLink(written);
    struct stat old {};
    bool exists = false;
    if (Check(target, old, exists) != Replaceable::Yes)
        return kFailed;
    std::string temporary = target + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return kFailed;

    const mode_t mode = exists ? (old.st_mode & 07777) : 0644;
    // The replaced file keeps its owner where the system lets us (as root it always does).
    if (exists)
        static_cast<void>(::fchown(fd, old.st_uid, old.st_gid));
    const bool complete = ::fchmod(fd, mode) == 0 && WriteAll(fd, contents) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!complete || !closed || ::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return kFailed;
    }
    SyncFolderOf(target);
    return kOk;
}

} // namespace quillon
