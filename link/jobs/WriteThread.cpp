#include "CSpeicherManager.h"
#include "JobRun.h"
#include "LinkExchange.h"
#include "LinkJobs.h"
#include "LinkMessages.h"

#include <array>
#include <vector>

namespace quillon {
namespace {

using namespace std::chrono_literals;

constexpr uint32_t kFirstBlock = 64;
constexpr uint32_t kRestOfMemory = 0xFFC0;
constexpr std::size_t kKeptOffset = 3;

enum class Step { Ok, Quiet, Failed };

struct Exchange {
    LinkPacket request;
    uint32_t attempts;
    AnswerFilter filter;
    const char* transferCode;
    const char* answerCode;
};

// One exchange, repeated 200 ms apart up to its number of attempts; the answer lands in `answer`.
Step Repeat(LinkContext& context, JobRun& run, Exchange& exchange, LinkPacket& answer)
{
    context.retryCounter = 0;
    for (;;) {
        if (context.Cancelled())
            return Step::Quiet;
        answer = exchange.request;
        const int status = Transact(context, answer, exchange.filter);
        if (Succeeded(status))
            return Step::Ok;
        if (++context.retryCounter >= exchange.attempts || IsPortFailure(status)) {
            run.FailWith(ExchangeFault(status, exchange.transferCode, exchange.answerCode));
            return Step::Failed;
        }
        if (!JobPause(context, 200ms))
            return Step::Quiet;
    }
}

// A central never read (version 0) or of another design gets the whole image.
bool WholeImage(const LinkContext& context, const CSpeicherManager& manager)
{
    return manager.GetImageVersion(ImageCopy::Read) != manager.GetImageVersion(ImageCopy::Current) || context.IsSet(WRITE_ALL);
}

// Every span the write sends, its first 64 bytes first; after them the chosen blocks, or the
// image's spans as a file check counts them (the whole rest, or the fast-read ranges).
std::vector<AddressSpan> SpansToSend(const LinkContext& context, const CSpeicherManager& manager, const WritePlan* plan)
{
    std::vector<AddressSpan> spans{{0, kFirstBlock}};
    if (plan != nullptr && plan->only) {
        spans.insert(spans.end(), plan->only->begin(), plan->only->end());
        return spans;
    }
    const WriteExtent extent = context.IsSet(WRITE_ALL) ? WriteExtent::All : WriteExtent::Ranges;
    for (const AddressSpan& span : WrittenSpans(manager, extent))
        if (span.start >= kFirstBlock)
            spans.push_back(span);
    return spans;
}

// The bytes the write sends (and reads back), in whole 16-byte blocks.
uint64_t WorkOf(const std::vector<AddressSpan>& spans, const WritePlan* plan)
{
    uint64_t bytes = 0;
    for (const AddressSpan& span : spans)
        bytes += (span.count + 15) / 16 * 16;
    return plan != nullptr && plan->verify ? 2 * bytes : bytes;
}

// The chosen spans only, 10 ms apart as the fast-read ranges are.
Step WriteOnly(LinkContext& context, const CSpeicherManager& manager, JobRun& run, const uint8_t* kept,
               const std::vector<AddressSpan>& spans)
{
    for (const AddressSpan& span : spans) {
        if (!WriteRange(span.start, span.count, context, manager, kept, run)) {
            run.FailWith(TransferFault("100"));
            return Step::Failed;
        }
        if (!JobPause(context, 10ms))
            return Step::Quiet;
    }
    return Step::Ok;
}

// Reads every written span back; the blocks unlike what was sent go into the plan.
Step Verify(LinkContext& context, const CSpeicherManager& manager, JobRun& run, const uint8_t* kept,
            const std::vector<AddressSpan>& spans, WritePlan& plan)
{
    plan.differing.clear();
    for (const AddressSpan& span : spans) {
        if (!VerifyRange(span.start, span.count, context, manager, kept, plan.differing)) {
            if (context.Cancelled())
                return Step::Quiet;
            run.FailWith(TransferFault("101"));
            return Step::Failed;
        }
    }
    if (!plan.differing.empty()) {
        run.FailWith(Report{ReportText::WrittenDataDiffer, {"102"}});
        return Step::Failed;
    }
    return Step::Ok;
}

Step WriteImage(LinkContext& context, CSpeicherManager& manager, JobRun& run, const uint8_t* kept,
                const std::vector<AddressSpan>& spans, const WritePlan* plan)
{
    if (!WriteRange(0, kFirstBlock, context, manager, kept, run)) {
        run.FailWith(TransferFault("98"));
        return Step::Failed;
    }
    if (context.Cancelled())
        return Step::Quiet;
    if (plan != nullptr && plan->only)
        return WriteOnly(context, manager, run, kept, {spans.begin() + 1, spans.end()});
    if (WholeImage(context, manager)) {
        if (!WriteRange(kFirstBlock, kRestOfMemory, context, manager, kept, run)) {
            run.FailWith(TransferFault("99"));
            return Step::Failed;
        }
        return context.Cancelled() ? Step::Quiet : Step::Ok;
    }
    // The fast-read list covers the central's own address too: every block over it keeps the central's.
    const auto transfer = [&](uint32_t start, uint32_t count) { return WriteRange(start, count, context, manager, kept, run); };
    switch (WalkFastReadRanges(context, manager, transfer)) {
    case RangeWalk::Failed:
        run.FailWith(TransferFault("100"));
        return Step::Failed;
    case RangeWalk::Cancelled:
        return Step::Quiet;
    case RangeWalk::Done:
        break;
    }
    return Step::Ok;
}

bool StartAccepted(LinkContext& context, CSpeicherManager& manager, JobRun& run)
{
    if (!CheckJobBits(run, JOB_WRITE))
        return false;
    if (!context.IsSet(WRITE_ALL | WRITE_RANGES)) {
        RefuseStart(run, Report{ReportText::NothingToUpdate, {}});
        return false;
    }
    if (manager.GetImageVersion(ImageCopy::Current) != CSpeicherManager::kProgramRevision) {
        RefuseStart(run, Report{ReportText::VersionInvalid, {"1002"}});
        return false;
    }
    if (!context.HasPort()) {
        RefuseStartSilently(run);
        return false;
    }
    return true;
}

} // namespace

int WriteThread(LinkContext& context, CSpeicherManager& manager, WritePlan* plan)
{
    if (context.link == nullptr || context.owner == nullptr)
        return kFailed;
    // Every report below is delivered by the run after the job lock is released.
    JobRun run(context, BUSY_WRITE);
    if (!StartAccepted(context, manager, run))
        return kFailed;
    if (!run.Claim() || !run.TakeJobLock())
        return kFailed;
    const std::vector<AddressSpan> spans = SpansToSend(context, manager, plan);
    context.BeginWork(WorkOf(spans, plan));

    LinkPacket answer;
    Exchange begin{LinkPacket::Make(CMD_BEGIN), 6, AnswerFilter::Command(CMD_BEGIN_OK), "23",
                   "24"};
    if (Repeat(context, run, begin, answer) != Step::Ok)
        return kFailed;

    // The central's own radio address is written back as the central has it.
    Exchange readAddress{LinkPacket::Make(CMD_READ_MEM, {0x00, 0x10, MEM_CONFIG}), 51,
                         AnswerFilter::Memory(CMD_READ_MEM, 0x0010),
                         "25", "26"};
    if (Repeat(context, run, readAddress, answer) != Step::Ok)
        return kFailed;
    if (answer.length < kKeptOffset + 3)
        return run.FailWith(CommunicationFault("26"));
    const std::array<uint8_t, 3> kept{answer.data[kKeptOffset], answer.data[kKeptOffset + 1],
                                      answer.data[kKeptOffset + 2]};

    if (WriteImage(context, manager, run, kept.data(), spans, plan) != Step::Ok)
        return kFailed;
    if (plan != nullptr && plan->verify && Verify(context, manager, run, kept.data(), spans, *plan) != Step::Ok)
        return kFailed;

    // A firmware job that follows ends the transfer itself.
    if ((context.jobMask & JOB_FIRMWARE) == 0) {
        Exchange restart{LinkPacket::Make(CMD_RESTART), 51, AnswerFilter::Command(CMD_ACK), "45a",
                         "46"};
        if (Repeat(context, run, restart, answer) != Step::Ok)
            return kFailed;
    }
    context.FinishWork();
    run.Post(MSG_JOB_DONE);
    return kOk;
}

} // namespace quillon
