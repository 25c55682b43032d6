/*
 * Builds the main window from a Setup, putting a default in place of each empty or null part, then
 * runs start-up: command-line switches, folders, the device link, catalogue, sensor names, the
 * main layout and the start language. The fixed controls and pools are created and connected
 * before OnInitDialog lays them out and fills them. Screens reach timers, link requests and
 * workers through this window, and timer ticks are routed by slot number to the active screen.
 * Closing asks first, sets CANCEL on the link and hides the window; a later close event is
 * accepted once the listener has stopped or the close was confirmed.
 */
#include "CQuillonDlg.h"


#include "CAboutDlg.h"
#include "ConfigurationRecord.h"
#include "CMyButton.h"
#include "CMyStatic.h"
#include "DialogChoices.h"
#include "DeviceCatalogueFile.h"
#include "DialogMessageEvent.h"
#include "Folders.h"
#include "LinkFlags.h"
#include "LinkMessages.h"
#include "MainLayout.h"
#include "MessageSink.h"
#include "MessageTexts.h"
#include "Paths.h"
#include "ProgramVersion.h"
#include "Report.h"
#include "Switches.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QTimerEvent>

namespace quillon {

namespace {

constexpr const char* kCaption = "Handzentrale Pellworth";
constexpr uint32_t kImageFlags = kDrawAtNaturalSizeCentred;
// The band at the top of the window whose context menu offers the about box.
constexpr int kTitleBandHeight = 50;

} // namespace

// Each member after link takes the link's context, so link must already exist; the header's member
// order guarantees this.
CQuillonDlg::CQuillonDlg(Setup setup, QWidget* parent)
    : QDialog(parent),
      programFolder(NormalizePath(setup.programFolder.empty() ? GetFolder(FolderKind::Program) : setup.programFolder)),
      commandLine(std::move(setup.commandLine)),
      screenFactory(std::move(setup.screens)),
      choices(setup.choices ? std::move(setup.choices) : std::make_unique<DialogChoices>(this)),
      memory(setup.memory),
      link(std::move(setup.adapters), std::move(setup.opener), setup.clock != nullptr ? *setup.clock : RealClock()),
      listener(link.Context()),
      workers(link.Context()),
      requests(link.Context())
{
    setWindowTitle(QString::fromLatin1(kCaption));
    // The layout's coordinates assume this size, such as the logo's right edge at 790 and the
    // start logo centred on x 400.
    setFixedSize(800, 600);
    setAutoFillBackground(false);
    // Controls must exist before they are connected, and before OnInitDialog lays them out and
    // disables the back and next buttons.
    CreatePools();
    CreateFixedControls();
    ConnectPools();
    ConnectFixedControls();
    // Every key of the thread passes here first, as the window's keyboard rules apply to all of it.
    qApp->installEventFilter(this);
    OnInitDialog();
}

CQuillonDlg::~CQuillonDlg()
{
    // Removed first, so no key event reaches a window that is being taken apart.
    qApp->removeEventFilter(this);
    // No link thread may post to a window that is going away.
    listener.Stop();
    workers.Stop();
    requests.Stop();
    // Does nothing if closeEvent already ran it.
    FinishClose();
    // Reports after the window are worded as the program's own German again.
    UseReportWording({});
}

void CQuillonDlg::OnInitDialog()
{
    // Switches come first, so their state flags are set before anything else reads stateFlags.
    ApplySwitches();
    SetUpFolders();
    static_cast<void>(link.Init(this));
    // The data folder is set on the link context only after Init.
    link.Context().dataFolder = sharedDataFolder;
    link.LoadIgnorePortList();
    // A missing or faulty catalogue is ignored; the window then runs with an empty one.
    static_cast<void>(LoadDeviceCatalogue(kDeviceCatalogueFile));
    static_cast<void>(sensorNames.Load(sharedDataFolder, programFolder));
    // The configuration record starts out as New, and only when a memory model was given.
    if (memory != nullptr)
        configuration.Took(ConfigurationOrigin::New, *memory);
    // The listen thread starts once the event loop runs.
    Post(MSG_LINK_RESTART, 0, 0);

    // Must come before LayoutFixedControls, which takes every bitmap path from this layout; if
    // loading fails, all language buttons are shown.
    static_cast<void>(mainLayout.Load(JoinPath(programFolder, "LoaderDaten\\Screen"), kMainLayoutNumber,
                                      kMainLayoutObjects));
    LayoutFixedControls();
    ResetPoolControls();
    setWindowTitle(QString::asprintf("%s - %s - %2.2X.%2.2d ", kCaption, ProgramVersionText().c_str(), 37, 14));
    LoadStartLanguage();

    backButton->setEnabled(false);
    nextButton->setEnabled(false);
    // The start page has nowhere to go back or forth to; the buttons appear with the first area.
    backButton->hide();
    nextButton->hide();
    // No work area can be entered until a language is chosen: while languageIndex is still
    // kNoLanguage (5), all three stay disabled.
    for (CMyButton* button : workAreaButtons)
        button->setEnabled(languageIndex < kNoLanguage);
}

void CQuillonDlg::ApplySwitches()
{
    // Each switch message is shown in its own box captioned with the application name; the switch
    // flags are ORed into stateFlags.
    const SwitchScan scan = ParseSwitches(commandLine);
    const std::string caption = QCoreApplication::applicationName().toStdString();
    for (const std::string& text : scan.messages)
        static_cast<void>(ShowMessage(text, caption, MessageIcon::None));
    stateFlags |= scan.flags;
}

void CQuillonDlg::SetUpFolders()
{
    // The column-width folder lies inside the shared data folder, so the two are created in this
    // order; a failed creation is not reported here.
    sharedDataFolder = NormalizePath(GetFolder(FolderKind::SharedData) + kSharedDataSubfolder);
    columnWidthFolder = NormalizePath(sharedDataFolder + "\\ScreenSpezIni\\");
    static_cast<void>(CreateFolders(sharedDataFolder));
    static_cast<void>(CreateFolders(columnWidthFolder));
}

QWidget* CQuillonDlg::NextButton()
{
    return nextButton;
}

QWidget* CQuillonDlg::BackButton()
{
    return backButton;
}

void CQuillonDlg::Post(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    // Qt's event queue owns the posted event and deletes it after delivery.
    QCoreApplication::postEvent(this, new DialogMessageEvent(message, wParam, lParam));
}

void CQuillonDlg::SetTimer(int id, int periodMs)
{
    // Ids outside 0 to kTimerCount-1 are ignored; starting a slot that is already running restarts
    // it with the new period.
    if (id >= 0 && id < kTimerCount)
        timers[static_cast<std::size_t>(id)].start(periodMs, this);
}

void CQuillonDlg::KillTimer(int id)
{
    if (id >= 0 && id < kTimerCount)
        timers[static_cast<std::size_t>(id)].stop();
}

uint32_t CQuillonDlg::AskLink(int asker, uint32_t topic, LinkWork work)
{
    return requests.Submit(asker, topic, std::move(work));
}

bool CQuillonDlg::StartWorker(std::function<void()> work, uint32_t busyBit, std::chrono::milliseconds settle)
{
    // Always reports true, whatever the worker pool does with the work.
    workers.Start(std::move(work), busyBit, settle);
    return true;
}

bool CQuillonDlg::TimerActive(int id) const
{
    return id >= 0 && id < kTimerCount && timers[static_cast<std::size_t>(id)].isActive();
}

void CQuillonDlg::timerEvent(QTimerEvent* event)
{
    // Maps Qt's timer id back to the slot number the screen used; a tick with no active screen is
    // dropped, while the timer keeps running.
    for (int id = 0; id < kTimerCount; ++id) {
        if (timers[static_cast<std::size_t>(id)].timerId() == event->timerId()) {
            if (activeScreen)
                activeScreen->OnTimer(id);
            return;
        }
    }
    QDialog::timerEvent(event);
}

void CQuillonDlg::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // With a screen active, the logo's second frame is right-aligned to x 790 at the top and the
    // footer is drawn before the screen paints over both.
    if (activeScreen) {
        const QSize logo = logoImage.FrameSize(1);
        logoImage.SelectFrame(1);
        logoImage.SetTarget(QRect(790 - logo.width(), 0, logo.width(), logo.height()));
        logoImage.DrawCurrent(painter, Dimmed::No);
        footerImage.SelectFrame(0);
        footerImage.DrawCurrent(painter, Dimmed::No);
        activeScreen->Paint(painter);
        return;
    }
    const QSize logo = logoImage.FrameSize(0);
    logoImage.SelectFrame(0);
    logoImage.SetDrawFlags(kImageFlags);
    // The start page centres the first logo frame on x 400 at y 230; a 200-pixel-wide logo starts
    // at x 300.
    logoImage.SetTarget(QRect(400 - logo.width() / 2, 230, logo.width(), logo.height()));
    logoImage.DrawCurrent(painter, Dimmed::No);
}

