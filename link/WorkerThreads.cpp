/*
 * Keeps each job thread in a heap-held Worker whose ended flag the thread sets when its work
 * returns; Start prunes finished workers, and Stop sets CANCEL and joins all of them.
 */
#include "WorkerThreads.h"

#include <algorithm>

namespace quillon {

WorkerThreads::~WorkerThreads()
{
    Stop();
}

void WorkerThreads::Start(std::function<void()> work, uint32_t busyBit, std::chrono::milliseconds settle)
{
    JoinEnded();
    auto worker = std::make_unique<Worker>();
    Worker& started = *worker;
    // The thread refers to its Worker, not to the list entry; the unique_ptr keeps that address
    // fixed while the list takes the pointer and later erases other entries.
    worker->thread = std::thread([&started, work = std::move(work)] {
        work();
        started.ended = true;
    });
    workers_.push_back(std::move(worker));
    const auto deadline = std::chrono::steady_clock::now() + settle;
    // Polls every millisecond; with the default 100 ms the caller waits at most about that long,
    // even when the work never sets busyBit.
    while (!context_.IsSet(busyBit) && !started.ended.load() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void WorkerThreads::Stop()
{
    context_.SetFlags(CANCEL);
    for (auto& worker : workers_)
        if (worker->thread.joinable())
            worker->thread.join();
    workers_.clear();
}

int WorkerThreads::RunningCount() const
{
    return static_cast<int>(std::count_if(workers_.begin(), workers_.end(),
                                          [](const auto& worker) { return !worker->ended.load(); }));
}

void WorkerThreads::JoinEnded()
{
    for (auto it = workers_.begin(); it != workers_.end();) {
        if ((*it)->ended.load()) {
            (*it)->thread.join();
            it = workers_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace quillon
