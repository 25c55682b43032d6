#pragma once

#include "LinkContext.h"

#include <atomic>
#include <thread>

// Owns the thread that runs ListenThread: starts it (again after a port error) and joins it.
namespace quillon {

class ListenThreadRunner {
public:
    explicit ListenThreadRunner(LinkContext& context) : context_(context) {}
    // Sets CANCEL and joins: no thread outlives the context it uses.
    ~ListenThreadRunner();
    ListenThreadRunner(const ListenThreadRunner&) = delete;
    ListenThreadRunner& operator=(const ListenThreadRunner&) = delete;

    // Starts the thread; no effect while one still runs. A run that has ended is joined first.
    void Start();
    // Sets CANCEL and waits for the thread to end.
    void Stop();
    [[nodiscard]] bool Running() const { return running_.load(); }

private:
    LinkContext& context_;
    std::thread thread_;
    std::atomic<bool> running_{false};
};

} // namespace quillon
