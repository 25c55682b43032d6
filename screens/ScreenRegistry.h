#pragma once

#include "CScreen.h"
#include "ScreenInfo.h"

#include <memory>

// The one table of the 24 screens.
namespace quillon {

// Null for a number outside 1..24.
[[nodiscard]] const ScreenInfo* FindScreenInfo(int number);
// The screen the area's tab k leads to; kNoScreen when none does.
[[nodiscard]] int TabTarget(int workArea, int tab);
// The screen a work area opens with (its tab 0).
[[nodiscard]] int FirstScreenOfArea(int workArea);
// The area of a screen number; area 0 for a number without a row.
[[nodiscard]] int WorkAreaOf(int number);

// Whether the window can show the screen of a number (its class exists).
[[nodiscard]] bool ScreenExists(int number);

// The screen of a number as the window creates it; null for a number without a screen class.
[[nodiscard]] std::unique_ptr<CScreen> CreateScreen(int number, ScreenHost& host);

} // namespace quillon
