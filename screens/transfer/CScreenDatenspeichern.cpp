/*
 * Saves the current configuration to a HEX file or writes it to the connected central, optionally
 * with the firmware file this program carries. The sensor button switches to the sensor area's
 * load screen. Writing is a chain of asynchronous steps. First, when a read image exists, the
 * header is refreshed over the link. The firmware of the read image is then compared with the
 * carried and current ones, the user answers a question, BeginTransfer runs, and the user may
 * choose the parts. Finally StartChain sets the link flags and runs the write job, and OnOwnJobEnd
 * starts the firmware job after it. inTransfer records whether this screen itself holds the
 * central in transfer mode, which decides whether Restart sends the restart exchange.
 */
#include "CScreenDatenspeichern.h"

#include "BarProgress.h"
#include "CMyButton.h"
#include "CMyProgressCtrl.h"
#include "CMyStatic.h"
#include "CSpeicherManager.h"
#include "CentralExchanges.h"
#include "ConfigurationRecord.h"
#include "FileChoice.h"
#include "FileFilters.h"
#include "LinkExchange.h"
#include "LinkFlags.h"
#include "LinkMessages.h"
#include "MessageTexts.h"
#include "Paths.h"
#include "ScreenHost.h"
#include "ScreenMessages.h"
#include "SensorCandidates.h"
#include "StateBits.h"
#include "Status.h"
#include "UserChoices.h"

#include <cstdio>