void CQuillonDlg::contextMenuEvent(QContextMenuEvent* event)
{
    // The logo's target is the one set by the last paint, so it depends on which page was drawn.
    const bool onLogo = logoImage.Target().contains(event->pos());
    // The menu appears only in the top 50-pixel band or on the logo.
    if (event->pos().y() >= kTitleBandHeight && !onLogo)
        return;
    QMenu menu(this);
    connect(menu.addAction(QStringLiteral("&Info über Quillon...")), &QAction::triggered, this,
            &CQuillonDlg::ShowInfo);
    menu.exec(event->globalPos());
}

void CQuillonDlg::ShowInfo()
{
    CAboutDlg about(QString::fromStdString(ProgramVersionText()), this);
    about.exec();
}

void CQuillonDlg::closeEvent(QCloseEvent* event)
{
    // Accepted once the listener reports it has stopped or the user has already confirmed.
    if (link.Context().IsSet(LISTENER_STOPPED) || (stateFlags & kStateCloseConfirmed)) {
        FinishClose();
        event->accept();
        closed = true;
        emit Closed();
        return;
    }
    // Ignored, so the window stays open while the question is asked and while the link winds down.
    event->ignore();
    // Quitting stops a running transfer half way: the question says so.
    const LinkContext& context = link.Context();
    // The question with the most at stake wins: a running job, then unkept edits, then the plain
    // question; checking for edits first commits the active screen's edits.
    const bool transferRunning = context.IsSet(BUSY_ANY) || context.jobMask != 0;
    const int question = transferRunning ? kTextCloseDuringJob
                         : HasUnkeptEdits() ? kTextCloseWithEdits
                                            : kTextCloseQuestion;
    if (ShowMessage(MessageText(question),
                    MessageText(kTextQuestionCaption), MessageIcon::Question, MessageButtons::YesNo,
                    Topmost::Yes) != MessageAnswer::Yes)
        return;
    // After a yes, the window only hides; the real close waits for a later close event, which the
    // set flag lets through.
    stateFlags |= kStateCloseConfirmed;
    link.Context().SetFlags(CANCEL);
    hide();
    // Without a running listener nobody would report the stop; a fresh run sees CANCEL and does.
    if (!listener.Running())
        listener.Start();
}

void CQuillonDlg::FinishClose()
{
    // Runs only once, although both the accepted close and the destructor call it; the start
    // language is saved before the screen is destroyed.
    if (shutDown)
        return;
    shutDown = true;
    SaveStartLanguage();
    DestroyActiveScreen();
}

} // namespace quillon
