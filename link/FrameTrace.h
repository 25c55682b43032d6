#pragma once

#include "Clock.h"
#include "Paths.h"

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>

// Appends every frame sent and received to a text file, one line each: clock time in ms,
// direction and the bytes in hexadecimal. Off unless a file is named (QUILLON_TRACE=FILE).
namespace quillon {

enum class FrameDirection { Sent, Received };

class FrameTrace {
public:
    FrameTrace() = default;
    // Starts appending to `path` (a native path); an empty path switches the trace off.
    void Open(const std::string& path);
    // Opens the file named by QUILLON_TRACE, if any.
    void OpenFromEnvironment();
    [[nodiscard]] bool Enabled() const;
    void Record(Milliseconds time, FrameDirection direction, const uint8_t* bytes, std::size_t count);

private:
    mutable std::mutex mutex_;
    FilePtr file_;
};

} // namespace quillon
