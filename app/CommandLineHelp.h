#pragma once

#include <string>

// What `quillon --help` prints: how to start the window, its switches and the environment it reads.
namespace quillon {

[[nodiscard]] std::string CommandLineHelp();

} // namespace quillon
