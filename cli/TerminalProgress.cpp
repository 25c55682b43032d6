/*
 * Draws a progress bar on stderr for a job. The mutex serializes Show and Finish, which may be
 * called from different threads. `lastPercent_` and `drawn_` keep the bar from being redrawn, or a
 * log line from being repeated, when nothing has changed.
 */
#include "TerminalProgress.h"

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace quillon::cli {
namespace {

constexpr int kBarWidth = 40;

} // namespace

// Setting `full` to at least 1 avoids a division by zero in Show. Whether stderr is a terminal is
// decided once, here.
TerminalProgress::TerminalProgress(std::string title, uint32_t full)
    : title_(std::move(title)), full_(std::max<uint32_t>(full, 1)), terminal_(::isatty(STDERR_FILENO) == 1)
{
}

void TerminalProgress::Show(uint32_t value)
{
    std::lock_guard lock(mutex_);
    // The product is taken in 64 bits so that value * 100 cannot overflow, then capped at 100;
    // value 50 of 200 gives 25%.
    const int percent = static_cast<int>(std::min<uint64_t>(100, uint64_t{value} * 100 / full_));
    if (terminal_) {
        if (percent == lastPercent_ && drawn_)
            return;
        // With 25%, 25 * 40 / 100 = 10 '#' marks are drawn, followed by 30 spaces.
        const int filled = percent * kBarWidth / 100;
        std::fprintf(stderr, "\r%s [%s%s] %3d%%", title_.c_str(), std::string(static_cast<std::size_t>(filled), '#').c_str(),
                     std::string(static_cast<std::size_t>(kBarWidth - filled), ' ').c_str(), percent);
        drawn_ = true;
    } else {
        // Lines only as the job moves on; a value falling back at the end adds nothing.
        if (lastPercent_ >= 0 && percent / 10 <= lastPercent_ / 10)
            return;
        std::fprintf(stderr, "%s %d%%\n", title_.c_str(), percent / 10 * 10);
    }
    lastPercent_ = percent;
    std::fflush(stderr);
}

void TerminalProgress::Finish()
{
    std::lock_guard lock(mutex_);
    // After Finish `drawn_` is false, so the next Show redraws even at the same percentage.
    if (terminal_ && drawn_)
        std::fprintf(stderr, "\n");
    drawn_ = false;
}

} // namespace quillon::cli
