#pragma once

#include <string>

// The folders the program reads from and writes to, in the program's Windows form and ending
// with "\", as the program joins names to them.
namespace quillon {

enum class FolderKind {
    Program = 0,    // the folder holding "LoaderDaten": the program file's own, or an installed share folder
    UserData = 1,   // the user's own data folder
    SharedData = 2, // data shared between runs: $XDG_DATA_HOME, else ~/.local/share
};

[[nodiscard]] std::string GetFolder(FolderKind kind);
// The native path of the running program's file; empty when the system does not tell it.
[[nodiscard]] std::string RunningProgramFile();
[[nodiscard]] std::string GetFolder(int kind); // any other kind gives an empty text

inline constexpr const char* kDataFolderName = "LoaderDaten";
// An installed program keeps its data in <prefix>/share/quillon beside <prefix>/bin.
inline constexpr const char* kInstalledDataSubfolder = "quillon";

// The program folder of the program file at native path `programFile`: its own folder when the
// data folder stands beside it, else <its folder>/../share/quillon when the data folder is there,
// else its own folder (whose missing data the start-up reports).
[[nodiscard]] std::string ProgramFolderOf(const std::string& programFile);

// The shared data folder of this program below the machine's data folder.
inline constexpr const char* kSharedDataSubfolder = "\\Velbrook\\Sylvane\\KX Pellworth - 4410\\";

} // namespace quillon
