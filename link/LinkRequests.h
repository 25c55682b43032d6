#pragma once

#include "LinkContext.h"
#include "LinkExchange.h"
#include "LinkPacket.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

// The exchanges the window asks for outside a job: a screen's begin command, the save screen's
// header refresh and restart, radio telegrams, status requests and key commands. One worker runs
// them one after another with the job lock held, and posts MSG_LINK_ANSWER for each, so the
// window never waits for the port.
namespace quillon {

// wParam = the ticket of the answer, lParam = its status.
inline constexpr uint32_t MSG_LINK_ANSWER = 20035;

// What a request does on the worker: its exchanges with the context, the answer frame (if it
// has one) left in `answer`. Returns a status, 0 or above for success.
using LinkWork = std::function<int(LinkContext& context, LinkPacket& answer)>;

struct LinkAnswer {
    uint32_t ticket = 0;
    uint32_t topic = 0; // what was asked, in the asker's own numbering
    int asker = 0;      // the screen that asked
    int status = -1;
    LinkPacket packet;
};

class LinkRequests {
public:
    explicit LinkRequests(LinkContext& context);
    // Stops and joins the worker; requests still queued are dropped.
    ~LinkRequests();
    LinkRequests(const LinkRequests&) = delete;
    LinkRequests& operator=(const LinkRequests&) = delete;

    // Queues `work` and returns its ticket (never 0). The worker starts on the first request.
    [[nodiscard]] uint32_t Submit(int asker, uint32_t topic, LinkWork work);
    // The answer of a ticket whose MSG_LINK_ANSWER arrived; false when it is unknown or taken.
    [[nodiscard]] bool TakeAnswer(uint32_t ticket, LinkAnswer& answer);
    // Requests whose answer has not been taken yet: queued, running, or posted and waiting.
    [[nodiscard]] int Pending() const;
    // Drops what is queued, lets the running request end (CANCEL ends it early) and joins.
    void Stop();

private:
    struct Request {
        LinkAnswer answer;
        LinkWork work;
    };

    void Run();
    [[nodiscard]] int Serve(Request& request);

    LinkContext& context_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Request> queue_;
    std::map<uint32_t, LinkAnswer> answers_;
    uint32_t nextTicket_ = 1;
    int running_ = 0;
    bool stopping_ = false;
    std::thread worker_;
};

} // namespace quillon
