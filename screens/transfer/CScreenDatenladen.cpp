/*
 * Brings a configuration into the memory manager in one of three ways: rebuilt from the template,
 * loaded from a HEX file, or read from the connected central. The template and file loads run on
 * the UI thread and show their progress on the bar. Reading starts a job, and its outcome arrives
 * later in OnOwnJobEnd. Each action posts a state change so the status line and controls update.
 * The template button is laid out and shown only in the kSwitchBoss state.
 */
#include "CScreenDatenladen.h"

#include "BarProgress.h"
#include "CMyButton.h"
#include "CMyProgressCtrl.h"
#include "CMyStatic.h"
#include "CSpeicherManager.h"
#include "ConfigurationRecord.h"
#include "FileChoice.h"
#include "FileFilters.h"
#include "HexCoverage.h"
#include "MessageSink.h"
#include "LinkFlags.h"
#include "LinkMessages.h"
#include "MessageTexts.h"
#include "ScreenHost.h"
#include "ScreenMessages.h"
#include "StateBits.h"
#include "Status.h"
#include "UserChoices.h"

namespace quillon {

namespace {

constexpr int kStatusObject = 0;
constexpr int kTemplateObject = 1;
constexpr int kFileObject = 2;
constexpr int kReadObject = 3;
constexpr int kResultObject = 4;
constexpr int kProgressObject = 5;
constexpr int kInstructionWithTemplate = 0;
constexpr int kInstruction = 1;
constexpr int kButtonSize = 80;
constexpr int kButtonPitch = 90;

} // namespace

CScreenDatenladen::CScreenDatenladen(ScreenHost* host) : TransferScreen(host, 1) {}

std::vector<QWidget*> CScreenDatenladen::ClaimScreenControls()
{
    templateButton = ClaimButton(kTemplateObject);
    fileButton = ClaimButton(kFileObject);
    readButton = ClaimButton(kReadObject);
    statusLine = ClaimLine();
    resultLine = ClaimLine();
    progressBar = ClaimProgressBar(kProgressObject);
    return {templateButton, fileButton, readButton};
}

void CScreenDatenladen::FillTexts()
{
    // The instruction names only the buttons the user sees: the template only with "-BOSS".
    SetLine(resultLine, Text(kResultObject, HasState(kSwitchBoss) ? kInstructionWithTemplate : kInstruction));
}

void CScreenDatenladen::UpdateContents()
{
    SetLine(statusLine, LinkStatusText(kStatusObject));
}

void CScreenDatenladen::Layout()
{
    statusLine->setGeometry(160, 180, 400, 18);
    int left = 160;
    // Skipping the template button moves the others left. Without the boss state, file and read
    // sit at 160 and 250; with it, template, file and read sit at 160, 250 and 340.
    const bool boss = HasState(kSwitchBoss);
    for (CMyButton* button : {templateButton, fileButton, readButton}) {
        if (button == templateButton && !boss)
            continue;
        button->setGeometry(left, 213, kButtonSize, kButtonSize);
        left += kButtonPitch;
    }
    PlaceResultAndBar(resultLine, 313);
}

void CScreenDatenladen::UpdateControls()
{
    const bool idle = !Busy();
    Enable(templateButton, idle);
    Enable(fileButton, idle);
    // Reading also needs a connection. The file and template buttons need only an idle screen.
    Enable(readButton, idle && Connected());
    ShowArrows(idle);
    EnableTabs(idle);

    Show(templateButton, HasState(kSwitchBoss));
    for (QWidget* shown : std::initializer_list<QWidget*>{fileButton, readButton, statusLine, resultLine,
                                                          progressBar})
        Show(shown, true);
}

void CScreenDatenladen::OnButton(QWidget* focus)
{
    if (focus == dialog->NextButton())
        GoToScreen(NextScreen());
    else if (focus == templateButton)
        OnTemplateButton();
    else if (focus == fileButton)
        OnFileButton();
    else if (focus == readButton)
        OnReadButton();
}

void CScreenDatenladen::OnTemplateButton()
{
    CSpeicherManager& manager = Memory();
    // The read image is dropped even if the rebuild below fails.
    manager.DeleteReadImage();
    // The configuration record is told of the new origin only when the rebuild succeeds.
    if (Succeeded(manager.RebuildCurrentFromTemplate()))
        if (ConfigurationRecord* record = services->Configuration())
            record->Took(ConfigurationOrigin::New, manager);
    PostStateChanged();
}

namespace {

// A file without data for every byte would let the template's bytes pass for the configuration.
bool CoverageAccepted(const std::string& path)
{
    // A file with no gap passes. If it has a gap, it passes only when the user answers Yes to the
    // warning.
    const std::optional<AddressSpan> gap = FirstGapOfFile(path);
    return !gap || ShowMessage(GapQuestion(*gap), "Warnung...", MessageIcon::Warning, MessageButtons::YesNo,
                               Topmost::Yes) == MessageAnswer::Yes;
}

} // namespace

void CScreenDatenladen::OnFileButton()
{
    SetLine(resultLine, MessageText(kTextPleaseWait));
    CSpeicherManager& manager = Memory();
    // An empty path means the user cancelled the file choice.
    const std::string path = ChooseFileToOpen(*services->Choices(), FileFilter(FileKind::CentralImage), "hex");
    // The load sets the design bit again on success; a failed or cancelled load puts it back, so
    // the configuration in the program stays usable.
    const DesignState design = manager.CentralDesign();
    manager.ClearFlags(CSpeicherManager::kCentralDesignLoaded);
    BarProgress progress(progressBar);
    // The checks short-circuit, so an empty path, a refused gap or a failed load all take the
    // failure branch. A cancelled choice is therefore reported as a failed load as well.
    const bool loaded = !path.empty() && CoverageAccepted(path) && Succeeded(manager.LoadHex(path, &progress));
    if (loaded) {
        if (ConfigurationRecord* record = services->Configuration())
            record->Took(ConfigurationOrigin::File, manager, path);
        Box(kTextFileLoaded, kTextInfoCaption, MessageIcon::Information, Topmost::No);
        SetLine(resultLine, MessageText(kTextFileLoadedLine));
    } else {
        // The design flag is put back only if it was set before it was cleared above.
        if (design == DesignState::Loaded)
            manager.SetFlags(CSpeicherManager::kCentralDesignLoaded);
        Report(resultLine, MessageText(kTextLoadFailed), kTextErrorCaption, MessageIcon::Error, Topmost::No);
    }
    PostStateChanged();
}

void CScreenDatenladen::OnReadButton()
{
    // StartReadJob is given the callback that sets the wait line and posts the state change.
    StartReadJob([this] {
        SetLine(resultLine, MessageText(kTextPleaseWait));
        PostStateChanged();
    });
}

void CScreenDatenladen::OnOwnJobEnd(uint32_t message, uint32_t)
{
    if (message == MSG_JOB_FAILED) {
        // The job has shown why; the line must no longer ask the user to wait.
        SetLine(resultLine, MessageText(kTextLoadFailed));
        return;
    }
    // A successful read ends with a topmost information box and the result line.
    Report(resultLine, MessageText(kTextCentralRead), kTextDoneCaption, MessageIcon::Information, Topmost::Yes);
}

} // namespace quillon
