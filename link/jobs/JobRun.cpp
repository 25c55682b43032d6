/*
 * Supports the job threads with report boxes, pauses and range walks that stop on CANCEL, and with
 * JobRun, which holds a job's busy bit and job lock and collects its boxes and messages. The
 * destructor clears the busy bit, releases the lock, and only then shows the collected boxes and
 * posts the collected messages in the order they were collected.
 */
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

} // namespace

Message JobErrorBox(Report report)
{
    return ReportBox(std::move(report), ReportText::ErrorCaption, MessageIcon::Error);
}

Message JobPlainBox(Report report)
{
    return ReportBox(std::move(report), ReportText::ErrorCaption, MessageIcon::None);
}

Message JobInfoBox(Report report)
{
    return ReportBox(std::move(report), ReportText::InfoCaption, MessageIcon::Information);
}

Report TransferFault(std::string code)
{
    return Report{ReportText::TransferFault, {std::move(code)}};
}

Report CommunicationFault(std::string code)
{
    return Report{ReportText::CommunicationFault, {std::move(code)}};
}

// kLinkWrongAnswer names the answer code in a communication fault; every other status names the
// transfer code in a transfer fault.
Report ExchangeFault(int status, std::string_view transferCode, std::string_view answerCode)
{
    return status == kLinkWrongAnswer ? CommunicationFault(std::string(answerCode))
                                      : TransferFault(std::string(transferCode));
}

bool JobPause(LinkContext& context, Milliseconds duration)
{
    while (duration > Milliseconds::zero()) {
        if (context.Cancelled())
            return false;
        // A 120 ms pause sleeps 50, 50 and 20 ms and checks CANCEL before each; a zero pause only
        // reports whether CANCEL is set.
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
    // Ranges are fetched by index from 0 until the manager reports failure; each one is
    // transferred and then followed by a cancellable 10 ms pause.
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
    // Only an Ok-only box answers Ok; any other box is answered Cancel at once, without waiting
    // for the user.
    return message.buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
}

JobRun::~JobRun()
{
    heldBack_.reset();
    if (clearBusy_)
        context_.EndJob(busyBit_);
    if (jobLock_.owns_lock())
        jobLock_.unlock();
    // Boxes are shown here only after the lock has been released, so none is on screen while this
    // job holds the port.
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
    // Waiting in 20 ms slices lets CANCEL end the wait within about that time.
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

int JobRun::FailWith(Report report)
{
    Post(MSG_JOB_FAILED);
    const LinkContext::LostLinkWords& lost = context_.lostLinkWords;
    // Without a lost port or a replacement text, the report's own error box is used.
    if (!PortLost() || lost.text.empty()) {
        Box(JobErrorBox(std::move(report)));
        return kFailed;
    }
    // The user reads that the connection was lost, in the window's language; the code stays for
    // whoever traces the fault.
    Message box = JobErrorBox(std::move(report));
    // Keeps the fault code: a text ending in "Code: X" becomes the lost-link text, a blank line,
    // and "Code: X".
    const std::size_t code = box.text.find("Code:");
    box.text = lost.text + (code != std::string::npos ? "\n\n" + box.text.substr(code) : std::string());
    box.report.reset();
    if (!lost.caption.empty()) {
        box.caption = lost.caption;
        box.captionText.reset();
    }
    Box(std::move(box));
    return kFailed;
}

int JobRun::FailBoxFirst(Message box)
{
    Box(std::move(box));
    Post(MSG_JOB_FAILED);
    return kFailed;
}

void RefuseStart(JobRun& run, Report report)
{
    run.Box(JobPlainBox(std::move(report)));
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
        RefuseStart(run, Report{ReportText::WrongMask, {}});
        return false;
    }
    // The thread must have been started for exactly this job: the mask has to include the bit, and
    // jobKind has to equal it.
    if (run.Context().jobKind != jobBit) {
        RefuseStart(run, Report{ReportText::WrongThread, {}});
        return false;
    }
    return true;
}

} // namespace quillon
