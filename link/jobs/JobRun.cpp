#include "JobRun.h"

#include "CSpeicherManager.h"

#include "LinkExchange.h"
#include "LinkMessages.h"
#include "Status.h"
#include "TextEncoding.h"

#include <algorithm>
#include <chrono>

namespace quillon {
namespace {

using namespace std::chrono_literals;

constexpr Milliseconds kPauseSlice = 50ms;
// Real time: the job lock is a real mutex whatever clock the link runs on.
constexpr auto kLockSlice = 20ms;

Message JobBox(std::string_view utf8Text, const char* caption, MessageIcon icon)
{
    Message message;
    message.text = Cp1252(utf8Text);
    message.caption = caption;
    message.icon = icon;
    message.topmost = Topmost::Yes;
    return message;
}

} // namespace

Message JobErrorBox(std::string_view utf8Text)
{
    return JobBox(utf8Text, "Fehler...", MessageIcon::Error);
}

Message JobPlainBox(std::string_view utf8Text)
{
    return JobBox(utf8Text, "Fehler...", MessageIcon::None);
}

Message JobInfoBox(std::string_view utf8Text)
{
    return JobBox(utf8Text, "Info...", MessageIcon::Information);
}

bool JobPause(LinkContext& context, Milliseconds duration)
{
    while (duration > Milliseconds::zero()) {
        if (context.Cancelled())
            return false;
        const Milliseconds slice = std::min(duration, kPauseSlice);
        context.clock.Sleep(slice);
        duration -= slice;
    }
    return !context.Cancelled();
}

RangeWalk WalkFastReadRanges(LinkContext& context, const CSpeicherManager& manager,
                             const std::function<bool(uint32_t start, uint32_t count)>& transfer)
{
    uint32_t start = 0;
    uint32_t count = 0;
    for (int index = 0; Succeeded(manager.GetFastReadRange(index, start, count)); ++index) {
        if (context.Cancelled())
            return RangeWalk::Cancelled;
        if (!transfer(start, count))
            return RangeWalk::Failed;
        if (!JobPause(context, std::chrono::milliseconds(10)))
            return RangeWalk::Cancelled;
    }
    return RangeWalk::Done;
}

MessageAnswer JobRun::Collector::Show(const Message& message)
{
    run_.Box(message);
    return message.buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
}

JobRun::~JobRun()
{
    heldBack_.reset();
    if (clearBusy_)
        context_.EndJob(busyBit_);
    if (jobLock_.owns_lock())
        jobLock_.unlock();
    for (const auto& report : reports_) {
        if (const auto* box = std::get_if<Message>(&report))
            ShowMessage(*box);
        else
            context_.Post(std::get<uint32_t>(report));
    }
}

bool JobRun::Claim()
{
    if (!context_.TryBeginJob(busyBit_))
        return false;
    clearBusy_ = true;
    return true;
}

void JobRun::ClearBusyNow()
{
    context_.EndJob(busyBit_);
    clearBusy_ = false;
}

bool JobRun::TakeJobLock()
{
    std::unique_lock lock(context_.locks.job, std::defer_lock);
    while (!lock.try_lock_for(kLockSlice)) {
        if (context_.Cancelled())
            return false;
    }
    jobLock_ = std::move(lock);
    return true;
}

bool JobRun::PortLost() const
{
    return !context_.HasPort() && IsPortFailure(context_.lastFailure.status);
}

int JobRun::FailWith(std::string_view utf8Text)
{
    Post(MSG_JOB_FAILED);
    const LinkContext::LostLinkWords& lost = context_.lostLinkWords;
    if (!PortLost() || lost.text.empty()) {
        Box(JobErrorBox(utf8Text));
        return kFailed;
    }
    // The user reads that the connection was lost, in the window's language; the code stays for
    // whoever traces the fault.
    Message box = JobErrorBox(utf8Text);
    const std::size_t code = box.text.find("Code:");
    box.text = lost.text + (code != std::string::npos ? "\n\n" + box.text.substr(code) : std::string());
    if (!lost.caption.empty())
        box.caption = lost.caption;
    Box(std::move(box));
    return kFailed;
}

int JobRun::FailBoxFirst(Message box)
{
    Box(std::move(box));
    Post(MSG_JOB_FAILED);
    return kFailed;
}

void RefuseStart(JobRun& run, std::string_view utf8Box)
{
    run.Box(JobPlainBox(utf8Box));
    RefuseStartSilently(run);
}

void RefuseStartSilently(JobRun& run)
{
    run.ClearBusyAtEnd();
    run.Post(MSG_JOB_FAILED);
}

bool CheckJobBits(JobRun& run, uint32_t jobBit)
{
    if ((run.Context().jobMask & jobBit) == 0) {
        RefuseStart(run, "Fehlerhafte Maskierung");
        return false;
    }
    if (run.Context().jobKind != jobBit) {
        RefuseStart(run, "Falscher Thread gestartet");
        return false;
    }
    return true;
}

} // namespace quillon
