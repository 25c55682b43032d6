/*
 * Drives one status poll. Watch stores the target and starts the timer, and RequestNow sends
 * through the page's ask function with at most one request out at a time. OnFrame hands the frames
 * the target accepts to onStatus. requestOut is cleared only in the answer handler.
 */
#include "StatusPoll.h"

#include "CentralExchanges.h"
#include "LinkFlags.h"
#include "ScreenHost.h"
#include "Status.h"

namespace quillon {

namespace {

constexpr uint32_t kTopicStatusRequest = 50;

} // namespace

StatusPoll::StatusPoll(ScreenHost& host, Ask ask) : timers(host), services(host), ask(std::move(ask)) {}

StatusPoll::~StatusPoll()
{
    timers.KillTimer(kStatusTimer);
}

void StatusPoll::Watch(const TelegramRequest& request, Accepts accepts)
{
    target = Target{request, std::move(accepts)};
    timers.SetTimer(kStatusTimer, kStatusPeriodMs);
    RequestNow();
}

void StatusPoll::Stop()
{
    target.reset();
    timers.KillTimer(kStatusTimer);
}

void StatusPoll::RequestNow()
{
    // Without a target (before Watch or after Stop), or while an answer is pending, nothing is
    // sent.
    if (!target || requestOut)
        return;
    // A job owns the link; the next tick tries again.
    const LinkContext* context = services.Link();
    if (context == nullptr || context->IsSet(BUSY_ANY))
        return;
    requestOut = true;
    ask(
        kTopicStatusRequest, TelegramWork(target->request),
        [this](const LinkAnswer& answer) {
            requestOut = false;
            // onNoAnswer fires only for a failed status and only when set; a successful answer
            // just frees the way for the next tick.
            if (Failed(answer.status) && onNoAnswer)
                onNoAnswer(answer.status);
        });
}

bool StatusPoll::OnTimer(int timerId)
{
    if (timerId != kStatusTimer)
        return false;
    RequestNow();
    return true;
}

bool StatusPoll::OnFrame(const LinkPacket& frame)
{
    if (!target || !target->accepts(frame))
        return false;
    if (onStatus)
        onStatus(StatusPayloadOf(frame), frame);
    return true;
}

} // namespace quillon
