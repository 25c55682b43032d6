#pragma once

#include "SimConfig.h"
#include "SimFaults.h"

#include <optional>
#include <string>
#include <vector>

namespace quillon {

// What the quillon-sim command line asks for.
struct SimOptions {
    SimConfig config;
    std::string hexFile;
    std::string sensorHexFile;
    std::string linkPath;
    std::string firmwareLog;
    std::string saveHex;
    std::vector<FaultSpec> faults;
    std::optional<Milliseconds> hangUpAfter;
    std::optional<Milliseconds> returnAfter;
    bool revisionGiven = false;
    bool devicesGiven = false; // the first --device or --devices replaces the default set
    bool help = false;
};

// Fills `options` from the arguments; an empty text on success, else what is wrong.
[[nodiscard]] std::string ParseSimOptions(int argc, const char* const* argv, SimOptions& options);
[[nodiscard]] std::string SimUsage();

} // namespace quillon
