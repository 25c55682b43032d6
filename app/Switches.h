#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The command-line switches and the bits they set in the dialog's state word.
namespace quillon {

inline constexpr uint32_t kSwitchEW = 0x00200000;
inline constexpr uint32_t kSwitchExpert = 0x01000000;
inline constexpr uint32_t kSwitchBoss = 0x00400000;
inline constexpr uint32_t kSwitchGer = 0x00800000;
inline constexpr uint32_t kSwitchUwsCmd = 0x02000000;
inline constexpr uint32_t kSwitchUseInSchaZeit = 0x04000000;
inline constexpr uint32_t kSwitchUseInDam = 0x08000000;
inline constexpr uint32_t kSwitchUseUwsDamMulti = 0x10000000;

struct SwitchScan {
    uint32_t flags = 0;
    // The message of every switch found, in table order; empty with "-NOMSG4FLAG".
    std::vector<std::string> messages;
};

// Each switch counts wherever its name occurs as a case-sensitive substring, also inside a longer
// word. The work-area bit is set at the end of every scan.
[[nodiscard]] SwitchScan ParseSwitches(std::string_view commandLine);

} // namespace quillon
