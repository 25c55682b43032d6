#pragma once

#include "Clock.h"
#include "SimDeviceSpec.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace quillon {

// How the simulated central behaves when no fault is active. Times are on the engine's clock.
struct SimConfig {
    // Memory bytes per answer to CMD_READ_MEM; 248 fills the largest frame a PC can receive.
    int blockSize = 248;
    // From the end of a request to the first byte of its answer.
    Milliseconds latency{3};
    // From the central's acknowledgement of a telegram to the radio device's own frame.
    Milliseconds radioDelay{40};
    // From CMD_KEY to the unsolicited frame that carries its result.
    Milliseconds keyResultDelay{1500};
    // Result type of every CMD_KEY whatever happens (the table stays as it is); none: the
    // central's own outcome (SimTeachKeys.h).
    std::optional<uint8_t> keyResultType;
    // From CMD_FIRMWARE_END to the frame the restarted central sends.
    Milliseconds firmwareReportDelay{60};
    // A partial request older than this is dropped when new bytes come: the wire resynchronises.
    Milliseconds resyncGap{100};
    // Bytes leave at 115200 baud (10 bits each) instead of all at once.
    bool pace = false;
    // A radio telegram of one of the devices every period, on top of all answers.
    std::optional<Milliseconds> unsolicitedPeriod;
    // Design revision of the generated memory (1..6, 10..14; any other value gives an image
    // whose revision byte names a revision without layout).
    int revision = 14;
    // The radio devices in reach, in the order of the generated central's device words.
    std::vector<SimDeviceSpec> devices = DefaultSimDevices();
};

} // namespace quillon
