/*
 * Sends the sensor image out, either into a sensor file or to the selected sensor through a
 * sensor-write job. Both buttons need the link-ready and sensor-selected state, while the arrows
 * and tabs follow only idleness. Writing an image without kStateSensorData first asks the user to
 * confirm. The job's end comes back through OnOwnJobEnd.
 */
#include "CScreenUWSSpeichern.h"

#include "BarProgress.h"
#include "CMyButton.h"
#include "CMyProgressCtrl.h"
#include "CMyStatic.h"
#include "CSpeicherManager.h"
#include "FileChoice.h"
#include "FileFilters.h"
#include "LinkFlags.h"
#include "LinkMessages.h"
#include "MessageTexts.h"
#include "ScreenHost.h"
#include "ScreenMessages.h"
#include "StateBits.h"
#include "Status.h"

#include <algorithm>

namespace quillon {

namespace {

constexpr int kStatusObject = 0;
constexpr int kSensorObject = 1;
constexpr int kFileObject = 2;
constexpr int kWriteObject = 3;
constexpr int kResultObject = 4;
constexpr int kProgressObject = 5;
constexpr int kUnknownOriginObject = 6;
constexpr int kOverwriteObject = 7;

constexpr int kResultStarted = 1;
constexpr int kResultDone = 2;
constexpr int kResultFailed = 3;


} // namespace

CScreenUWSSpeichern::CScreenUWSSpeichern(ScreenHost* host) : TransferScreen(host, 17) {}

std::vector<QWidget*> CScreenUWSSpeichern::ClaimScreenControls()
{
    fileButton = ClaimButton(kFileObject);
    writeButton = ClaimButton(kWriteObject);
    statusLine = ClaimLine();
    sensorLine = ClaimLine();
    resultLine = ClaimLine();
    progressBar = ClaimProgressBar(kProgressObject);
    return {fileButton, writeButton};
}

void CScreenUWSSpeichern::FillTexts()
{
    SetLine(resultLine, Text(kResultObject, 0));
}

void CScreenUWSSpeichern::UpdateContents()
{
    SetLine(statusLine, LinkStatusText(kStatusObject));
    SetLine(sensorLine, Connected() ? SensorLineText(kSensorObject) : Text(kSensorObject, 0));
}

void CScreenUWSSpeichern::Layout()
{
    statusLine->setGeometry(160, 150, 590, 18);
    sensorLine->setGeometry(160, 178, 590, 18);
    const int row = 178 + 18 + 15;
    fileButton->setGeometry(160, row, 80, 80);
    writeButton->setGeometry(250, row, 80, 80);
    PlaceResultAndBar(resultLine, row + 80 + 20);
}

void CScreenUWSSpeichern::UpdateControls()
{
    const bool idle = !Busy();
    const bool sensorReady = idle && HasState(kStateLinkReady | kStateSensorSelected);
    Enable(fileButton, sensorReady);
    Enable(writeButton, sensorReady);
    // The user may leave this screen without a selected sensor. Only its own buttons wait for one.
    ShowArrows(idle);
    EnableTabs(idle);
    for (QWidget* shown : std::initializer_list<QWidget*>{fileButton, writeButton, statusLine, sensorLine, resultLine,
                                                          progressBar})
        Show(shown, true);
}

void CScreenUWSSpeichern::OnButton(QWidget* focus)
{
    // Back and Next both move between screens here. The file and write buttons start this screen's
    // actions.
    if (focus == dialog->BackButton())
        GoToScreen(BackScreen());
    else if (focus == dialog->NextButton())
        GoToScreen(NextScreen());
    else if (focus == fileButton)
        OnFileButton();
    else if (focus == writeButton)
        OnWriteButton();
}

void CScreenUWSSpeichern::OnFileButton()
{
    SetLine(resultLine, Text(kResultObject, kResultStarted));
    // "Sensor 690A1B 2026-12-13.uwshex": the sensor's radio code and the day.
    std::string code = Context().sensorCode;
    // Spaces are removed, so a code stored as three spaced hex pairs gives six characters in the
    // name.
    code.erase(std::remove(code.begin(), code.end(), ' '), code.end());
    const std::string suggestion = "Sensor " + code + " " + TodayForFileName() + ".uwshex";
    // The overwrite question and its caption go to the save dialog, for when the chosen file
    // exists.
    const std::string path = ChooseFileToSave(*services->Choices(), FileFilter(FileKind::SensorImage), "uwshex", suggestion,
                                              Text(kOverwriteObject, 0), MessageText(kTextQuestionCaption));
    BarProgress progress(progressBar);
    // An empty path is reported as a failure, just like a save that failed.
    if (!path.empty() && Succeeded(Memory().SaveSensorHex(path, &progress))) {
        Report(resultLine, Text(kResultObject, kResultDone), kTextInfoCaption, MessageIcon::Information, Topmost::No);
    } else {
        Report(resultLine, Text(kResultObject, kResultFailed), kTextErrorCaption, MessageIcon::Error, Topmost::No);
    }
    PostStateChanged();
}

void CScreenUWSSpeichern::OnWriteButton()
{
    if (RefuseWhileBusy())
        return;
    // The question is asked only when kStateSensorData is missing. Any answer but yes ends the
    // action.
    if (!HasState(kStateSensorData) &&
        BoxWithText(Text(kUnknownOriginObject, 0), kTextQuestionCaption, MessageIcon::Question, Topmost::Yes,
                    MessageButtons::YesNo) != MessageAnswer::Yes)
        return;
    // The sensor status is cleared before the job, and the result of the clear is not checked.
    static_cast<void>(Memory().ClearSensorStatus());
    // As with the sensor read, no begin command comes before this job.
    StartJob(JOB_SENSOR_WRITE);
    SetLine(resultLine, Text(kResultObject, kResultStarted));
    PostStateChanged();
}

void CScreenUWSSpeichern::OnOwnJobEnd(uint32_t message, uint32_t)
{
    // Every end message except MSG_JOB_FAILED counts as done, MSG_SENSOR_JOB_DONE included.
    if (message == MSG_JOB_FAILED)
        Report(resultLine, Text(kResultObject, kResultFailed), kTextErrorCaption, MessageIcon::Error, Topmost::Yes);
    else
        Report(resultLine, Text(kResultObject, kResultDone), kTextDoneCaption, MessageIcon::Information, Topmost::Yes);
}

} // namespace quillon
