/*
 * Reads the connected central's device list so that the devices area can open. The read button
 * goes through the shared base, which sends the begin command first and then starts the read job.
 * The job's end comes back through OnOwnJobEnd. Only a finished read sets kStateDevicesRead, which
 * UpdateControls needs before it enables the arrows and tabs.
 */
#include "CScreenGerLaden.h"

#include "CMyButton.h"
#include "CMyProgressCtrl.h"
#include "CMyStatic.h"
#include "LinkContext.h"
#include "LinkFlags.h"
#include "LinkMessages.h"
#include "MessageTexts.h"
#include "ScreenHost.h"
#include "ScreenMessages.h"
#include "StateBits.h"
#include "Status.h"

namespace quillon {

namespace {

// Object numbers select this screen's texts and tooltips. The Reading, Read and Failed values
// select lines of the third object.
constexpr int kStatusObject = 0;
constexpr int kReadObject = 1;
constexpr int kResultObject = 2;
constexpr int kProgressObject = 3;
constexpr int kThirdObject = 6;
constexpr int kResultRead = 2;
constexpr int kThirdReading = 1;
constexpr int kThirdRead = 2;
constexpr int kThirdFailed = 3;

} // namespace

CScreenGerLaden::CScreenGerLaden(ScreenHost* host) : TransferScreen(host, 19) {}

std::vector<QWidget*> CScreenGerLaden::ClaimScreenControls()
{
    readButton = ClaimButton(kReadObject);
    statusLine = ClaimLine();
    resultLine = ClaimLine();
    thirdLine = ClaimLine();
    progressBar = ClaimProgressBar(kProgressObject);
    return {readButton};
}

void CScreenGerLaden::FillTexts()
{
    SetLine(resultLine, Text(kResultObject, 0));
    SetLine(thirdLine, Text(kThirdObject, 0));
}

void CScreenGerLaden::UpdateContents()
{
    SetLine(statusLine, LinkStatusText(kStatusObject));
    // Without a link, the result line goes back to its idle text, so no earlier result stays shown
    // beside a lost connection.
    if (!Connected())
        SetLine(resultLine, Text(kResultObject, 0));
}

void CScreenGerLaden::Layout()
{
    statusLine->setGeometry(160, 150, 400, 18);
    readButton->setGeometry(160, 183, 80, 80);
    // PlaceResultAndBar puts the result line at 283 and the 43-high bar at 301, so the bar ends at
    // 344. The third line sits 12 below that, at 356.
    PlaceResultAndBar(resultLine, 283);
    // The third line reports the read below the bar.
    thirdLine->setGeometry(160, 283 + 18 + 43 + 12, 490, 18);
}

void CScreenGerLaden::UpdateControls()
{
    const bool idle = !Busy();
    // Arrows and tabs stay closed while a job runs, and until HasState reports the link-ready and
    // devices-read bits.
    const bool devicesRead = HasState(kStateLinkReady | kStateDevicesRead);
    Enable(readButton, idle && Connected());
    ShowArrows(idle && devicesRead);
    EnableTabs(idle && devicesRead);
    for (QWidget* shown : std::initializer_list<QWidget*>{readButton, statusLine, resultLine, thirdLine, progressBar})
        Show(shown, true);
}

void CScreenGerLaden::OnButton(QWidget* focus)
{
    // Only the next button and the read button are handled here.
    if (focus == dialog->NextButton())
        GoToScreen(NextScreen());
    else if (focus == readButton)
        OnReadButton();
}

void CScreenGerLaden::OnReadButton()
{
    // This lambda runs only after the central has accepted the begin command and the read job has
    // started. A busy screen or a refused begin leaves the lines untouched.
    StartReadJob([this] {
        SetLine(thirdLine, Text(kThirdObject, kThirdReading));
        SetLine(resultLine, MessageText(kTextPleaseWait));
        PostStateChanged();
    });
}

void CScreenGerLaden::OnOwnJobEnd(uint32_t message, uint32_t)
{
    // A failed read shows the failure line in the result line, resets the third line, and leaves
    // kStateDevicesRead as it was.
    if (message == MSG_JOB_FAILED) {
        SetLine(resultLine, Text(kThirdObject, kThirdFailed));
        SetLine(thirdLine, Text(kThirdObject, 0));
        return;
    }
    // A finished read is reported both in the line and in a topmost box. Then the flag that opens
    // the devices area is set.
    Report(resultLine, Text(kResultObject, kResultRead), kTextDoneCaption, MessageIcon::Information, Topmost::Yes);
    SetLine(thirdLine, Text(kThirdObject, kThirdRead));
    dialog->SetStateFlags(kStateDevicesRead);
}

} // namespace quillon
