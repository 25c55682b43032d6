#pragma once

#include <string>

// The programs' one version, the project's version from the build: the title bar, the about box
// and every program's --version show it.
namespace quillon {

// "V1.65.00.0000", as the title bar and the about box show it.
[[nodiscard]] std::string ProgramVersionText();
// "1.65.0", the package's version.
[[nodiscard]] std::string ProgramVersionNumber();
// The line `--version` prints: "quillon-cli 1.65.0 (V1.65.00.0000)".
[[nodiscard]] std::string ProgramVersionLine(const std::string& programName);

} // namespace quillon
