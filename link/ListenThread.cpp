#include "ListenThread.h"

#include "CDeviceLink.h"
#include "LinkExchange.h"
#include "LinkMessages.h"
#include "Status.h"

#include <mutex>

namespace quillon {
namespace {

using namespace std::chrono_literals;

constexpr Milliseconds kSearchPause = 500ms;
constexpr Milliseconds kReceivePause = 100ms;
constexpr Milliseconds kJobGrace = 5000ms;
constexpr Milliseconds kIdlePoll = 10ms;

// Searches until the port is open; false when CANCEL ended the search.
bool Search(LinkContext& context, CDeviceLink& link)
{
    while (!context.IsSet(PORT_OPEN)) {
        if (context.Cancelled())
            return false;
        if (Succeeded(link.FindAdapter()))
            break;
        context.clock.Sleep(kSearchPause);
    }
    return !context.Cancelled();
}

// Receives until CANCEL or until the port is dead.
void Receive(LinkContext& context, CDeviceLink& link)
{
    while (!context.Cancelled()) {
        LinkPacket packet;
        int status = kLinkNothingArrived;
        {
            // The job lock keeps this thread off the port while a job or a request of the window
            // exchanges frames. It is held only while a frame really comes in, so whoever waits
            // for it waits for one frame at most, never for a silent line.
            std::unique_lock jobLock(context.locks.job, std::try_to_lock);
            if (jobLock.owns_lock())
                status = ReceiveFrame(context, packet, FrameStart::AlreadyArriving);
        }
        if (status == kLinkPortError || status == kLinkNoPort)
            return;
        if (Succeeded(status) && link.QueueFrame(packet))
            context.Post(MSG_FRAMES_QUEUED);
        context.clock.Sleep(status == kLinkNothingArrived ? kIdlePoll : kReceivePause);
    }
}

} // namespace

int ListenThread(LinkContext& context)
{
    if (context.link == nullptr)
        return kFailed;
    // One atomic step claims the thread's bit, so two starts cannot both run.
    const uint32_t before = context.SetFlags(LISTENING);
    if ((before & LISTENING) != 0)
        return kFailed;
    if ((before & LISTENER_STOPPED) != 0) {
        context.ClearFlags(LISTENING);
        return kFailed;
    }
    CDeviceLink& link = *context.link;
    context.ClearFlags(PORT_OPEN);
    context.Post(MSG_LINK_SEARCHING);
    if (Search(context, link)) {
        context.Post(MSG_LINK_FOUND);
        context.ClearFlags(PORT_ERROR);
        Receive(context, link);
    }
    context.ClearFlags(LISTENING | PORT_ERROR);
    if (!context.Cancelled()) {
        context.Post(MSG_LINK_RESTART);
        return kOk;
    }
    if (context.IsSet(BUSY_ANY))
        context.clock.Sleep(kJobGrace); // time for the running job to notice CANCEL
    context.SetFlags(LISTENER_STOPPED);
    context.Post(MSG_LINK_STOPPED);
    return kOk;
}

} // namespace quillon
