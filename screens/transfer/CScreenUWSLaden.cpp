/*
 * Fills the sensor image for the sensor area once a sensor is selected. There are three ways: a
 * sensor-read job by radio, a sensor file, or, under the expert switch, a reload from the program
 * folder's catalogue. The read button first reads the central so that its sensors can be listed.
 * ChooseSensor then puts one code into the link context's sensorCode and sets
 * kStateSensorSelected, which gates the other buttons. kStateSensorData is cleared before each
 * action and set again only by a file load or a sensor read that succeeds.
 */
#include "CScreenUWSLaden.h"

#include "BarProgress.h"
#include "CMyButton.h"
#include "CMyProgressCtrl.h"
#include "CMyStatic.h"
#include "CSpeicherManager.h"
#include "CSpeicherUWS.h"
#include "FileChoice.h"
#include "FileFilters.h"
#include "LinkFlags.h"
#include "LinkMessages.h"
#include "MessageTexts.h"
#include "ScreenHost.h"
#include "ScreenMessages.h"
#include "SensorCandidates.h"
#include "SensorReloadThread.h"
#include "StateBits.h"
#include "Status.h"
#include "UserChoices.h"

namespace quillon {

namespace {

constexpr int kStatusObject = 0;
constexpr int kSensorObject = 1;
constexpr int kReadObject = 2;
constexpr int kReloadObject = 3;
constexpr int kFileObject = 4;
constexpr int kSensorReadObject = 5;
constexpr int kResultObject = 6;
constexpr int kProgressObject = 7;
constexpr int kChooserObject = 8;
constexpr int kLeaveObject = 9;

// Lines of the result object.
constexpr int kResultStarted = 1;
constexpr int kResultDone = 2;
constexpr int kResultFailed = 3;

// Area number posted with MSG_ENTER_MODE by the leave button.
constexpr int kCentralArea = 0;

// All bytes of the sensor image; none when there is no image.
std::optional<std::vector<uint8_t>> SensorImageBytes(const CSpeicherManager& manager)
{
    // The buffer is sized before the image is looked up. A missing image and a failed read both
    // give nullopt.
    const CSpeicherUWS* image = manager.sensorImage();
    std::vector<uint8_t> bytes(CSpeicherUWS::kSize);
    if (image == nullptr || Failed(image->Read(bytes.data(), 0, CSpeicherUWS::kSize)))
        return std::nullopt;
    return bytes;
}

// Puts the bytes back, or leaves no image when there was none.
void RestoreSensorImage(CSpeicherManager& manager, const std::optional<std::vector<uint8_t>>& bytes)
{
    CSpeicherUWS* image = manager.sensorImage();
    // nullopt stands for no image before the load, so any image the load left behind is deleted.
    if (!bytes) {
        manager.DeleteSensorImage();
        return;
    }
    // When the manager has no image, the bytes are dropped. The write's status is not checked.
    if (image != nullptr)
        static_cast<void>(image->Write(bytes->data(), 0, CSpeicherUWS::kSize));
}

} // namespace

CScreenUWSLaden::CScreenUWSLaden(ScreenHost* host) : TransferScreen(host, 9) {}

std::vector<QWidget*> CScreenUWSLaden::ClaimScreenControls()
{
    readButton = ClaimButton(kReadObject);
    reloadButton = ClaimButton(kReloadObject);
    fileButton = ClaimButton(kFileObject);
    sensorReadButton = ClaimButton(kSensorReadObject);
    leaveButton = ClaimButton(kLeaveObject);
    statusLine = ClaimLine();
    sensorLine = ClaimLine();
    resultLine = ClaimLine();
    progressBar = ClaimProgressBar(kProgressObject);
    return {readButton, reloadButton, fileButton, sensorReadButton, leaveButton};
}

void CScreenUWSLaden::FillTexts()
{
    SetLine(resultLine, Text(kResultObject, 0));
    // This only preselects: with Chooser::NotAllowed, no choice box opens while the texts are
    // filled.
    if (Connected())
        ChooseSensor(Chooser::NotAllowed);
}

void CScreenUWSLaden::UpdateContents()
{
    SetLine(statusLine, LinkStatusText(kStatusObject));
    if (!Connected()) {
        SetLine(sensorLine, Text(kSensorObject, 0));
        SetLine(resultLine, Text(kResultObject, 0));
        return;
    }
    // While the central is read for its sensors, the sensor line says to wait.
    const bool findingSensors = JobRunning() && Context().jobKind == JOB_READ;
    SetLine(sensorLine, findingSensors ? MessageText(kTextPleaseWait) : SensorLineText(kSensorObject));
}

void CScreenUWSLaden::Layout()
{
    statusLine->setGeometry(160, 150, 590, 18);
    sensorLine->setGeometry(160, 178, 590, 18);
    // The row is 211, which is 15 below the bottom of the sensor line.
    const int row = 178 + 18 + 15;
    readButton->setGeometry(160, row, 80, 80);
    int left = 160 + 135;
    // The reload button takes a slot only under the expert switch. With the switch, reload, file
    // and sensor-read sit at 295, 385 and 475. Without it, file and sensor-read move left to 295
    // and 385.
    for (CMyButton* button : {reloadButton, fileButton, sensorReadButton}) {
        if (button == reloadButton && !HasState(kSwitchBoss))
            continue;
        button->setGeometry(left, row, 80, 80);
        left += 90;
    }
    // The result line goes at 311 and the bar at 329.
    PlaceResultAndBar(resultLine, row + 80 + 20);
    // The leave button takes the geometry of the dialog's back button, when there is one.
    if (QWidget* back = dialog->BackButton())
        leaveButton->setGeometry(back->geometry());
}

void CScreenUWSLaden::UpdateControls()
{
    const bool idle = !Busy();
    // Reload, file and sensor-read need a selected sensor. Leave needs only idleness, and read
    // needs idleness and a link.
    const bool sensorReady = idle && HasState(kStateLinkReady | kStateSensorSelected);
    Enable(leaveButton, idle);
    Enable(readButton, idle && Connected());
    for (QWidget* control : std::initializer_list<QWidget*>{reloadButton, fileButton, sensorReadButton})
        Enable(control, sensorReady);
    ShowArrows(sensorReady);
    EnableTabs(sensorReady);

    Show(reloadButton, HasState(kSwitchBoss));
    for (QWidget* shown : std::initializer_list<QWidget*>{readButton, fileButton, sensorReadButton, leaveButton,
                                                          statusLine, sensorLine, resultLine, progressBar})
        Show(shown, true);
}

void CScreenUWSLaden::ChooseSensor(Chooser chooser)
{
    // The code lives in the link context, so SensorLineText on other screens shows the same
    // selection.
    std::string& code = Context().sensorCode;
    // An earlier code is kept only while a sensor is still selected. Otherwise the selection
    // starts again from the first candidate.
    if (!HasState(kStateSensorSelected))
        code.clear();
    const std::vector<std::string> candidates = SensorCodes(Memory());
    if (code.empty() && !candidates.empty())
        code = candidates.front();
    // No box opens for a single candidate or when choosing is not allowed. A cancelled box returns
    // before the flag is set, even though the code may already hold the first candidate.
    if (candidates.size() > 1 && chooser == Chooser::Allowed) {
        const std::optional<std::string> chosen =
            services->Choices()->SensorCode(candidates, code, Text(kChooserObject, 0));
        if (!chosen)
            return;
        code = *chosen;
    }
    // With no candidates and no earlier code the flag stays unset, so the sensor buttons stay
    // disabled.
    if (!code.empty())
        dialog->SetStateFlags(kStateSensorSelected);
}

void CScreenUWSLaden::OnButton(QWidget* focus)
{
    if (focus == dialog->NextButton()) {
        GoToScreen(NextScreen());
        return;
    }
    if (focus == leaveButton) {
        // The last argument is 2 when a read image exists and 1 otherwise.
        dialog->Post(MSG_ENTER_MODE, kCentralArea, Memory().HasReadImage() ? 2 : 1);
        return;
    }
    // Every action starts again from a sensor image of unknown origin.
    if (focus == readButton || focus == reloadButton || focus == fileButton || focus == sensorReadButton)
        dialog->ClearStateFlags(kStateSensorData);
    if (focus == readButton)
        OnReadButton();
    else if (focus == reloadButton)
        OnReloadButton();
    else if (focus == fileButton)
        OnFileButton();
    else if (focus == sensorReadButton)
        OnSensorReadButton();
}

void CScreenUWSLaden::OnReadButton()
{
    // Once a sensor is selected and nothing runs, the read button only reopens the choice among
    // the sensors already found. The central is not read again.
    if (HasState(kStateSensorSelected) && !JobRunning()) {
        ChooseSensor(Chooser::Allowed);
        PostStateChanged();
        return;
    }
    // Otherwise the central is read after the begin command. The MSG_JOB_DONE case of OnOwnJobEnd
    // then offers the choice.
    StartReadJob([this] {
        SetLine(resultLine, Text(kResultObject, kResultStarted));
        SetLine(sensorLine, MessageText(kTextPleaseWait));
        PostStateChanged();
    });
}

void CScreenUWSLaden::OnReloadButton()
{
    // The reload replaces the sensor image: never under a running job or reload.
    if (RefuseWhileBusy())
        return;
    // The image is deleted and the design bit cleared before the worker starts. StartProgress arms
    // the timer that follows the reload through the context's progress.
    CSpeicherManager& manager = Memory();
    manager.DeleteSensorImage();
    StartProgress();
    manager.ClearSensorFlags(CSpeicherManager::kSensorDesignLoaded);
    LinkContext& link = Context();
    const std::string programFolder = dialog->ProgramFolder();
    // The link and manager are captured by reference. The folder string is copied because the
    // local ends with this call. BUSY_RELOAD is the busy bit the worker is started under.
    services->StartWorker([&link, &manager, programFolder] {
        static_cast<void>(SensorReloadThread(link, manager, programFolder));
    },
                        BUSY_RELOAD);
    SetLine(resultLine, Text(kResultObject, kResultStarted));
    PostStateChanged();
}

void CScreenUWSLaden::OnFileButton()
{
    if (RefuseWhileBusy())
        return;
    SetLine(resultLine, Text(kResultObject, kResultStarted));
    CSpeicherManager& manager = Memory();
    // An empty path counts below as a failed load.
    const std::string path = ChooseFileToOpen(*services->Choices(), FileFilter(FileKind::SensorImage), "uwshex");
    // A failed, rejected or cancelled load keeps the sensor image and the design bit as they were,
    // so the sensor screens keep working with what they had.
    const DesignState design = manager.SensorDesign();
    const std::optional<std::vector<uint8_t>> before = SensorImageBytes(manager);
    manager.ClearSensorFlags(CSpeicherManager::kSensorDesignLoaded);
    BarProgress progress(progressBar);
    // The check runs only after a load that succeeded. Either step failing counts as not loaded.
    const bool loaded = !path.empty() && Succeeded(manager.LoadSensorHex(path, &progress)) &&
                        Succeeded(manager.CheckSensorImage());
    if (!loaded) {
        RestoreSensorImage(manager, before);
        if (design == DesignState::Loaded)
            manager.SetSensorFlags(CSpeicherManager::kSensorDesignLoaded);
        else
            manager.ClearSensorFlags(CSpeicherManager::kSensorDesignLoaded);
    }
    if (loaded) {
        dialog->SetStateFlags(kStateSensorData);
        Report(resultLine, Text(kResultObject, kResultDone), kTextInfoCaption, MessageIcon::Information, Topmost::No);
    } else {
        Report(resultLine, Text(kResultObject, kResultFailed), kTextErrorCaption, MessageIcon::Error, Topmost::No);
    }
    PostStateChanged();
}

void CScreenUWSLaden::OnSensorReadButton()
{
    if (RefuseWhileBusy())
        return;
    // StartJob makes a one-kind chain that this screen owns. Unlike the read, no begin command is
    // sent first.
    StartJob(JOB_SENSOR_READ);
    SetLine(resultLine, Text(kResultObject, kResultStarted));
    PostStateChanged();
}

void CScreenUWSLaden::OnOwnJobEnd(uint32_t message, uint32_t)
{
    switch (message) {
    // MSG_JOB_DONE ends the central read started by the read button, so the chooser may open now.
    // MSG_SENSOR_JOB_DONE ends the radio read, which brings sensor data.
    case MSG_JOB_DONE:
        Report(resultLine, Text(kResultObject, kResultDone), kTextDoneCaption, MessageIcon::Information, Topmost::Yes);
        ChooseSensor(Chooser::Allowed);
        break;
    case MSG_SENSOR_JOB_DONE:
        Report(resultLine, Text(kResultObject, kResultDone), kTextDoneCaption, MessageIcon::Information, Topmost::Yes);
        dialog->SetStateFlags(kStateSensorData);
        break;
    // A failure only changes the line. The state flags stay as they were.
    default:
        SetLine(resultLine, Text(kResultObject, kResultFailed));
        break;
    }
}

} // namespace quillon
