/*
 * Gives the transfer screens their shared job machinery. A chain is a mask of job kinds kept in
 * the link context's jobMask. BeginChain sets the mask and sizes the progress, and RunJob or
 * Launch starts one kind on a worker under its busy bit. Each end message comes through OnMessage
 * to OnJobEnd, which drops the kind from the mask, records the configuration, and then either
 * hands the end to the starting screen's OnOwnJobEnd or reports it in a box and launches the next
 * chained kind. The progress timer turns chainDone, chainLength and the context's progress into a
 * bar value.
 */
#include "TransferScreen.h"

#include "CMyButton.h"
#include "CMyProgressCtrl.h"
#include "CMyStatic.h"
#include "Colours.h"
#include "ConfigurationRecord.h"
#include "ControlPools.h"
#include "DisplayText.h"
#include "LinkExchange.h"
#include "LinkFlags.h"
#include "LinkJobs.h"
#include "LinkMessages.h"
#include "CSpeicherManager.h"
#include "CentralExchanges.h"
#include "MessageTexts.h"
#include "ScreenHost.h"
#include "ScreenMessages.h"
#include "SensorNameList.h"
#include "StateBits.h"
#include "Status.h"

#include <algorithm>
#include <bit>

namespace quillon {

namespace {

constexpr uint32_t kTransferBarStyle = kStylePaintsItself | kProgressText;
constexpr uint32_t kBarColourFar = 0xFFFF00;
constexpr uint32_t kBarColourOrigin = 0xFF0000;
constexpr int kBarHeight = 43;
constexpr int kLineWidth = 490;
constexpr int kLineHeight = 18;
constexpr int kResultLeft = 160;

// Each job kind: the busy bit it claims and how it runs on its thread.
struct JobEntry {
    uint32_t kind;
    uint32_t busyBit;
    void (*run)(LinkContext& context, CSpeicherManager& manager, SensorAcknowledge acknowledge);
};
// Table order is the launch order of a chain, because LaunchNextOfChain takes the first kind still
// in the mask. A write chained with firmware therefore runs the write first.
constexpr JobEntry kJobs[] = {
    {JOB_READ, BUSY_READ,
     [](LinkContext& context, CSpeicherManager& manager, SensorAcknowledge) {
         static_cast<void>(ReadAllThread(context, manager));
     }},
    {JOB_WRITE, BUSY_WRITE,
     [](LinkContext& context, CSpeicherManager& manager, SensorAcknowledge) {
         static_cast<void>(WriteThread(context, manager));
     }},
    {JOB_FIRMWARE, BUSY_FIRMWARE,
     [](LinkContext& context, CSpeicherManager&, SensorAcknowledge) { static_cast<void>(FirmwareThread(context)); }},
    {JOB_SENSOR_READ, BUSY_SENSOR_READ,
     [](LinkContext& context, CSpeicherManager& manager, SensorAcknowledge acknowledge) {
         static_cast<void>(SensorReadThread(context, manager, acknowledge));
     }},
    {JOB_SENSOR_WRITE, BUSY_SENSOR_WRITE,
     [](LinkContext& context, CSpeicherManager& manager, SensorAcknowledge) {
         static_cast<void>(SensorWriteThread(context, manager));
     }},
};

// What the transfer screens ask of the link outside a job.
enum : uint32_t { kTopicBegin = 1 };

// What the user is told of a job's end when another screen than the one that started it is shown.
struct JobEndTexts {
    uint32_t kind;
    int done;   // -1: the job tells its success itself
    int failed; // -1: the job's own box is all there is to say
};
constexpr JobEndTexts kJobEndTexts[] = {
    {JOB_READ, kTextCentralRead, kTextLoadFailed},
    {JOB_WRITE, kTextCentralWritten, kTextWriteFailed},
    {JOB_FIRMWARE, kTextCentralWritten, kTextWriteFailed},
    {JOB_SENSOR_READ, kTextActionDone, -1},
    {JOB_SENSOR_WRITE, kTextActionDone, -1},
};

bool IsJobEnd(uint32_t message)
{
    return message == MSG_JOB_DONE || message == MSG_SENSOR_JOB_DONE || message == MSG_JOB_FAILED;
}

} // namespace

intptr_t TransferScreen::OnMessage(uint32_t message, uintptr_t, intptr_t)
{
    if (IsJobEnd(message)) {
        OnJobEnd(message);
        return 1;
    }
    // MSG_LINK_FOUND stops the timer and empties the bar. Any other message returns 0.
    if (message != MSG_LINK_FOUND)
        return 0;
    StopProgress();
    if (progressBar != nullptr)
        progressBar->setValue(0);
    return 1;
}

void TransferScreen::OnJobEnd(uint32_t message)
{
    LinkContext& link = Context();
    // jobKind is the kind that Launch last set, and it is taken as the job now ending.
    const uint32_t kind = link.jobKind;
    const bool failed = message == MSG_JOB_FAILED;
    // A failed job ends its chain; a finished one leaves what is chained after it.
    link.jobMask = failed ? 0 : link.jobMask & ~kind;
    if (!failed)
        NoteConfigurationKept(kind);
    // chainDone counts finished kinds only while more remain. For example, in a
    // write-plus-firmware chain the write's end makes chainDone 1, and the firmware's end empties
    // the mask.
    if (!failed && link.jobMask != 0)
        ++chainDone;
    // startedJobs holds the kinds this screen started through RunJob. A screen that gets its own
    // end must launch any further chained kind itself, because only the other branch calls
    // LaunchNextOfChain.
    if ((startedJobs & kind) != 0) {
        OnOwnJobEnd(message, kind);
    } else {
        TellJobEnd(message, kind);
        // The rest of a chain another screen started goes on here: the user chose it with the chain.
        if (!failed)
            LaunchNextOfChain();
    }
    if (link.jobMask == 0) {
        StopProgress();
        // The bar is full only now that the whole chain has ended.
        if (progressBar != nullptr)
            progressBar->setValue(failed ? 0 : progressBar->maximum());
    }
    PostStateChanged();
}

void TransferScreen::NoteConfigurationKept(uint32_t kind)
{
    // Nothing is noted without a configuration record, and only the read and write kinds change
    // it.
    ConfigurationRecord* record = services->Configuration();
    if (record == nullptr)
        return;
    if (kind == JOB_READ)
        record->Took(ConfigurationOrigin::Central, Memory());
    else if (kind == JOB_WRITE)
        record->Written(Memory());
}

void TransferScreen::TellJobEnd(uint32_t message, uint32_t kind) const
{
    // A kind missing from the table gets no box. Done boxes wait until the whole chain has ended,
    // so a write with firmware shows a single box, and entries of -1 show none.
    for (const JobEndTexts& texts : kJobEndTexts) {
        if (texts.kind != kind)
            continue;
        if (message == MSG_JOB_FAILED) {
            if (texts.failed >= 0)
                Box(texts.failed, kTextErrorCaption, MessageIcon::Error, Topmost::Yes);
        } else if (Context().jobMask == 0 && texts.done >= 0) {
            Box(texts.done, kTextDoneCaption, MessageIcon::Information, Topmost::Yes);
        }
        return;
    }
}

CMyProgressCtrl* TransferScreen::ClaimProgressBar(int tooltipObject)
{
    CMyProgressCtrl* bar = dialog->Pools().progressBars.Claim();
    NoteClaim(bar);
    // A pool with no bar left gives nullptr. Every use of progressBar in this file checks for
    // that.
    if (bar == nullptr)
        return nullptr;
    bar->SetStyle(kTransferBarStyle);
    bar->SetColour(ColourFromBgr(kBarColourFar), kProgressBarFar);
    bar->SetColour(ColourFromBgr(kBarColourOrigin), kProgressBarOrigin);
    bar->SetInsets(5, 2);
    // The 0 to 100 range matches the percentages the timer computes.
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setToolTip(FromCp1252(description.GetTooltip(tooltipObject)));
    return bar;
}

std::string TransferScreen::LinkStatusText(int object) const
{
    if (!Connected())
        return HasState(kStateLinkLost) ? MessageText(kTextLinkLost) : Text(object, 0);
    std::string text = Text(object, 1);
    // Only the first %s is replaced, by the port name.
    if (const std::size_t at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, services->PortName());
    return text;
}

std::string TransferScreen::SensorLineText(int object) const
{
    if (!HasState(kStateSensorSelected))
        return Text(object, Memory().HasReadImage() ? 1 : 0);
    const std::string& code = Context().sensorCode;
    std::string name;
    uint8_t bytes[3] = {};
    const SensorNameList* names = services->SensorNames();
    // A code that does not parse, or parses to all zero bytes, gets no name lookup. The three
    // bytes form a 24-bit number: for example, bytes 01 02 03 give 0x010203.
    if (names != nullptr && ParseRadioCode(code, bytes) && (bytes[0] | bytes[1] | bytes[2]) != 0)
        name = names->GetSavedName(ReceiverCode((uint32_t{bytes[0]} << 16) | (uint32_t{bytes[1]} << 8) | bytes[2]));
    std::string text = Text(object, 2);
    if (const std::size_t at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, name.empty() ? code : code + " (" + name + ")");
    return text;
}

void TransferScreen::PlaceResultAndBar(CMyStatic* result, int top)
{
    if (result != nullptr)
        result->setGeometry(kResultLeft, top, kLineWidth, kLineHeight);
    if (progressBar != nullptr)
        progressBar->setGeometry(kResultLeft, top + kLineHeight, kLineWidth, kBarHeight);
}

void TransferScreen::BeginTransfer(std::function<void()> then, std::function<void()> otherwise)
{
    AskLink(kTopicBegin, BeginExchange,
            [this, then = std::move(then), otherwise = std::move(otherwise)](const LinkAnswer& answer) {
                // Only CMD_BEGIN_OK with a good status counts as begun. A busy link, no answer and
                // any other reply each get their own box, and then otherwise runs if it was given.
                if (Succeeded(answer.status) && answer.packet.command == CMD_BEGIN_OK) {
                    then();
                    return;
                }
                if (answer.status == kLinkBusy)
                    Box(kTextLinkBusy, kTextInfoCaption, MessageIcon::Information, Topmost::Yes);
                else if (Failed(answer.status))
                    Box(kTextNoAnswer, kTextErrorCaption, MessageIcon::Error, Topmost::Yes);
                else
                    Box(kTextNotReady, kTextErrorCaption, MessageIcon::Error, Topmost::Yes);
                if (otherwise)
                    otherwise();
            });
}

void TransferScreen::StartProgress()
{
    // Each start resets the chain to one job, and BeginChain raises chainLength afterwards.
    chainLength = 1;
    chainDone = 0;
    if (progressBar != nullptr) {
        progressBar->setRange(0, 100);
        progressBar->setValue(0);
    }
    dialog->SetTimer(kProgressTimer, kProgressPeriodMs);
}

void TransferScreen::StopProgress()
{
    dialog->KillTimer(kProgressTimer);
}

void TransferScreen::BeginChain(uint32_t mask)
{
    StartProgress();
    // popcount counts the kinds in the mask. An empty mask still counts as one, so the timer never
    // divides by zero.
    chainLength = std::max(std::popcount(mask), 1);
    Context().jobMask = mask;
}

void TransferScreen::RunJob(uint32_t kind)
{
    // The kind is recorded so that its end goes to this screen's OnOwnJobEnd.
    startedJobs |= kind;
    Launch(kind);
}

void TransferScreen::LaunchNextOfChain()
{
    for (const JobEntry& job : kJobs) {
        if ((Context().jobMask & job.kind) != 0) {
            Launch(job.kind);
            return;
        }
    }
}

void TransferScreen::Launch(uint32_t kind)
{
    LinkContext& link = Context();
    CSpeicherManager& manager = Memory();
    link.jobKind = kind;
    // The acknowledge setting is read from the switch at launch time, and only the sensor read
    // uses it.
    const auto acknowledge = HasState(kSwitchUwsCmd) ? SensorAcknowledge::On : SensorAcknowledge::Off;
    for (const JobEntry& job : kJobs) {
        if (job.kind == kind) {
            // A kind that is not in the table starts no worker, although jobKind has already been
            // set.
            services->StartWorker([&link, &manager, run = job.run, acknowledge] { run(link, manager, acknowledge); },
                                job.busyBit);
            return;
        }
    }
}

void TransferScreen::StartJob(uint32_t kind)
{
    BeginChain(kind);
    // StartJob makes a one-kind chain that this screen owns.
    RunJob(kind);
}

void TransferScreen::StartReadJob(std::function<void()> started)
{
    if (RefuseWhileBusy())
        return;
    // The read job starts only after the central has accepted the begin command, and started runs
    // after the launch.
    BeginTransfer([this, started = std::move(started)] {
        StartJob(JOB_READ);
        started();
    });
}

void TransferScreen::OnTimer(int timerId)
{
    if (timerId != kProgressTimer || progressBar == nullptr)
        return;
    if (!JobRunning()) {
        // Nothing runs any more (a reload that ended, say): the bar stands full and the timer stops.
        progressBar->setValue(progressBar->maximum());
        StopProgress();
        return;
    }
    // The chain's share done: the ended jobs and the running one's share of its own work. The bar
    // never goes back, and shows 100 only once the chain has ended.
    const int running = static_cast<int>(std::min<uint32_t>(Context().progress.load(), 100));
    // For example, in a two-job chain with the first job done and the second at 40, the bar shows
    // (100 + 40) / 2 = 70. A single job at 100 still shows 99.
    const int shown = std::min((chainDone * 100 + running) / std::max(chainLength, 1), 99);
    if (shown > progressBar->value())
        progressBar->setValue(shown);
}

} // namespace quillon
