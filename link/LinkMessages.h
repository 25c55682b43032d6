#pragma once

#include <cstdint>

// Window messages the link threads post to the owner, always with wParam = 0 and lParam = 0.
namespace quillon {

inline constexpr uint32_t MSG_LINK_SEARCHING = 20020;
inline constexpr uint32_t MSG_LINK_FOUND = 20021;
inline constexpr uint32_t MSG_JOB_DONE = 20022;
inline constexpr uint32_t MSG_JOB_FAILED = 20023;
inline constexpr uint32_t MSG_FRAMES_QUEUED = 20029;
inline constexpr uint32_t MSG_LINK_RESTART = 20030;
inline constexpr uint32_t MSG_LINK_STOPPED = 20031;
inline constexpr uint32_t MSG_SENSOR_JOB_DONE = 20032;

} // namespace quillon
