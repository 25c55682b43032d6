#include "ListenThreadRunner.h"

#include "ListenThread.h"

namespace quillon {

ListenThreadRunner::~ListenThreadRunner()
{
    Stop();
}

void ListenThreadRunner::Start()
{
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
