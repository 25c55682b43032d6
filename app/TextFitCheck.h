#pragma once

#include <string>

// The data check of how the description texts fit the window: each language the main layout names
// is chosen in turn and each screen the program builds is opened on the template image, offscreen,
// without a central unit; every text shown in a text field or check box, and both headings, must
// fit its control at the layout's size, laid out by the program's own text fitting. Each text that
// does not is told as a data fault note naming its description file, object and line.
namespace quillon {

class CSpeicherManager;

// Needs a QApplication. Returns how many texts did not fit.
[[nodiscard]] int CheckTextFit(const std::string& programFolder, CSpeicherManager& memory);

} // namespace quillon
