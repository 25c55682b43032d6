/*
 * Finds the program's folders on Linux: the program file from /proc/self/exe, its data folder
 * beside it or under an installed share folder, and the data home from XDG_DATA_HOME or HOME. Each
 * non-empty result is turned into the program's backslash form with one trailing separator.
 */
#include "Folders.h"

#include "Paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

namespace quillon {

std::string RunningProgramFile()
{
    std::vector<char> buffer(4096);
    // readlink does not end the text with a zero, so the returned length bounds the string; a
    // failure or an empty link gives an empty text.
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (length <= 0)
        return {};
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

namespace {

std::string DataHome()
{
    // XDG_DATA_HOME counts only as an absolute path; otherwise HOME plus "/.local/share" is used,
    // and with neither set the result is empty.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/')
        return xdg;
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0')
        return std::string(home) + "/.local/share";
    return {};
}

bool IsFolder(const std::string& nativePath)
{
    struct stat status {};
    return ::stat(nativePath.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

} // namespace

std::string ProgramFolderOf(const std::string& programFile)
{
    const std::size_t slash = programFile.rfind('/');
    if (slash == std::string::npos)
        return {};
    const std::string own = programFile.substr(0, slash + 1);
    std::string folder = own;
    if (!IsFolder(own + kDataFolderName)) {
        const std::string installed = own + "../share/" + kInstalledDataSubfolder;
        if (IsFolder(installed + "/" + kDataFolderName)) {
            char resolved[PATH_MAX];
            // realpath removes the "../" so the folder reads as <prefix>/share/quillon; when it
            // fails the unresolved text is kept.
            folder = ::realpath(installed.c_str(), resolved) != nullptr ? std::string(resolved) : installed;
        }
    }
    std::string windowsForm = NormalizePath(FromNativePath(folder));
    if (windowsForm.empty() || windowsForm.back() != '\\')
        windowsForm += '\\';
    return windowsForm;
}

std::string GetFolder(FolderKind kind)
{
    switch (kind) {
    case FolderKind::Program:
        return ProgramFolderOf(RunningProgramFile());
    // UserData and SharedData both give the same data home.
    case FolderKind::UserData:
    case FolderKind::SharedData: {
        // Normalised first, so "/data/" or "//data" give one separator before the names joined to it.
        const std::string home = NormalizePath(FromNativePath(DataHome()));
        if (home.empty())
            return {};
        // The root "\" already ends with a separator, so nothing is added to it.
        return home == "\\" ? home : home + "\\";
    }
    }
    return {};
}

std::string GetFolder(int kind)
{
    // Only 0 to 2 are passed on; any other number gives an empty text.
    if (kind < 0 || kind > 2)
        return {};
    return GetFolder(static_cast<FolderKind>(kind));
}

} // namespace quillon
