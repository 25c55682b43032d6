#pragma once

#include "LinkContext.h"

#include <mutex>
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

    // Starts the thread; no effect while one listens. Never waits: a run that is just ending (it
    // posts its restart message before it returns) is told to run once more instead.
    void Start();
    // Sets CANCEL and waits for the thread to end.
    void Stop();
    [[nodiscard]] bool Running() const;

private:
    void Run();

    LinkContext& context_;
    std::thread thread_;
    mutable std::mutex mutex_;
    bool running_ = false;      // guarded by mutex_
    bool runAgain_ = false;     // guarded by mutex_
};

} // namespace quillon
