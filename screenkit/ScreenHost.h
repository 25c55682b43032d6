#pragma once

#include "ScreenServices.h"
#include "WidgetHost.h"

// The window as the screen factory hands it to a screen: the widgets it shows itself with and the
// services it works on. A screen keeps only the part it uses.
namespace quillon {

class ScreenHost : public WidgetHost, public ScreenServices {};

} // namespace quillon
