/*
 * Runs ListenThread on one owned thread; mutex_ guards running_ and runAgain_, a Start that comes
 * while a run is ending makes that run loop once more, and Stop sets CANCEL and joins.
 */
#include "ListenThreadRunner.h"

#include "ListenThread.h"

namespace quillon {

ListenThreadRunner::~ListenThreadRunner()
{
    Stop();
}

void ListenThreadRunner::Start()
{
    std::lock_guard lock(mutex_);
    // A running thread whose LISTENING bit is clear is already past ListenThread's work, so it is
    // asked to loop again instead of being joined here.
    if (running_) {
        if (!context_.IsSet(LISTENING))
            runAgain_ = true;
        return;
    }
    // The last run has left Run() (running_ is cleared as its last step): the join is immediate.
    if (thread_.joinable())
        thread_.join();
    running_ = true;
    runAgain_ = false;
    thread_ = std::thread([this] { Run(); });
}

void ListenThreadRunner::Run()
{
    for (;;) {
        static_cast<void>(ListenThread(context_));
        std::lock_guard lock(mutex_);
        if (!runAgain_ || context_.Cancelled()) {
            running_ = false;
            return;
        }
        runAgain_ = false;
    }
}

bool ListenThreadRunner::Running() const
{
    std::lock_guard lock(mutex_);
    return running_;
}

void ListenThreadRunner::Stop()
{
    context_.SetFlags(CANCEL);
    if (thread_.joinable())
        thread_.join();
}

} // namespace quillon
