#pragma once

#include "LinkContext.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <list>
#include <memory>
#include <thread>

// Owns the job threads and the catalogue reload thread the window starts: at most a few run at
// once, and none outlives the context they use.
namespace quillon {

class WorkerThreads {
public:
    explicit WorkerThreads(LinkContext& context) : context_(context) {}
    // Sets CANCEL and joins every thread.
    ~WorkerThreads();
    WorkerThreads(const WorkerThreads&) = delete;
    WorkerThreads& operator=(const WorkerThreads&) = delete;

    // Runs `work` on a new thread. Returns once the work has set `busyBit` in the context, has
    // ended, or `settle` (real time) has passed, so the caller's next look at the flags sees the
    // job running. Threads that have ended are joined first.
    void Start(std::function<void()> work, uint32_t busyBit,
               std::chrono::milliseconds settle = std::chrono::milliseconds(100));
    // Sets CANCEL and joins every thread.
    void Stop();
    [[nodiscard]] int RunningCount() const;

private:
    struct Worker {
        std::thread thread;
        std::atomic<bool> ended{false};
    };

    void JoinEnded();

    LinkContext& context_;
    std::list<std::unique_ptr<Worker>> workers_;
};

} // namespace quillon
