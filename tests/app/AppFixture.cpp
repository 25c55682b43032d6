/*
 * Builds the dialog the app tests drive, and the probe screens that record what the dialog routes
 * to them. The fixture points XDG_DATA_HOME at a scratch home for its whole lifetime and puts the
 * old value back afterwards. MakeDialog fills a setup with a screen factory that makes probes only
 * for the listed numbers, and an adapter driver over empty scratch folders. It then shows the
 * dialog and waits until the listen thread's searching report has reached a window. Every probe
 * writes into the fixture's ProbeLog, which outlives the screens the dialog deletes.
 */
#include "AppFixture.h"

#include "CSpeicherManager.h"

#include "AdapterDriver.h"
#include "CMyButton.h"
#include "CMyProgressCtrl.h"
#include "CMySliderCtrl.h"
#include "CMyStatic.h"
#include "ControlPools.h"
#include "DialogMessageEvent.h"
#include "LinkMessages.h"
#include "LinkPacket.h"
#include "ScreenHost.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QThread>
#include <QTimeEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace quillon::test {

namespace {

// Sees whether the listen thread's report that it searches has been delivered to a window.
class SearchReportWatch : public QObject {
public:
    // Installed on the whole application, so it sees events for every object; it only takes note.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == DialogMessageEvent::EventType() &&
            static_cast<DialogMessageEvent*>(event)->Message() == MSG_LINK_SEARCHING)
            delivered = true;
        // The base filter returns false, so the event still reaches its target.
        return QObject::eventFilter(watched, event);
    }
    bool delivered = false;
};

} // namespace

ProbeScreen::ProbeScreen(ScreenHost* host, int number, ProbeLog& log, int createResult)
    : CScreen(host), log(log), createResult(createResult)
{
    screenNumber = number;
    // The number is logged before onConstruct runs, so the hook already sees this probe in the
    // list.
    log.constructed.push_back(number);
    if (log.onConstruct)
        log.onConstruct(number);
}

ProbeScreen::~ProbeScreen()
{
    ++log.destroyed;
}

void ProbeScreen::Record(const char* call, QWidget* control)
{
    // The control's object name is appended after the call name, separated by a space.
    log.calls.push_back(std::string(call) + " " + control->objectName().toStdString());
}

void ProbeScreen::OnListItemChanging(const ControlNotice& notice, QTreeWidget*)
{
    log.calls.push_back("OnListItemChanging " + notice.item->text(0).toStdString());
}

void ProbeScreen::OnListItemChanged(const ControlNotice& notice, QTreeWidget*)
{
    log.calls.push_back("OnListItemChanged " + notice.item->text(0).toStdString());
}

void ProbeScreen::OnFrame(const LinkPacket* frame)
{
    log.calls.push_back("OnFrame " + std::to_string(frame->command));
}

intptr_t ProbeScreen::OnMessage(uint32_t message, uintptr_t, intptr_t)
{
    log.calls.push_back("OnMessage " + std::to_string(message));
    return 0;
}

int ProbeScreen::Create()
{
    // Every call is counted, even a failing one; a negative createResult is returned before any
    // control is claimed, so a failing probe takes nothing from the pools.
    ++log.creates;
    if (createResult < 0)
        return createResult;
    return ClaimControls();
}

int ProbeScreen::ClaimControls()
{
    bool claimed = false;
    // BeginClaim failing makes the claim fail with -1; when it sets claimed, nothing is taken a
    // second time and the call succeeds.
    if (!BeginClaim(claimed))
        return -1;
    if (claimed)
        return 0;
    ControlPools& pools = dialog->Pools();
    // All three tab stops come from buttonsB, and each gets the same caption.
    for (CMyButton*& button : tabStops) {
        button = pools.buttonsB.Claim();
        button->setText(QStringLiteral("stop"));
    }
    CMyButton* a = pools.buttonsA.Claim();
    a->SetCheck(true);
    a->setText(QStringLiteral("A"));
    pools.buttonsC.Claim()->setToolTip(QStringLiteral("C"));
    pools.edits.Claim()->setText(QStringLiteral("edit"));
    pools.texts.Claim()->SetText(QStringLiteral("text"));
    QTreeWidget* list = pools.lists.Claim();
    list->setHeaderLabels({QStringLiteral("one"), QStringLiteral("two")});
    list->addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    pools.tree.Claim()->addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("node")}));
    pools.combos.Claim()->addItems({QStringLiteral("x"), QStringLiteral("y")});
    pools.sliders.Claim()->setToolTip(QStringLiteral("slider"));
    pools.progressBars.Claim()->setToolTip(QStringLiteral("progress"));
    pools.dateTimes.Claim()->setToolTip(QStringLiteral("time"));

    int x = 10;
    // Puts every in-use control of a pool in one row at y 150, 60 by 30, each 5 pixels right of
    // the last, so they overlap: the first at x 10, the next at 15. This includes any in-use
    // control of the pool, not only the ones claimed here.
    const auto place = [&x](const auto& pool) {
        for (int i = 0; i < pool.Count(); ++i) {
            if (pool.IsInUse(i)) {
                pool.At(i)->setGeometry(x, 150, 60, 30);
                pool.At(i)->show();
                x += 5;
            }
        }
    };
    // The comma operator runs the calls left to right, so x keeps growing across the pools in this
    // order.
    place(pools.buttonsA), place(pools.buttonsB), place(pools.buttonsC), place(pools.edits);
    place(pools.texts), place(pools.lists), place(pools.tree), place(pools.combos);
    place(pools.sliders), place(pools.progressBars), place(pools.dateTimes);
    FinishClaim({tabStops[0], tabStops[1], tabStops[2]});
    return 0;
}

