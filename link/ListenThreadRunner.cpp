#include "ListenThreadRunner.h"

#include "ListenThread.h"

#include <chrono>

namespace quillon {

namespace {
constexpr int kFinishingWaits = 200;
} // namespace

ListenThreadRunner::~ListenThreadRunner()
{
    Stop();
}

void ListenThreadRunner::Start()
{
    // A run posts its restart message just before it ends: a Start() answering that message
    // gives it a moment to finish instead of being taken for a second start.
    for (int i = 0; i < kFinishingWaits && running_.load() && !context_.IsSet(LISTENING); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (running_.exchange(true))
        return;
    if (thread_.joinable())
        thread_.join();
    thread_ = std::thread([this] {
        static_cast<void>(ListenThread(context_));
        running_ = false;
    });
}

void ListenThreadRunner::Stop()
{
    context_.SetFlags(CANCEL);
    if (thread_.joinable())
        thread_.join();
}

} // namespace quillon
