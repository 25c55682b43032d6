#pragma once

#include <string>

// The application: the process-wide objects, then the main window until it closes.
namespace quillon {

class CQuillonApp {
public:
    // The command line without the program name.
    explicit CQuillonApp(std::string commandLine) : commandLine_(std::move(commandLine)) {}

    // Runs the program; the result is the process's exit code. A QApplication must exist.
    [[nodiscard]] int Run();

private:
    // The memory model's start-up load, once per process, relative to the program folder.
    static void LoadMemoryModel();

    std::string commandLine_;
};

} // namespace quillon
