/*
 * Writes the frame trace under one mutex, so lines from several threads never interleave. Open
 * replaces any file already open, and Record does nothing while none is open.
 */
#include "FrameTrace.h"

#include <cstdio>
#include <cstdlib>

namespace quillon {

void FrameTrace::Open(const std::string& path)
{
    std::lock_guard lock(mutex_);
    file_.reset(path.empty() ? nullptr : std::fopen(path.c_str(), "a"));
}

void FrameTrace::OpenFromEnvironment()
{
    const char* path = std::getenv("QUILLON_TRACE");
    Open(path != nullptr ? path : "");
}

bool FrameTrace::Enabled() const
{
    std::lock_guard lock(mutex_);
    return file_ != nullptr;
}

void FrameTrace::Record(Milliseconds time, FrameDirection direction, const uint8_t* bytes, std::size_t count)
{
    std::lock_guard lock(mutex_);
    if (file_ == nullptr)
        return;
    // A line reads like "1200 PC> 02 1A FF": clock milliseconds, the direction, then each byte as
    // two uppercase hex digits.
    std::fprintf(file_.get(), "%lld %s", static_cast<long long>(time.count()),
                 direction == FrameDirection::Sent ? "PC>" : "PC<");
    for (std::size_t i = 0; i < count; ++i)
        std::fprintf(file_.get(), " %02X", bytes[i]);
    std::fputc('\n', file_.get());
    // Flushed per line: the trace is read while the program runs and after a crash.
    std::fflush(file_.get());
}

} // namespace quillon
