/*
 * Runs the firmware job: claims the port, sends CMD_BEGIN, then sends the hex file record by
 * record as CMD_WRITE_MEM or CMD_FIRMWARE_END frames, each answered with CMD_ACK, and at the end
 * waits briefly for the restarted central's report. Step carries each stage's outcome: Quiet means
 * cancelled with no report, and Failed means a box and MSG_JOB_FAILED have already been handed to
 * the run. Progress is counted in characters of the file.
 */
#include "FirmwareFile.h"
#include "HexRecord.h"
#include "JobRun.h"
#include "LinkExchange.h"
#include "LinkJobs.h"
#include "LinkMessages.h"

#include <algorithm>

namespace quillon {
namespace {

using namespace std::chrono_literals;

constexpr uint32_t kBeginAttempts = 6;
constexpr uint32_t kSendAttempts = 51;
constexpr int kReportAttempts = 20;

enum class Step { Ok, Quiet, Failed, Finished };

// Firmware errors show their box first, then report the failure.
Step Fail(JobRun& run, Message box)
{
    run.FailBoxFirst(std::move(box));
    return Step::Failed;
}

Step Exchange(LinkContext& context, JobRun& run, const LinkPacket& request, uint32_t attempts,
              uint8_t expected, const char* transferCode, const char* answerCode)
{
    // retryCounter lives in the context and restarts at zero for each exchange; with attempts = 6
    // the sixth failed try ends the exchange, while a port failure ends it at once, and a
    // cancellable 200 ms pause separates the tries.
    context.retryCounter = 0;
    for (;;) {
        if (context.Cancelled())
            return Step::Quiet;
        // Each try gets a fresh copy of the request, because Transact is handed the packet it
        // fills with the answer.
        LinkPacket answer = request;
        const int status = Transact(context, answer, AnswerFilter::Command(expected));
        if (Succeeded(status))
            return Step::Ok;
        if (++context.retryCounter >= attempts || IsPortFailure(status))
            return Fail(run, JobErrorBox(ExchangeFault(status, transferCode, answerCode)));
        if (!JobPause(context, 200ms))
            return Step::Quiet;
    }
}

Step SendRecord(LinkContext& context, JobRun& run, const HexRecord& record)
{
    LinkPacket packet;
    if (record.type == kHexData) {
        packet.command = CMD_WRITE_MEM;
        // Address high byte, low byte and memory kind come before the data: 16 bytes at 0x1234
        // give length 19, with data starting 0x12, 0x34, MEM_PROGRAM.
        packet.length = static_cast<uint8_t>(record.count + 3);
        packet.data[0] = static_cast<uint8_t>(record.address >> 8);
        packet.data[1] = static_cast<uint8_t>(record.address & 0xFF);
        packet.data[2] = MEM_PROGRAM;
        std::copy_n(record.data.begin(), record.count, packet.data.begin() + 3);
    } else {
        packet.command = CMD_FIRMWARE_END;
    }
    const Step step = Exchange(context, run, packet, kSendAttempts, CMD_ACK, "40",
                               "01");
    if (step != Step::Ok)
        return step;
    return JobPause(context, 10ms) ? Step::Ok : Step::Quiet;
}

// One line of the file: checked, and sent when it is a data or end record.
Step HandleLine(LinkContext& context, JobRun& run, FirmwareFile& file)
{
    std::string line;
    bool reachedEnd = false;
    file.Next(line, reachedEnd);
    HexRecord record;
    // A line that does not parse gets a plain box, not an error box.
    if (Failed(ParseHexLine(CleanHexLine(line), record)))
        return Fail(run, JobPlainBox(Report{ReportText::HexFileFault, {}}));
    bool endMark = false;
    switch (record.type) {
    case kHexData:
        break;
    case kHexEndOfFile:
        endMark = IsHexEndRecord(record);
        break;
    case kHexSegmentAddress:
    case kHexLinearAddress:
        // Accepted only as the zero record; the value is never applied, so data records keep
        // their own 16-bit addresses.
        if (record.address != 0 || record.count != 2)
            return Fail(run, JobErrorBox(Report{record.type == kHexSegmentAddress ? ReportText::HexSegmentFault
                                                                                  : ReportText::HexLinearFault,
                                                {}}));
        return Step::Ok;
    case kHexStartSegment:
    case kHexStartLinear:
        return Step::Ok;
    default:
        return Fail(run, JobErrorBox(Report{ReportText::UnknownDataWord, {}}));
    }
    // A line with no line end after it must be the end record; any other last line is refused.
    if (reachedEnd && !endMark)
        return Fail(run, JobErrorBox(Report{ReportText::HexSegmentFault, {}}));
    const Step sent = SendRecord(context, run, record);
    if (sent != Step::Ok)
        return sent;
    return endMark ? Step::Finished : Step::Ok;
}

bool StartAccepted(LinkContext& context, JobRun& run)
{
    if (!CheckJobBits(run, JOB_FIRMWARE))
        return false;
    if (!context.IsSet(FIRMWARE_READY)) {
        RefuseStart(run, Report{ReportText::ParameterInvalid, {}});
        return false;
    }
    if (!context.HasPort()) {
        RefuseStartSilently(run);
        return false;
    }
    // A firmware job that is already busy ends the start with false and no report.
    return !context.IsSet(BUSY_FIRMWARE);
}

} // namespace

int FirmwareThread(LinkContext& context)
{
    if (context.link == nullptr || context.owner == nullptr)
        return kFailed;
    // Every report below is delivered by the run after the job lock is released.
    JobRun run(context, BUSY_FIRMWARE);
    if (!StartAccepted(context, run))
        return kFailed;
    // The job lock is taken before the busy bit is claimed; if either step fails, the JobRun's
    // destructor releases whatever it holds.
    if (!run.TakeJobLock() || !run.Claim())
        return kFailed;
    context.BeginWork(0);

    if (Exchange(context, run, LinkPacket::Make(CMD_BEGIN), kBeginAttempts, CMD_BEGIN_OK,
                 "00", "09") != Step::Ok)
        return kFailed;
    FirmwareFile file;
    if (!file.Open(context.firmwareFile)) {
        Fail(run, JobErrorBox(Report{ReportText::CannotOpenToRead, {}}));
        return kFailed;
    }
    // The job's work is the file's characters, sent record by record.
    context.ResizeWork(file.Size());
    for (;;) {
        if (context.Cancelled())
            return kFailed;
        const std::size_t before = file.Position();
        const Step step = HandleLine(context, run, file);
        // Each handled line adds the characters Next moved past, its line end included.
        context.AddWork(file.Position() - before);
        if (step == Step::Finished)
            break;
        if (step != Step::Ok)
            return kFailed;
    }
    // The restarted central reports once; what it says is not needed.
    for (int attempt = 0; attempt < kReportAttempts; ++attempt) {
        LinkPacket report;
        if (Succeeded(ReceiveFrame(context, report)))
            break;
        if (!JobPause(context, 10ms))
            return kFailed;
    }
    context.FinishWork();
    run.Post(MSG_JOB_DONE);
    return kOk;
}

} // namespace quillon
