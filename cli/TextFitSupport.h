#pragma once

#include <string>

// The text-fit part of the data check: every screen laid out in every language, which needs the
// window. The window program beside this one does it ("quillon --check-text-fit"); its notes reach
// stderr as this program's own. Without the window program (a build without a window) there is
// nothing to lay out.
namespace quillon::cli {

enum class TextFitResult { AllFit, SomeDoNotFit, NoWindowProgram, Failed };

[[nodiscard]] TextFitResult CheckTextFitWithWindow(const std::string& programFolder);

} // namespace quillon::cli
