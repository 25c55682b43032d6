#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

// Program strings keep the Windows form of paths ("LoaderDaten\Load.cfg"); they are mapped to
// native paths only when a file is opened.
namespace quillon {

// "/" becomes "\", doubled "\" collapse, trailing "\" are removed. Leading "\" are removed too,
// except one that roots an absolute path: dropping it would make every absolute POSIX path relative.
[[nodiscard]] std::string NormalizePath(std::string_view path);

// folder + "\" + name, normalised; an empty folder leaves the name relative.
[[nodiscard]] std::string JoinPath(std::string_view folder, std::string_view name);

// Windows-form path to a native one: "\" becomes "/", nothing else changes.
[[nodiscard]] std::string ToNativePath(std::string_view path);
// Native path to the program's Windows form.
[[nodiscard]] std::string FromNativePath(std::string_view nativePath);

// The native path of an existing file or folder named by a program path. When the exact name is
// missing, each component is looked up again as Windows-1252 text and then without regard to
// letter case (data folders copied from Windows). Returns the plain native path when nothing matches.
[[nodiscard]] std::string ResolveNativePath(std::string_view path);

// The native path under which a file named by a program path is written: the existing file, or
// the resolved folder with the name as UTF-8.
[[nodiscard]] std::string NativePathForWriting(std::string_view path);

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Opens a file named by a program path; mode as for fopen (always binary on this platform).
// For reading only a regular file is opened: null for a folder, a FIFO or a device.
[[nodiscard]] FilePtr OpenFile(std::string_view path, const char* mode);

[[nodiscard]] bool FileExists(std::string_view path);

// Creates the folder and all missing parents; true when it exists afterwards.
bool CreateFolders(std::string_view path);

} // namespace quillon
