/*
 * Runs the text-fit check by starting the window program that lies beside the running program,
 * with --check-text-fit and the program folder. It waits for that program to end and maps its exit
 * status to a TextFitResult. Because no file actions are given, the child inherits stdout and
 * stderr, so its notes appear with this program's own output.
 */
#include "TextFitSupport.h"

#include "Folders.h"
#include "Paths.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

extern char** environ;

namespace quillon::cli {

namespace {

constexpr const char* kWindowProgram = "quillon";
constexpr const char* kCheckTextFitOption = "--check-text-fit";

} // namespace

TextFitResult CheckTextFitWithWindow(const std::string& programFolder)
{
    const std::filesystem::path self = RunningProgramFile();
    const std::string window = (self.parent_path() / kWindowProgram).string();
    // If there is no program file, or the window program is not executable, the result is
    // NoWindowProgram rather than Failed.
    if (self.empty() || ::access(window.c_str(), X_OK) != 0)
        return TextFitResult::NoWindowProgram;
    std::string folder = ToNativePath(programFolder);
    // posix_spawn takes char* const[], hence the casts. The folder is a local copy so that data()
    // yields a writable pointer.
    char* const arguments[] = {const_cast<char*>(kWindowProgram), const_cast<char*>(kCheckTextFitOption), folder.data(),
                               nullptr};
    // What this program printed comes before the window program's notes.
    std::fflush(stdout);
    std::fflush(stderr);
    pid_t child = 0;
    // Passing `environ` gives the child this program's environment.
    if (::posix_spawn(&child, window.c_str(), nullptr, nullptr, arguments, environ) != 0)
        return TextFitResult::Failed;
    int status = 0;
    // A wait cut short by a signal is retried; any other error is a failure.
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return TextFitResult::Failed;
    }
    // A child ended by a signal, not by exit, is a failure.
    if (!WIFEXITED(status))
        return TextFitResult::Failed;
    // Only exit 0 and exit 1 carry meaning; any other code counts as Failed.
    switch (WEXITSTATUS(status)) {
    case 0:
        return TextFitResult::AllFit;
    case 1:
        return TextFitResult::SomeDoNotFit;
    default:
        return TextFitResult::Failed;
    }
}

} // namespace quillon::cli
