#include "TransferScreen.h"

#include "CMyButton.h"
#include "CMyProgressCtrl.h"
#include "CMyStatic.h"
#include "Colours.h"
#include "ControlPools.h"
#include "DisplayText.h"
#include "LinkExchange.h"
#include "LinkFlags.h"
#include "LinkJobs.h"
#include "LinkMessages.h"
#include "CSpeicherManager.h"
#include "MessageTexts.h"
#include "ScreenHost.h"
#include "ScreenMessages.h"
#include "SensorNameList.h"
#include "StateBits.h"
#include "Status.h"

namespace quillon {

namespace {

constexpr uint32_t kTransferBarStyle = 0x14000001;
constexpr uint32_t kBarColourFar = 0xFFFF00;
constexpr uint32_t kBarColourOrigin = 0xFF0000;
constexpr int kBarHeight = 43;
constexpr int kLineWidth = 490;
constexpr int kLineHeight = 18;
constexpr int kResultLeft = 160;
// Job kinds whose progress counts bytes of the 64 KiB memory; the sensor jobs count percent.
constexpr uint32_t kMemoryJobs = JOB_READ | JOB_WRITE | JOB_FIRMWARE;

// Each job kind: the busy bit it claims and how it runs on its thread.
struct JobEntry {
    uint32_t kind;
    uint32_t busyBit;
    void (*run)(LinkContext& context, SensorAcknowledge acknowledge);
};
constexpr JobEntry kJobs[] = {
    {JOB_READ, BUSY_READ,
     [](LinkContext& context, SensorAcknowledge) { static_cast<void>(ReadAllThread(context, SpeicherManager())); }},
    {JOB_WRITE, BUSY_WRITE,
     [](LinkContext& context, SensorAcknowledge) { static_cast<void>(WriteThread(context, SpeicherManager())); }},
    {JOB_FIRMWARE, BUSY_FIRMWARE,
     [](LinkContext& context, SensorAcknowledge) { static_cast<void>(FirmwareThread(context)); }},
    {JOB_SENSOR_READ, BUSY_SENSOR_READ,
     [](LinkContext& context, SensorAcknowledge acknowledge) {
         static_cast<void>(SensorReadThread(context, SpeicherManager(), acknowledge));
     }},
    {JOB_SENSOR_WRITE, BUSY_SENSOR_WRITE,
     [](LinkContext& context, SensorAcknowledge) { static_cast<void>(SensorWriteThread(context, SpeicherManager())); }},
};

} // namespace

TransferScreen::TransferScreen(ScreenHost* host, int number, int objectCount, int currentTab)
    : CScreen(host), currentTab(currentTab)
{
    LoadDescription(number, objectCount);
    if (dialog != nullptr)
        context = dialog->Link();
}

int TransferScreen::ClaimControls()
{
    bool claimed = false;
    if (!BeginClaim(claimed) || context == nullptr)
        return kFailed;
    if (claimed)
        return kOk;
    claimsComplete = true;
    const std::vector<QWidget*> tabStops = ClaimScreenControls();
    if (!claimsComplete)
        return kFailed;
    FinishClaim(tabStops);
    return kOk;
}

int TransferScreen::Create()
{
    if (Failed(ClaimControls()))
        return kFailed;
    FillTexts();
    UpdateContents();
    ShowHeadings();
    Layout();
    MarkCurrentTab(currentTab);
    return kOk;
}

intptr_t TransferScreen::OnMessage(uint32_t message, uintptr_t, intptr_t, intptr_t*)
{
    if (message != MSG_LINK_FOUND)
        return 0;
    StopProgress();
    if (progressBar != nullptr)
        progressBar->setValue(0);
    return 1;
}

CMyButton* TransferScreen::ClaimButton(int object)
{
    CMyButton* button = dialog->Pools().buttonsB.Claim();
    if (button == nullptr) {
        claimsComplete = false;
        return nullptr;
    }
    // A missing bitmap leaves the button plain; the screen still works.
    static_cast<void>(SetButtonBitmaps(*button, object));
    button->setToolTip(FromCp1252(description.GetTooltip(object)));
    return button;
}

CMyStatic* TransferScreen::ClaimLine()
{
    CMyStatic* line = dialog->Pools().texts.Claim();
    claimsComplete = claimsComplete && line != nullptr;
    return line;
}

CMyProgressCtrl* TransferScreen::ClaimProgressBar(int tooltipObject)
{
    CMyProgressCtrl* bar = dialog->Pools().progressBars.Claim();
    if (bar == nullptr) {
        claimsComplete = false;
        return nullptr;
    }
    bar->SetStyle(kTransferBarStyle);
    bar->SetColour(ColourFromBgr(kBarColourFar), kProgressBarFar);
    bar->SetColour(ColourFromBgr(kBarColourOrigin), kProgressBarOrigin);
    bar->SetInsets(5, 2);
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setToolTip(FromCp1252(description.GetTooltip(tooltipObject)));
    return bar;
}

void TransferScreen::SetLine(CMyStatic* line, const std::string& text)
{
    if (line != nullptr)
        line->SetText(FromCp1252(text));
}

std::string TransferScreen::LinkStatusText(int object) const
{
    if (!Connected())
        return Text(object, 0);
    std::string text = Text(object, 1);
    if (const std::size_t at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, dialog->PortName());
    return text;
}

std::string TransferScreen::SensorLineText(int object) const
{
    if (!HasState(kStateSensorSelected))
        return Text(object, SpeicherManager().HasReadImage() ? 1 : 0);
    const std::string& code = context->sensorCode;
    std::string name;
    uint8_t bytes[3] = {};
    const SensorNameList* names = dialog->SensorNames();
    if (names != nullptr && ParseRadioCode(code, bytes) && (bytes[0] | bytes[1] | bytes[2]) != 0)
        name = names->GetSavedName(ReceiverCode((uint32_t{bytes[0]} << 16) | (uint32_t{bytes[1]} << 8) | bytes[2]));
    std::string text = Text(object, 2);
    if (const std::size_t at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, code + " (" + name + ")");
    return text;
}

void TransferScreen::ShowHeadings()
{
    for (int which = 0; which < 2; ++which) {
        if (CMyStatic* heading = dialog->Heading(which)) {
            heading->SetText(FromCp1252(description.GetHeading(which)));
            heading->show();
        }
    }
}

void TransferScreen::PlaceResultAndBar(CMyStatic* result, int top)
{
    if (result != nullptr)
        result->setGeometry(kResultLeft, top, kLineWidth, kLineHeight);
    if (progressBar != nullptr)
        progressBar->setGeometry(kResultLeft, top + kLineHeight, kLineWidth, kBarHeight);
}

uint32_t TransferScreen::State() const
{
    return dialog != nullptr ? dialog->StateFlags() : 0;
}

bool TransferScreen::Connected() const
{
    return HasState(kStateLinkReady);
}

bool TransferScreen::JobRunning() const
{
    return context != nullptr && context->IsSet(BUSY_ANY);
}

void TransferScreen::MarkCurrentTab(int k)
{
    for (int i = 0; CMyButton* tab = dialog->TabButton(i); ++i)
        tab->SetCheck(i == k);
}

void TransferScreen::EnableTabs(bool enable)
{
    for (int i = 0; CMyButton* tab = dialog->TabButton(i); ++i) {
        tab->setEnabled(enable);
        tab->show();
    }
}

void TransferScreen::Enable(QWidget* control, bool enable)
{
    if (control != nullptr)
        control->setEnabled(enable);
}

void TransferScreen::Show(QWidget* control, bool show)
{
    if (control != nullptr)
        control->setVisible(show);
}

bool TransferScreen::RefuseWhileBusy()
{
    if (!JobRunning())
        return false;
    PostStateChanged();
    Box(kTextLinkBusy, kTextInfoCaption, MessageIcon::Information, Topmost::Yes);
    return true;
}

bool TransferScreen::BeginTransfer()
{
    LinkPacket packet = LinkPacket::Make(CMD_BEGIN);
    int status = kFailed;
    {
        const auto lock = dialog->LockJobOrReportBusy();
        if (!lock.owns_lock())
            return false;
        status = Transact(*context, packet);
    }
    if (Failed(status)) {
        Box(kTextNoAnswer, kTextErrorCaption, MessageIcon::Error, Topmost::Yes);
        return false;
    }
    if (packet.command != CMD_BEGIN_OK) {
        Box(kTextNotReady, kTextErrorCaption, MessageIcon::Error, Topmost::Yes);
        return false;
    }
    return true;
}

void TransferScreen::StartProgress()
{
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

void TransferScreen::RunJob(uint32_t kind)
{
    context->jobKind = kind;
    LinkContext& link = *context;
    const auto acknowledge = HasState(kSwitchUwsCmd) ? SensorAcknowledge::On : SensorAcknowledge::Off;
    for (const JobEntry& job : kJobs) {
        if (job.kind == kind) {
            dialog->StartWorker([&link, run = job.run, acknowledge] { run(link, acknowledge); }, job.busyBit);
            return;
        }
    }
}

void TransferScreen::StartJob(uint32_t kind)
{
    StartProgress();
    context->jobMask = kind;
    RunJob(kind);
}

bool TransferScreen::StartReadJob()
{
    if (RefuseWhileBusy() || !BeginTransfer())
        return false;
    StartJob(JOB_READ);
    return true;
}

void TransferScreen::OnTimer(int timerId)
{
    if (timerId != kProgressTimer || progressBar == nullptr)
        return;
    if (!JobRunning()) {
        progressBar->setValue(progressBar->maximum());
        return;
    }
    const uint64_t progress = context->progress.load();
    const uint64_t shown = (context->jobKind & kMemoryJobs) != 0 ? progress * 100 / 65536 : progress;
    progressBar->setValue(static_cast<int>(std::min<uint64_t>(shown, 100)));
}

MessageAnswer TransferScreen::Box(int textEntry, int captionEntry, MessageIcon icon, Topmost topmost,
                                  MessageButtons buttons) const
{
    return BoxWithText(MessageText(textEntry), captionEntry, icon, topmost, buttons);
}

MessageAnswer TransferScreen::BoxWithText(const std::string& text, int captionEntry, MessageIcon icon,
                                          Topmost topmost, MessageButtons buttons) const
{
    return ShowMessage(text, MessageText(captionEntry), icon, buttons, topmost);
}

void TransferScreen::Report(CMyStatic* line, const std::string& text, int captionEntry, MessageIcon icon,
                            Topmost topmost) const
{
    SetLine(line, text);
    BoxWithText(text, captionEntry, icon, topmost);
}

void TransferScreen::PostStateChanged()
{
    dialog->Post(MSG_STATE_CHANGED, 0, 0);
}

} // namespace quillon
