#include "Folders.h"

#include "Paths.h"

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace quillon {
namespace {

std::string ProgramFile()
{
    std::vector<char> buffer(4096);
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (length <= 0)
        return {};
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

std::string DataHome()
{
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/')
        return xdg;
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0')
        return std::string(home) + "/.local/share";
    return {};
}

// Everything after the last "\" removed, so the folder keeps its final "\".
std::string FolderOf(const std::string& windowsPath)
{
    const std::size_t slash = windowsPath.rfind('\\');
    return slash == std::string::npos ? std::string() : windowsPath.substr(0, slash + 1);
}

} // namespace

std::string GetFolder(FolderKind kind)
{
    switch (kind) {
    case FolderKind::Program:
        return FolderOf(FromNativePath(ProgramFile()));
    case FolderKind::UserData:
    case FolderKind::SharedData: {
        // Normalised first, so "/data/" or "//data" give one separator before the names joined to it.
        const std::string home = NormalizePath(FromNativePath(DataHome()));
        if (home.empty())
            return {};
        return home == "\\" ? home : home + "\\";
    }
    }
    return {};
}

std::string GetFolder(int kind)
{
    if (kind < 0 || kind > 2)
        return {};
    return GetFolder(static_cast<FolderKind>(kind));
}

} // namespace quillon
