#pragma once

#include "MessageEvent.h"

#include <cstdint>

class QWidget;

// The private control messages of the own controls travel as one custom event type instead of
// window messages; the numbers stay those the screens and groups send.
namespace quillon {

inline constexpr uint32_t kCtlEnable = 65537; // wParam: enable (non-zero) or disable
inline constexpr uint32_t kCtlShow = 65538;   // wParam: show command (0 hides)
inline constexpr uint32_t kCtlCheck = 65539;  // wParam: checked (non-zero) or unchecked
inline constexpr uint32_t kCtlRedraw = 65540; // wParam: erase flag, only sent by groups

using ControlMessageEvent = MessageEvent<struct ControlMessageTag>;

// Queues the message for the widget; the event loop hands it over later.
void PostControlMessage(QWidget* target, uint32_t message, uintptr_t wParam, intptr_t lParam);
// Delivers the message at once; true when the widget handled it.
bool SendControlMessage(QWidget* target, uint32_t message, uintptr_t wParam, intptr_t lParam);

} // namespace quillon
