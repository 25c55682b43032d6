#pragma once

#include "Clock.h"
#include "MessageTarget.h"

#include <functional>
#include <mutex>
#include <vector>

namespace quillon::test {

// Records every posted message with the clock time it was posted at; a hook may react to a
// message on the posting thread (for example set CANCEL once the link was found).
class RecordingTarget : public MessageTarget {
public:
    struct Posted {
        uint32_t message;
        Milliseconds time;
    };

    explicit RecordingTarget(const Clock& clock) : clock_(clock) {}

    void Post(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    void OnPost(std::function<void(uint32_t)> hook);

    [[nodiscard]] std::vector<Posted> Posts() const;
    [[nodiscard]] std::vector<uint32_t> Messages() const;
    [[nodiscard]] int Count(uint32_t message) const;
    [[nodiscard]] bool ParametersWereZero() const;

private:
    const Clock& clock_;
    mutable std::mutex mutex_;
    std::vector<Posted> posts_;
    std::function<void(uint32_t)> hook_;
    bool parametersZero_ = true;
};

} // namespace quillon::test
