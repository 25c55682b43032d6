#pragma once

#include <string>

// The program's one version, the project's version from the build: the title bar and the about
// box both show it, as "V1.65.00.0000".
namespace quillon {

[[nodiscard]] std::string ProgramVersionText();

} // namespace quillon
