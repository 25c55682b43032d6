#pragma once

#include <string>

// The folders the program reads from and writes to, in the program's Windows form and ending
// with "\", as the program joins names to them.
namespace quillon {

enum class FolderKind {
    Program = 0,    // the running program file's folder
    UserData = 1,   // the user's own data folder
    SharedData = 2, // data shared between runs: $XDG_DATA_HOME, else ~/.local/share
};

[[nodiscard]] std::string GetFolder(FolderKind kind);
[[nodiscard]] std::string GetFolder(int kind); // any other kind gives an empty text

// The shared data folder of this program below the machine's data folder.
inline constexpr const char* kSharedDataSubfolder = "\\Velbrook\\Sylvane\\KX Pellworth - 4410\\";

} // namespace quillon
