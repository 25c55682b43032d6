#pragma once

#include <cstdint>

// Private messages screens post to the main dialog.
namespace quillon {

inline constexpr uint32_t MSG_UPDATE_CONTROLS = 20011;
inline constexpr uint32_t MSG_REDRAW = 20012;
inline constexpr uint32_t MSG_STATE_CHANGED = 20025;
inline constexpr uint32_t MSG_GOTO_SCREEN = 20026;
inline constexpr uint32_t MSG_ENTER_MODE = 20034;

} // namespace quillon
