#pragma once

#include <cstdint>

namespace quillon {

// Where worker threads post their window messages: the dialog in the program (a queued event),
// a queue in the command line and in tests.
class MessageTarget {
public:
    virtual ~MessageTarget() = default;
    virtual void Post(uint32_t message, uintptr_t wParam, intptr_t lParam) = 0;
};

} // namespace quillon
