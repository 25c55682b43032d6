#pragma once

#include <string>

// "quillon --check-text-fit FOLDER": the text-fit check of the data folder below FOLDER (the program
// folder that holds "LoaderDaten"), run offscreen and with a shared data folder of its own, so that
// nothing the user keeps (start language, column widths, names) is read or changed. The command
// line's data check runs it when it has found nothing else. Each text that does not fit is printed
// as a data fault; the result is the program's exit code: 0 all fit, 1 some do not, 2 the data
// folder did not load.
namespace quillon {

inline constexpr const char* kCheckTextFitOption = "--check-text-fit";

[[nodiscard]] int RunTextFitCheck(int argc, char** argv, const std::string& programFolder);

} // namespace quillon
