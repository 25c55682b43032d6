#include "CSpeicherManager.h"
#include "JobRun.h"
#include "LinkExchange.h"
#include "LinkJobs.h"
#include "LinkMessages.h"

#include <atomic>

namespace quillon {
namespace {

using namespace std::chrono_literals;

constexpr uint32_t kBeginRetries = 5;
constexpr uint32_t kRestartRetries = 50;
constexpr uint32_t kFirstBlock = 64;
constexpr uint32_t kRestOfMemory = 0xFFC0;
constexpr uint32_t kMemoryBytes = 0x10000;
constexpr auto kRestartWait = 5000ms;
constexpr int kRestartSlices = 10;

// The job's work counted in memory bytes read; porting and the wait for the restart count as
// shares of them, the wait about as long as a quarter of the reading.
struct ReadWork {
    uint64_t bytes;
    [[nodiscard]] uint64_t Porting() const { return bytes / 20; }
    [[nodiscard]] uint64_t Restart() const { return bytes / 4; }
    [[nodiscard]] uint64_t Total() const { return bytes + Porting() + Restart(); }
};

enum class Step { Ok, Quiet, Failed };

Step Begin(LinkContext& context, JobRun& run)
{
    for (;;) {
        if (context.Cancelled())
            return Step::Quiet;
        LinkPacket packet = LinkPacket::Make(CMD_BEGIN);
        const int status = Transact(context, packet, AnswerFilter::Command(CMD_BEGIN_OK));
        if (Succeeded(status))
            return Step::Ok;
        if (++context.retryCounter > kBeginRetries || IsPortFailure(status)) {
            // A central that only ever answers with something else is a fault of the talk, not the line.
            run.FailBoxFirst(JobErrorBox(ExchangeFault(status, "13", "14")));
            return Step::Failed;
        }
        if (!JobPause(context, 200ms))
            return Step::Quiet;
    }
}

bool WholeRest(const CSpeicherManager& manager, ReadExtent extent)
{
    return extent == ReadExtent::Whole || manager.GetImageVersion(ImageCopy::Read) != manager.GetImageVersion(ImageCopy::Current);
}

// The bytes ReadRest asks for.
uint64_t RestBytes(const CSpeicherManager& manager, ReadExtent extent)
{
    if (WholeRest(manager, extent))
        return kRestOfMemory;
    uint64_t bytes = 0;
    uint32_t start = 0;
    uint32_t count = 0;
    for (int i = 0; Succeeded(manager.GetFastReadRange(i, start, count)); ++i)
        bytes += count;
    return bytes;
}

// The rest of the memory, or only the fast-read ranges when the central has the current image's design.
Step ReadRest(LinkContext& context, CSpeicherManager& manager, JobRun& run, ReadExtent extent)
{
    if (WholeRest(manager, extent)) {
        if (!ReadRange(kFirstBlock, kRestOfMemory, context, manager, run)) {
            run.FailWith(TransferFault("79"));
            return Step::Failed;
        }
        return context.Cancelled() ? Step::Quiet : Step::Ok;
    }
    const auto transfer = [&](uint32_t start, uint32_t count) { return ReadRange(start, count, context, manager, run); };
    switch (WalkFastReadRanges(context, manager, transfer)) {
    case RangeWalk::Failed:
        run.FailWith(TransferFault("80"));
        return Step::Failed;
    case RangeWalk::Cancelled:
        return Step::Quiet;
    case RangeWalk::Done:
        break;
    }
    return Step::Ok;
}

// A central that does not acknowledge the restart still counts as read.
Step Restart(LinkContext& context, JobRun& run)
{
    context.retryCounter = 0;
    for (;;) {
        if (context.Cancelled())
            return Step::Quiet;
        LinkPacket packet = LinkPacket::Make(CMD_RESTART);
        const int status = Transact(context, packet);
        if (Succeeded(status)) {
            run.ClearBusyNow();
            return Step::Ok;
        }
        if (++context.retryCounter > kRestartRetries || IsPortFailure(status)) {
            run.Box(JobInfoBox(Report{ReportText::NoRestart, {"41"}}));
            run.ClearBusyNow();
            return Step::Ok;
        }
        if (!JobPause(context, 200ms))
            return Step::Quiet;
    }
}

} // namespace

int ReadAllThread(LinkContext& context, CSpeicherManager& manager, ReadExtent extent)
{
    if (context.link == nullptr || context.owner == nullptr)
        return kFailed;
    // Every report below is delivered by the run after the job lock is released.
    JobRun run(context, BUSY_READ);
    if (!CheckJobBits(run, JOB_READ))
        return kFailed;
    if (!context.HasPort()) {
        RefuseStartSilently(run);
        return kFailed;
    }
    if (!run.Claim() || !run.TakeJobLock())
        return kFailed;
    // Until the first block tells the central's design, the whole memory is the estimate.
    ReadWork work{kMemoryBytes};
    context.BeginWork(work.Total());
    context.retryCounter = 0;

    if (const Step step = Begin(context, run); step != Step::Ok)
        return kFailed;
    manager.DeleteReadImage();
    if (!ReadRange(0, kFirstBlock, context, manager, run)) {
        run.Box(JobInfoBox(Report{ReportText::FirstAccessFailed, {"35"}}));
        return run.FailWith(TransferFault("78"));
    }
    if (context.Cancelled())
        return kFailed;
    work.bytes = kFirstBlock + RestBytes(manager, extent);
    context.ResizeWork(work.Total());
    if (const Step step = ReadRest(context, manager, run, extent); step != Step::Ok)
        return kFailed;
    if (context.Cancelled())
        return kFailed;

    std::atomic<int> portProgress{0};
    const int ported = manager.PortReadImage(portProgress);
    context.AddWork(work.Porting());
    if (Failed(ported)) {
        run.Box(JobInfoBox(Report{ReportText::PortingFailed, {"38"}}));
        return run.FailWith(Report{ReportText::ReadDataNotTaken, {"19"}});
    }
    if (manager.GetImageVersion(ImageCopy::Current) != CSpeicherManager::kProgramRevision) {
        return run.FailBoxFirst(JobPlainBox(Report{ReportText::VersionInvalid, {"1004"}}));
    }
    if (Restart(context, run) != Step::Ok)
        return kFailed;
    // The central restarts meanwhile; the job lock keeps the listen thread off the port. The wait
    // is part of the job: the bar moves on through it.
    for (int slice = 0; slice < kRestartSlices; ++slice) {
        if (!JobPause(context, kRestartWait / kRestartSlices))
            return kFailed;
        context.AddWork(work.Restart() / kRestartSlices);
    }
    context.FinishWork();
    run.Post(MSG_JOB_DONE);
    return kOk;
}

} // namespace quillon
