#pragma once

#include "CDeviceLink.h"
#include "CSpeicherManager.h"
#include "CliCommands.h"

#include <functional>
#include <optional>
#include <string>

// What the transfer commands share: the --port option, the link to the central, and running one
// job on a thread of its own while the terminal shows its progress.
namespace quillon::cli {

// Takes "--port PATH" out of the arguments; false (with a message) when PATH is missing.
[[nodiscard]] bool TakePortOption(Arguments& arguments, std::string& port);
// Takes "NAME VALUE" out of the arguments; empty when absent, nothing when VALUE is missing.
[[nodiscard]] std::optional<std::string> TakeValueOption(Arguments& arguments, const std::string& name, bool& ok);
// Takes a flag out of the arguments; true when it was there.
[[nodiscard]] bool TakeFlag(Arguments& arguments, const std::string& name);

// Whether a file can be saved at the path (its folder exists; an existing file is a regular file
// that is not write-protected); prints why not. Checked before a transfer spends its time.
[[nodiscard]] bool CheckOutputFile(const std::string& nativePath);

// Loads the data folder beside the program, as the program does at start-up; prints why it failed.
[[nodiscard]] bool LoadShippedData(CSpeicherManager& manager);

// The link of one command: the named port opened and probed, or the adapter found as the program
// finds it. Ctrl-C sets CANCEL in its context.
class CliLink {
public:
    CliLink();
    ~CliLink();
    CliLink(const CliLink&) = delete;
    CliLink& operator=(const CliLink&) = delete;

    // Probes a few times, as one answer may be lost; prints why when no central answers.
    [[nodiscard]] bool Connect(const std::string& port);
    [[nodiscard]] LinkContext& Context() { return link_.Context(); }

    // Runs the job on its own thread with the given job kind and mask, shows its share of work done on
    // the terminal and returns true when the job reported success. A failed job's boxes are followed
    // by a line saying what happened on the link.
    [[nodiscard]] bool RunJob(const char* title, uint32_t kind, uint32_t mask,
                              const std::function<int(LinkContext&)>& job);
    // The last job succeeded, but the central did not take the restart that ends it.
    [[nodiscard]] bool RestartFailed() const { return restartFailed_; }

private:
    class Queue;
    bool restartFailed_ = false;
    std::unique_ptr<Queue> queue_;
    CDeviceLink link_;
};

// Exit status of a read whose data is saved while the central did not take the restart.
inline constexpr int kExitRestartFailed = 3;

// The file's folder and name with "-backup-YYYYMMDD-HHMMSS" before the extension.
[[nodiscard]] std::string BackupPathFor(const std::string& nativePath);

} // namespace quillon::cli