namespace quillon {

namespace {

constexpr int kStatusObject = 0;
constexpr int kFileObject = 1;
constexpr int kWriteObject = 2;
constexpr int kResultObject = 3;
constexpr int kProgressObject = 4;
constexpr int kSensorObject = 5;
constexpr int kOverwriteObject = 6;

// Lines of the result object.
constexpr int kResultWriting = 1;
constexpr int kResultFirmware = 2;
constexpr int kResultFinished = 4;
constexpr int kResultSaving = 5;
constexpr int kResultSaved = 6;

constexpr int kSensorArea = 1;
constexpr int kSensorLoadScreen = 9;

// Bits of the save-choice word.
constexpr uint32_t kForcedParts = 0x07;
constexpr uint32_t kChosenParts = 0x38;
constexpr uint32_t kProgram = 0x08;
constexpr uint32_t kProgramData = 0x10;
constexpr uint32_t kPersonalData = 0x20;
constexpr uint32_t kForcePersonalData = 0x04;

// The firmware this tool carries: program 0x25 (37), revision 14.
constexpr int kFirmwareProgram = CSpeicherManager::kTemplateFirmwareProgram;
constexpr int kFirmwareRevision = CSpeicherManager::kProgramRevision;

// What this screen asks of the link outside a job.
enum : uint32_t { kTopicHeader = 10, kTopicRestart = 11 };

std::string FirmwarePath(const std::string& programFolder)
{
    char name[32];
    // With program 0x25 and revision 14, the name is "FB BL 25-14.hex" inside the LoaderDaten
    // folder.
    std::snprintf(name, sizeof name, "FB BL %2.2X-%2.2d.hex", kFirmwareProgram, kFirmwareRevision);
    return NormalizePath(programFolder + "\\LoaderDaten\\" + name);
}

// "Pellworth 1A2B3C 2026-12-13.hex": the radio address of the central the configuration is for,
// and the day.
std::string SuggestedFileName(const CSpeicherManager& manager)
{
    uint8_t address[3] = {};
    // The result of the read is ignored. The buffer starts zeroed.
    static_cast<void>(manager.ReadCurrent(0x10, 3, address));
    char text[64];
    // The three address bytes print as six hex digits, for example 0x1A, 0x2B, 0x3C give "1A2B3C",
    // followed by the day.
    std::snprintf(text, sizeof text, "Pellworth %02X%02X%02X %s.hex", address[0], address[1], address[2],
                  TodayForFileName().c_str());
    return text;
}

void ShowHeaderError()
{
    ShowMessage("Error 8518", MessageText(kTextErrorCaption), MessageIcon::Error, MessageButtons::Ok, Topmost::Yes);
}

} // namespace

CScreenDatenspeichern::CScreenDatenspeichern(ScreenHost* host) : TransferScreen(host, 8) {}

std::vector<QWidget*> CScreenDatenspeichern::ClaimScreenControls()
{
    fileButton = ClaimButton(kFileObject);
    writeButton = ClaimButton(kWriteObject);
    sensorButton = ClaimButton(kSensorObject);
    statusLine = ClaimLine();
    resultLine = ClaimLine();
    progressBar = ClaimProgressBar(kProgressObject);
    return {fileButton, writeButton, sensorButton};
}

void CScreenDatenspeichern::FillTexts()
{
    SetLine(resultLine, Text(kResultObject, 0));
}

void CScreenDatenspeichern::UpdateContents()
{
    SetLine(statusLine, LinkStatusText(kStatusObject));
}

void CScreenDatenspeichern::Layout()
{
    statusLine->setGeometry(160, 180, 400, 18);
    fileButton->setGeometry(160, 213, 80, 80);
    writeButton->setGeometry(250, 213, 80, 80);
    PlaceResultAndBar(resultLine, 313);
    // The sensor button takes the next button's place, but only when a next button exists.
    if (QWidget* next = dialog->NextButton())
        sensorButton->setGeometry(next->geometry());
}

void CScreenDatenspeichern::UpdateControls()
{
    const bool idle = !Busy();
    Enable(fileButton, idle);
    Enable(writeButton, idle && Connected());
    Enable(sensorButton, idle);
    ShowArrows(idle);
    EnableTabs(idle);

    for (QWidget* shown : std::initializer_list<QWidget*>{fileButton, writeButton, statusLine, resultLine,
                                                          progressBar})
        Show(shown, true);
    // The sensor button is shown only when the image holds sensor codes.
    Show(sensorButton, !SensorCodes(Memory()).empty());
}

void CScreenDatenspeichern::OnButton(QWidget* focus)
{
    if (focus == dialog->BackButton())
        GoToScreen(BackScreen());
    else if (focus == sensorButton)
        dialog->Post(MSG_ENTER_MODE, kSensorArea, kSensorLoadScreen);
    else if (focus == fileButton)
        OnFileButton();
    else if (focus == writeButton)
        OnWriteButton();
}

void CScreenDatenspeichern::OnFileButton()
{
    SetLine(resultLine, Text(kResultObject, kResultSaving));
    const std::string path =
        ChooseFileToSave(*services->Choices(), FileFilter(FileKind::CentralImage), "hex", SuggestedFileName(Memory()),
                         Text(kOverwriteObject, 0), MessageText(kTextQuestionCaption));
    BarProgress progress(progressBar);
    // A cancelled choice has an empty path and is reported as a failed save.
    if (!path.empty() && Succeeded(Memory().SaveHex(path, &progress))) {
        if (ConfigurationRecord* record = services->Configuration())
            record->Saved(Memory(), path);
        Box(kTextFileSaved, kTextInfoCaption, MessageIcon::Information, Topmost::No);
        SetLine(resultLine, Text(kResultObject, kResultSaved) + " (" + DisplayFileName(path) + ")");
    } else {
        Report(resultLine, MessageText(kTextSaveFailed), kTextErrorCaption, MessageIcon::Error, Topmost::No);
    }
    PostStateChanged();
}

void CScreenDatenspeichern::OnWriteButton()
{
    if (RefuseWhileBusy())
        return;
    // Nothing has put the central into transfer mode yet, so a Restart before the header answer
    // sends nothing.
    inTransfer = false;
    // With a read image, the header is read again first, so ChooseParts compares the central's
    // present values.
    if (Memory().HasReadImage())
        RefreshReadHeader([this] { ChooseParts(); });
    else
        ChooseParts();
}

void CScreenDatenspeichern::RefreshReadHeader(std::function<void()> then)
{
    AskLink(kTopicHeader, RefreshHeaderExchange, [this, then = std::move(then)](const LinkAnswer& answer) {
        // While the link is busy, only an information box appears. inTransfer stays false, so
        // there is nothing to restart.
        if (answer.status == kLinkBusy) {
            Box(kTextLinkBusy, kTextInfoCaption, MessageIcon::Information, Topmost::Yes);
            return;
        }
        // A failed exchange has ended the central's transfer mode itself.
        if (Failed(answer.status)) {
            ShowHeaderError();
            return;
        }
        // This is set before the header is stored, so a storing failure still restarts the central
        // before the error is shown.
        inTransfer = true;
        if (StoreHeader(answer.packet))
            then();
        else
            Restart([] { ShowHeaderError(); });
    });
}

bool CScreenDatenspeichern::StoreHeader(const LinkPacket& answer)
{
    // Memory byte a sits at data byte 3 + a - 2.
    const uint8_t* bytes = answer.data.data() + kReadAnswerHeader;
    return Succeeded(Memory().StoreReadData(2, 2, bytes)) && Succeeded(Memory().StoreReadData(14, 1, bytes + 12));
}

void CScreenDatenspeichern::ChooseParts()
{
    CSpeicherManager& manager = Memory();
    // Without a read image, all three parts are chosen and the question says nothing has been read
    // yet.
    uint32_t choice = kChosenParts;
    int question = kTextNothingReadYet;
    if (manager.HasReadImage()) {
        const int r2 = manager.GetImageFirmwareProgram(ImageCopy::Read);
        const int r14 = manager.GetImageFirmwareBuild(ImageCopy::Read);
        const int c2 = manager.GetImageFirmwareProgram(ImageCopy::Current);
        const int c14 = manager.GetImageFirmwareBuild(ImageCopy::Current);
        // The write is refused when the central's program is above the carried one, or is the
        // carried one with a higher build than the current image. For example, program 0x25 build
        // 15 against a current build of 14 is refused.
        if (r2 > kFirmwareProgram || (r2 == kFirmwareProgram && r14 > c14)) {
            Restart([this] { Box(kTextCentralNewer, kTextErrorCaption, MessageIcon::Error, Topmost::Yes); });
            return;
        }
        // An older central keeps all three parts and gets its own question.
        if (r2 < c2 || (r2 == c2 && r14 < c14)) {
            question = kTextCentralOlder;
        } else {
            // Otherwise only personal data is written. With the EW switch, the forced bit is used
            // instead, so FinishChoice lets the user pick the parts.
            choice = HasState(kSwitchEW) ? kForcePersonalData : kPersonalData;
            question = kTextWriteQuestion;
        }
    }
    // Any answer other than Yes restarts the central, and it does so only if this screen put it
    // into transfer mode.
    if (Box(question, kTextQuestionCaption, MessageIcon::Question, Topmost::Yes, MessageButtons::YesNo) !=
        MessageAnswer::Yes) {
        Restart();
        return;
    }
    BeginTransfer(
        [this, choice] {
            inTransfer = true;
            FinishChoice(choice);
        },
        [this] { Restart(); });
}

void CScreenDatenspeichern::FinishChoice(uint32_t choice)
{
    if (choice & kForcedParts) {
        const std::optional<uint32_t> chosen = services->Choices()->PartsToWrite(choice);
        if (!chosen) {
            Box(kTextWriteCancelled, kTextInfoCaption, MessageIcon::Information, Topmost::Yes);
            Restart();
            return;
        }
        // The forced bits are kept and the chosen bits are replaced by the user's. For example,
        // choice 0x04 with the user's 0x18 becomes 0x1C.
        choice = (choice & ~kChosenParts) | (*chosen & kChosenParts);
    }
    // If no part is chosen, the user is told and the central is restarted.
    if ((choice & kChosenParts) == 0) {
        Box(kTextNothingChosen, kTextInfoCaption, MessageIcon::Information, Topmost::Yes);
        Restart();
        return;
    }
    StartChain(choice);
}

void CScreenDatenspeichern::StartChain(uint32_t choice)
{
    LinkContext& link = Context();
    uint32_t mask = 0;
    // The flags left by an earlier chain are cleared before the new choice sets them.
    link.ClearFlags(FIRMWARE_READY | WRITE_ALL | WRITE_RANGES);
    if (choice & kProgram) {
        mask |= JOB_FIRMWARE;
        link.firmwareFile = FirmwarePath(dialog->ProgramFolder());
        link.SetFlags(FIRMWARE_READY);
    }
    // Both data parts run the write job. WRITE_ALL or WRITE_RANGES tells which data it writes.
    if (choice & kProgramData) {
        mask |= JOB_WRITE;
        link.SetFlags(WRITE_ALL);
    }
    if (choice & kPersonalData) {
        mask |= JOB_WRITE;
        link.SetFlags(WRITE_RANGES);
    }
    BeginChain(mask);
    // From here the jobs own the central's transfer mode and end it themselves.
    inTransfer = false;
    // jobMask is read as BeginChain left it. The write job runs before the firmware job, and the
    // firmware job is then started from OnOwnJobEnd.
    if (link.jobMask & JOB_WRITE) {
        RunJob(JOB_WRITE);
        SetLine(resultLine, Text(kResultObject, kResultWriting));
    } else {
        StartFirmwareJob();
    }
    PostStateChanged();
}

void CScreenDatenspeichern::StartFirmwareJob()
{
    // The firmware path is set here as well, because this is also reached from OnOwnJobEnd after a
    // write.
    Context().firmwareFile = FirmwarePath(dialog->ProgramFolder());
    RunJob(JOB_FIRMWARE);
    SetLine(resultLine, Text(kResultObject, kResultFirmware));
}

void CScreenDatenspeichern::Restart(std::function<void()> then)
{
    // When this screen does not hold transfer mode, `then` runs at once and there is no link
    // exchange.
    if (!inTransfer) {
        if (then)
            then();
        return;
    }
    // The flag is cleared before asking, so a second Restart sends no second exchange.
    inTransfer = false;
    // `then` runs whatever status the restart answer has.
    AskLink(kTopicRestart, RestartExchange, [then = std::move(then)](const LinkAnswer&) {
        if (then)
            then();
    });
}

void CScreenDatenspeichern::OnOwnJobEnd(uint32_t message, uint32_t)
{
    if (message == MSG_JOB_FAILED) {
        // A failed write or firmware update ends the chain; the line must no longer say it runs.
        Report(resultLine, MessageText(kTextWriteFailed), kTextErrorCaption, MessageIcon::Error, Topmost::No);
        return;
    }
    const LinkContext& link = Context();
    // The next job is chosen from jobMask: the write job, then the firmware job. When neither is
    // left, the finished message and line are shown.
    if (link.jobMask & JOB_WRITE) {
        RunJob(JOB_WRITE);
        SetLine(resultLine, Text(kResultObject, kResultWriting));
    } else if (link.jobMask & JOB_FIRMWARE) {
        StartFirmwareJob();
    } else {
        ShowMessage(MessageText(kTextCentralWritten), "Ok...", MessageIcon::Information, MessageButtons::Ok,
                    Topmost::Yes);
        SetLine(resultLine, Text(kResultObject, kResultFinished));
    }
}

} // namespace quillon
