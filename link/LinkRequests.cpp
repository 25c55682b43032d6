/*
 * Runs the window's link requests on one worker thread, which the first Submit starts, and starts
 * again after Stop. Each request gets a ticket. Run serves the requests in order under the job
 * lock, stores each answer under its ticket and posts MSG_LINK_ANSWER with the ticket and status.
 * The window then collects the answer with TakeAnswer. Stop drops queued requests and joins the
 * worker.
 */
#include "LinkRequests.h"

#include "LinkExchange.h"

namespace quillon {

LinkRequests::LinkRequests(LinkContext& context) : context_(context) {}

LinkRequests::~LinkRequests()
{
    Stop();
}

uint32_t LinkRequests::Submit(int asker, uint32_t topic, LinkWork work)
{
    std::lock_guard lock(mutex_);
    Request request;
    request.answer.ticket = nextTicket_++;
    // After wrap-around the counter skips 0.
    if (nextTicket_ == 0)
        nextTicket_ = 1;
    request.answer.topic = topic;
    request.answer.asker = asker;
    request.work = std::move(work);
    const uint32_t ticket = request.answer.ticket;
    queue_.push_back(std::move(request));
    // Cleared so that a request after Stop is served by the new worker.
    stopping_ = false;
    if (!worker_.joinable())
        worker_ = std::thread([this] { Run(); });
    wake_.notify_one();
    return ticket;
}

bool LinkRequests::TakeAnswer(uint32_t ticket, LinkAnswer& answer)
{
    std::lock_guard lock(mutex_);
    const auto found = answers_.find(ticket);
    if (found == answers_.end())
        return false;
    answer = found->second;
    answers_.erase(found);
    return true;
}

int LinkRequests::Pending() const
{
    std::lock_guard lock(mutex_);
    // Counts queued requests, answers not yet taken and the one being served.
    return static_cast<int>(queue_.size() + answers_.size()) + running_;
}

void LinkRequests::Stop()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    if (worker_.joinable())
        worker_.join();
}

void LinkRequests::Run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_)
            return;
        Request request = std::move(queue_.front());
        queue_.pop_front();
        ++running_;
        // Unlocked while serving, so Submit and TakeAnswer do not wait for the port.
        lock.unlock();
        request.answer.status = Serve(request);
        lock.lock();
        // The answer stays until TakeAnswer removes it.
        answers_[request.answer.ticket] = request.answer;
        lock.unlock();
        // Posted after the answer is stored, so the window always finds it, and outside the
        // lock, so a target that answers at once can take it.
        if (context_.owner != nullptr)
            context_.owner->Post(MSG_LINK_ANSWER, request.answer.ticket, request.answer.status);
        lock.lock();
        --running_;
    }
}

int LinkRequests::Serve(Request& request)
{
    if (context_.Cancelled())
        return kLinkCancelled;
    // A job holds the lock for its whole run; the listen thread only while a frame comes in.
    const std::unique_lock<std::timed_mutex> jobLock = TryLockJob(context_.locks);
    // When a job keeps the lock past 1000 ms, the request fails without running.
    if (!jobLock.owns_lock())
        return kLinkBusy;
    return request.work(context_, request.answer.packet);
}

} // namespace quillon
