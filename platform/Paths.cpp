/*
 * Converts between the program's backslash path form and native slash paths, and finds files whose
 * names differ from the program's form in letter case or encoding. ResolveNativePath walks a path
 * one component at a time through MatchComponent and falls back to the plain native text when any
 * step fails; NativePathForWriting, OpenFile, FileExists and CreateFolders all build on it. New
 * names are written as UTF-8, while names found on disk may be Windows-1252 bytes.
 */
#include "Paths.h"

#include "TextEncoding.h"
#include "TextHelpers.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <vector>

namespace quillon {

std::string NormalizePath(std::string_view path)
{
    std::string out;
    out.reserve(path.size());
    // Both separators become "\" and runs of them collapse into one, so "a//b/" becomes "a\b".
    for (char c : path) {
        if (c == '/')
            c = '\\';
        if (c == '\\' && !out.empty() && out.back() == '\\')
            continue;
        out.push_back(c);
    }
    while (!out.empty() && out.back() == '\\')
        out.pop_back();
    // What is left of a path that was nothing but separators is the root itself.
    if (out.empty() && !path.empty() && (path.front() == '/' || path.front() == '\\'))
        return "\\";
    return out;
}

std::string JoinPath(std::string_view folder, std::string_view name)
{
    // An empty folder gives the name alone, not a leading "\" that would make it absolute.
    if (folder.empty())
        return NormalizePath(name);
    std::string joined(folder);
    joined.push_back('\\');
    joined.append(name);
    return NormalizePath(joined);
}

std::string ToNativePath(std::string_view path)
{
    std::string out(path);
    for (char& c : out)
        if (c == '\\')
            c = '/';
    return out;
}

std::string FromNativePath(std::string_view nativePath)
{
    std::string out(nativePath);
    for (char& c : out)
        if (c == '/')
            c = '\\';
    return out;
}

static bool Exists(const std::string& nativePath)
{
    struct stat info {};
    return ::stat(nativePath.c_str(), &info) == 0;
}

static bool IsFolder(const std::string& nativePath)
{
    struct stat info {};
    return ::stat(nativePath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

static std::vector<std::string> SplitComponents(const std::string& native)
{
    std::vector<std::string> parts;
    std::string current;
    for (char c : native) {
        if (c == '/') {
            if (!current.empty())
                parts.push_back(current);
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    if (!current.empty())
        parts.push_back(current);
    return parts;
}

static std::string Append(const std::string& parent, const std::string& name)
{
    if (parent.empty())
        return name;
    return parent.back() == '/' ? parent + name : parent + "/" + name;
}

// One component below `parent` ("" is the working folder): the exact name, its Windows-1252
// reading, or an entry that equals either without regard to letter case. Empty when none exists.
static std::string MatchComponent(const std::string& parent, const std::string& name)
{
    // "." and ".." pass without a lookup, and an exact name is taken before any directory scan.
    if (name == "." || name == ".." || Exists(Append(parent, name)))
        return name;
    const std::string utf8 = Windows1252ToUtf8IfNotUtf8(name);
    // The second lookup runs only when the conversion changed the name.
    if (utf8 != name && Exists(Append(parent, utf8)))
        return utf8;

    DIR* dir = ::opendir(parent.empty() ? "." : parent.c_str());
    if (dir == nullptr)
        return {};
    std::string match;
    const std::string folded = FoldCaseUtf8(utf8);
    // When several entries differ only in letter case, the first one in directory order wins.
    while (const dirent* entry = ::readdir(dir)) {
        // Names copied from Windows may still be Windows-1252 bytes on disk.
        if (FoldCaseUtf8(Windows1252ToUtf8IfNotUtf8(entry->d_name)) == folded) {
            match = entry->d_name;
            break;
        }
    }
    ::closedir(dir);
    return match;
}

std::string ResolveNativePath(std::string_view path)
{
    const std::string native = ToNativePath(path);
    // A path that exists as given returns at once, so the component walk runs only for names not
    // found directly.
    if (native.empty() || Exists(native))
        return native;

    std::string resolved = native.front() == '/' ? "/" : "";
    for (const std::string& component : SplitComponents(native)) {
        const std::string match = MatchComponent(resolved, component);
        // One unmatched component returns the whole native path unchanged, so the caller's open or
        // stat fails on the name as given.
        if (match.empty())
            return native;
        resolved = Append(resolved, match);
    }
    return resolved;
}

std::string NativePathForWriting(std::string_view path)
{
    const std::string native = ResolveNativePath(path);
    if (Exists(native))
        return native;
    // A new file: its folder is found as for reading, its name is written as UTF-8.
    const std::size_t slash = native.rfind('/');
    const std::string name = native.substr(slash == std::string::npos ? 0 : slash + 1);
    std::string folder;
    if (slash != std::string::npos)
        folder = slash == 0 ? "/" : ResolveNativePath(FromNativePath(native.substr(0, slash)));
    return Append(folder, Windows1252ToUtf8IfNotUtf8(name));
}

FilePtr OpenFile(std::string_view path, const char* mode)
{
    std::string binaryMode(mode);
    // Binary mode keeps the bytes as they are, so "r" becomes "rb".
    if (binaryMode.find('b') == std::string::npos)
        binaryMode.push_back('b');
    // The mode's first letter decides: "r" and "r+" resolve an existing file, while any other mode
    // takes the writing path, which writes new names as UTF-8.
    const bool reading = binaryMode.front() == 'r';
    const std::string native = reading ? ResolveNativePath(path) : NativePathForWriting(path);
    // Opening a FIFO waits for a writer, and a device never ends: only regular files are read.
    struct stat info {};
    if (reading && (::stat(native.c_str(), &info) != 0 || !S_ISREG(info.st_mode)))
        return nullptr;
    return FilePtr(std::fopen(native.c_str(), binaryMode.c_str()));
}

bool FileExists(std::string_view path)
{
    return Exists(ResolveNativePath(path));
}

bool CreateFolders(std::string_view path)
{
    const std::string native = ToNativePath(NormalizePath(path));
    if (native.empty())
        return false;
    // Existing components keep the spelling found on disk; only the missing ones are created, in
    // UTF-8.
    std::string built = native.front() == '/' ? "/" : "";
    for (const std::string& component : SplitComponents(native)) {
        const std::string match = MatchComponent(built, component);
        if (!match.empty()) {
            built = Append(built, match);
            continue;
        }
        built = Append(built, Windows1252ToUtf8IfNotUtf8(component));
        // EEXIST is not treated as a failure, since the folder may appear between the lookup and
        // mkdir; the final IsFolder check still rejects a regular file of that name.
        if (::mkdir(built.c_str(), 0777) != 0 && errno != EEXIST)
            return false;
    }
    // A regular file of that name is no folder.
    return IsFolder(built);
}

} // namespace quillon
