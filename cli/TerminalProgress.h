#pragma once

#include <cstdint>
#include <mutex>
#include <string>

// A progress bar on stderr while a job runs: redrawn in place on a terminal, a line at every
// tenth otherwise, so logs stay short.
namespace quillon::cli {

class TerminalProgress {
public:
    TerminalProgress(std::string title, uint32_t full);
    void Show(uint32_t value);
    // Ends the bar's line, so other text starts on a line of its own; the bar is redrawn at
    // the next Show. Safe from any thread.
    void Finish();

private:
    std::mutex mutex_;
    std::string title_;
    uint32_t full_;
    bool terminal_;
    int lastPercent_ = -1;
    bool drawn_ = false;
};

} // namespace quillon::cli
