#include "CSpeicherManager.h"
#include "JobRun.h"
#include "LinkExchange.h"
#include "LinkJobs.h"
#include "LinkMessages.h"

namespace quillon {
namespace {

using namespace std::chrono_literals;

constexpr uint8_t kBeginWrite = 4;
constexpr uint8_t kEndWrite = 5;

// Mask, kind, port and busy checks of both sensor jobs; a second start is refused and clears
// the busy bit, as every refused start does.
bool StartAccepted(LinkContext& context, JobRun& run, uint32_t jobBit, uint32_t busyBit)
{
    if (!CheckJobBits(run, jobBit))
        return false;
    if (!context.HasPort() || context.IsSet(busyBit) || !run.Claim()) {
        RefuseStartSilently(run);
        return false;
    }
    return true;
}

} // namespace

int SensorReadThread(LinkContext& context, CSpeicherManager& manager, SensorAcknowledge acknowledge)
{
    if (context.link == nullptr || context.owner == nullptr)
        return kFailed;
    // Every report below is delivered by the run after the job lock is released.
    JobRun run(context, BUSY_SENSOR_READ);
    if (!StartAccepted(context, run, JOB_SENSOR_READ, BUSY_SENSOR_READ) || !run.TakeJobLock())
        return kFailed;
    context.progress = 0;
    uint32_t start = 0;
    uint32_t count = 0;
    int total = 0;
    for (int index = 0; Succeeded(manager.GetSensorReadRange(index, start, count, total)); ++index) {
        if (context.Cancelled())
            return kFailed;
        if (!SensorReadRange(start, count, context, manager, index, total, acknowledge))
            return run.FailWith(TransferFault("80"));
    }
    if (Failed(manager.CheckSensorImage()))
        return run.FailWith(TransferFault("80.840"));
    run.Post(MSG_SENSOR_JOB_DONE);
    return kOk;
}

int SensorWriteThread(LinkContext& context, CSpeicherManager& manager)
{
    if (context.link == nullptr || context.owner == nullptr)
        return kFailed;
    // Every report below is delivered by the run after the job lock is released.
    JobRun run(context, BUSY_SENSOR_WRITE);
    if (!StartAccepted(context, run, JOB_SENSOR_WRITE, BUSY_SENSOR_WRITE) || !run.TakeJobLock())
        return kFailed;
    context.progress = 0;
    if (Failed(SendTelegram(context, telegram::kSensorMemoryGroup, kBeginWrite, kTelegramAwaitDevice, nullptr,
                            nullptr, nullptr))) {
        run.Post(MSG_JOB_FAILED);
        return kFailed;
    }
    uint32_t start = 0;
    uint32_t count = 0;
    int total = 0;
    for (int index = 0; Succeeded(manager.GetSensorWriteRange(index, start, count, total)); ++index) {
        if (context.Cancelled())
            return kFailed;
        if (!SensorWriteRange(start, count, context, manager, index, total))
            return run.FailWith(TransferFault("80a"));
        if (!JobPause(context, 50ms))
            return kFailed;
    }
    if (Failed(SendTelegram(context, telegram::kSensorMemoryGroup, kEndWrite, kTelegramAwaitDevice, nullptr,
                            nullptr, nullptr))) {
        run.Post(MSG_JOB_FAILED);
        return kFailed;
    }
    run.Post(MSG_SENSOR_JOB_DONE);
    return kOk;
}

} // namespace quillon
