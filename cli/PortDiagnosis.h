#pragma once

#include <string>

namespace quillon::cli {

// Why a named port gave no central, in plain words: it does not exist, another program holds it,
// it cannot be opened (with the system's reason), or it opened and nothing answered the probes.
[[nodiscard]] std::string WhyNoCentralOn(const std::string& port, int probes);

} // namespace quillon::cli
