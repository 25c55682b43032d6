#pragma once

#include "LinkContext.h"
#include "MessageSink.h"
#include "Status.h"

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// What every job shares: the one exit path that clears the busy bit, releases the job lock and then
// reports, and the pauses that give way to CANCEL.
namespace quillon {

class CSpeicherManager;

// Boxes of the jobs, all topmost: an error box, a box without icon, an information box.
[[nodiscard]] Message JobErrorBox(Report report);
[[nodiscard]] Message JobPlainBox(Report report);
[[nodiscard]] Message JobInfoBox(Report report);

// The failed frame exchanges: the line failed ("Fehler bei Datenübertragung", `transferCode`) or
// the central answered something else ("Fehler bei Kommunikation", `answerCode`).
[[nodiscard]] Report TransferFault(std::string code);
[[nodiscard]] Report CommunicationFault(std::string code);
[[nodiscard]] Report ExchangeFault(int status, std::string_view transferCode, std::string_view answerCode);

// Waits on the context's clock in short slices; false as soon as CANCEL is seen.
[[nodiscard]] bool JobPause(LinkContext& context, Milliseconds duration);

// Runs `transfer` over the fast-read ranges in their order, with the pause between ranges.
enum class RangeWalk { Done, Cancelled, Failed };
[[nodiscard]] RangeWalk WalkFastReadRanges(LinkContext& context, const CSpeicherManager& manager,
                                           const std::function<bool(uint32_t start, uint32_t count)>& transfer);

// One run of a job. Its reports (boxes and posted messages) are collected in the order they
// happen and delivered only after the busy bit is cleared and the job lock released, so no
// lock is held while a box waits for the user.
class JobRun {
public:
    JobRun(LinkContext& context, uint32_t busyBit)
        : context_(context), busyBit_(busyBit), heldBack_(std::in_place, collector_)
    {
    }
    ~JobRun();
    JobRun(const JobRun&) = delete;
    JobRun& operator=(const JobRun&) = delete;

    // Sets the busy bit; false when it was set already (another run of this job owns it).
    [[nodiscard]] bool Claim();
    // The refusals clear the busy bit on the way out, whoever set it.
    void ClearBusyAtEnd() { clearBusy_ = true; }
    // Clears the busy bit now, for the pause a job makes after its work is done.
    void ClearBusyNow();
    // Waits for the job lock behind another job; false (lock not taken) once CANCEL is set.
    [[nodiscard]] bool TakeJobLock();

    void Box(Message message) { reports_.emplace_back(std::move(message)); }
    void Post(uint32_t message) { reports_.emplace_back(message); }
    // The common error end: MSG_JOB_FAILED, then the error box.
    int FailWith(Report report);
    // The error end where the box comes first.
    int FailBoxFirst(Message box);

    [[nodiscard]] LinkContext& Context() { return context_; }

private:
    // The last exchange failed because the port went away (unplugged, hung up).
    [[nodiscard]] bool PortLost() const;

    // Boxes that the code a job calls shows itself (the memory model's, say) join the job's own
    // reports in their order instead of waiting for the user while the job holds its lock.
    class Collector : public MessageSink {
    public:
        explicit Collector(JobRun& run) : run_(run) {}
        MessageAnswer Show(const Message& message) override;

    private:
        JobRun& run_;
    };

    LinkContext& context_;
    uint32_t busyBit_;
    Collector collector_{*this};
    std::optional<ScopedThreadMessageSink> heldBack_;
    bool clearBusy_ = false;
    std::unique_lock<std::timed_mutex> jobLock_;
    std::vector<std::variant<Message, uint32_t>> reports_;
};

// The start checks every job shares. A refused start shows its box (if any), clears the job's
// busy bit and posts MSG_JOB_FAILED; false then.
[[nodiscard]] bool CheckJobBits(JobRun& run, uint32_t jobBit);
void RefuseStart(JobRun& run, Report report);
void RefuseStartSilently(JobRun& run);

} // namespace quillon