AppFixture::AppFixture()
{
    // The old value is kept only if it was set, so the destructor knows whether to restore it or
    // unset it.
    if (const char* value = std::getenv("XDG_DATA_HOME")) {
        hadHome = true;
        oldHome = value;
    }
    ::setenv("XDG_DATA_HOME", home.Path().c_str(), 1);
    boxes.SetFallback(MessageAnswer::No);
}

AppFixture::~AppFixture()
{
    if (hadHome)
        ::setenv("XDG_DATA_HOME", oldHome.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

std::unique_ptr<CQuillonDlg> AppFixture::MakeDialog(const std::string& commandLine, std::vector<int> screens,
                                                    std::vector<int> failing, std::string programFolder)
{
    CQuillonDlg::Setup setup;
    setup.memory = &SpeicherManager();
    setup.commandLine = commandLine;
    // An empty programFolder means the shipped data folder.
    setup.programFolder = programFolder.empty() ? DataProgramFolder() : programFolder;
    // screens and failing are copied into the factory because the dialog calls it after MakeDialog
    // returns; a number that is not listed gets no screen.
    setup.screens = [this, screens, failing](int number, ScreenHost& host) -> std::unique_ptr<CScreen> {
        if (std::find(screens.begin(), screens.end(), number) == screens.end())
            return nullptr;
        const bool fails = std::find(failing.begin(), failing.end(), number) != failing.end();
        return std::make_unique<ProbeScreen>(&host, number, log, fails ? -1 : 0);
    };
    // No USB adapter anywhere; only the extra ports a test names are offered.
    AdapterSources sources;
    // Both folders live in the empty scratch hardware folder, so the sysfs search finds nothing.
    sources.ttyClassFolder = (hardware.Path() / "tty").string();
    sources.deviceFolder = (hardware.Path() / "dev").string();
    sources.extraPorts = extraPorts;
    setup.adapters = std::make_unique<SysfsAdapterDriver>(sources);
    // The filter goes in before the dialog is built, so a report delivered while the dialog starts
    // up is not missed.
    SearchReportWatch watch;
    qApp->installEventFilter(&watch);
    auto dialog = std::make_unique<CQuillonDlg>(std::move(setup));
    dialog->show();
    // The listen thread the window starts reports its search from its own thread: the window has
    // taken that in before a test counts what its own steps bring.
    EXPECT_TRUE(WaitFor([&watch] { return watch.delivered; })) << "the listen thread did not report its search";
    // The watch is a local and must come off the application before it goes out of scope.
    qApp->removeEventFilter(&watch);
    ProcessEvents();
    return dialog;
}

// Checks done first and the clock only after that, so a condition that already holds returns true
// at once. Between checks it handles events for up to 20 ms and then sleeps 5 ms.
bool AppFixture::WaitFor(const std::function<bool()>& done, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > milliseconds)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

void AppFixture::ProcessEvents()
{
    // Three passes, so events posted while the first or second pass is handled also run.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

std::filesystem::path AppFixture::SharedFolder() const
{
    return home.Path() / "Velbrook" / "Sylvane" / "KX Pellworth - 4410";
}

std::string AppFixture::DataProgramFolder()
{
    // The macro is a string literal, so it joins with "/data" at compile time.
    return QUILLON_SOURCE_DIR "/data";
}

} // namespace quillon::test
