/*
 * Records posted messages under one mutex. Post stores each message with the clock time and then
 * runs the test hook, and every reader works on a copy of the record taken under the same mutex.
 */
#include "RecordingTarget.h"

#include <algorithm>

namespace quillon::test {

void RecordingTarget::Post(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    // The hook is copied under the lock and called after the lock is released, so a hook may post
    // again or read the record without blocking on the non-recursive mutex.
    std::function<void(uint32_t)> hook;
    {
        std::lock_guard lock(mutex_);
        posts_.push_back({message, clock_.Now()});
        // Stays true only while every post so far had both parameters zero; a single nonzero post
        // clears it for good.
        parametersZero_ = parametersZero_ && wParam == 0 && lParam == 0;
        hook = hook_;
    }
    if (hook)
        hook(message);
}

void RecordingTarget::OnPost(std::function<void(uint32_t)> hook)
{
    std::lock_guard lock(mutex_);
    hook_ = std::move(hook);
}

std::vector<RecordingTarget::Posted> RecordingTarget::Posts() const
{
    std::lock_guard lock(mutex_);
    return posts_;
}

std::vector<uint32_t> RecordingTarget::Messages() const
{
    std::vector<uint32_t> messages;
    // Works on the snapshot from Posts, so the lock is held only while copying.
    for (const Posted& posted : Posts())
        messages.push_back(posted.message);
    return messages;
}

int RecordingTarget::Count(uint32_t message) const
{
    const std::vector<uint32_t> messages = Messages();
    return static_cast<int>(std::count(messages.begin(), messages.end(), message));
}

bool RecordingTarget::ParametersWereZero() const
{
    std::lock_guard lock(mutex_);
    return parametersZero_;
}

} // namespace quillon::test
