#pragma once

#include "CScreen.h"

#include <memory>

// The screen classes by number, as the window creates them.
namespace quillon {

class ScreenHost;

// Null for a number without a screen class.
[[nodiscard]] std::unique_ptr<CScreen> CreateScreen(int number, ScreenHost& host);

} // namespace quillon
