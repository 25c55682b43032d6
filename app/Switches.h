#pragma once

#include "StateBits.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The command-line switches and the bits they set in the dialog's state word.
namespace quillon {

struct SwitchScan {
    uint32_t flags = 0;
    // The message of every switch found, in table order; empty with "-NOMSG4FLAG".
    std::vector<std::string> messages;
};

// Each switch counts wherever its name occurs as a case-sensitive substring, also inside a longer
// word. The work-area bit is set at the end of every scan.
[[nodiscard]] SwitchScan ParseSwitches(std::string_view commandLine);

} // namespace quillon
