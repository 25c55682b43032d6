/*
 * Carries the PC side's reads and writes straight into a SimCentral and returns byte counts as
 * ints, or -1 once the port is closed, has died, or gets a bad buffer.
 */
#include "InProcessPort.h"

#include <climits>

namespace quillon {

InProcessPort::InProcessPort(SimCentral& central, std::string name) : central_(central), name_(std::move(name)) {}

// Death is sticky: a later ComeBack on the central does not revive this port.
bool InProcessPort::Usable()
{
    if (closed_ || dead_)
        return false;
    if (central_.IsHungUp()) {
        dead_ = true;
        return false;
    }
    return true;
}

int InProcessPort::Read(uint8_t* buffer, std::size_t capacity)
{
    if (!Usable() || buffer == nullptr)
        return -1;
    // The clamp keeps the count within what the int result can hold.
    if (capacity > INT_MAX)
        capacity = INT_MAX;
    return static_cast<int>(central_.TakeBytesForPc(buffer, capacity));
}

int InProcessPort::Write(const uint8_t* data, std::size_t count)
{
    if (!Usable() || (data == nullptr && count > 0) || count > INT_MAX)
        return -1;
    central_.OnBytesFromPc(data, count);
    return static_cast<int>(count);
}

} // namespace quillon
