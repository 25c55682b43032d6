// The longest stall of the window's event loop while it talks to the central: the real window,
// offscreen, against the in-process simulated central paced at the wire speed on the real clock.
// A 1 ms timer ticks throughout; a stall is how much later than 1 ms after the previous tick a
// tick comes. A measurement, not a test.

#include "AdapterDriver.h"
#include "CMyButton.h"
#include "CQuillonDlg.h"
#include "CSpeicherManager.h"
#include "InProcessPort.h"
#include "LinkExchange.h"
#include "LinkFlags.h"
#include "Paths.h"
#include "RecordingMessageSink.h"
#include "ScreenRegistry.h"
#include "SimCentral.h"
#include "StateBits.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quillon {
namespace {

constexpr char kSimPort[] = "sim:central";
// A blind actuator of the simulated central's radio neighbourhood.
constexpr uint8_t kBlind[3] = {0x41, 0x1A, 0x01};
constexpr uint8_t kStatusGroup = 0x0F;
constexpr uint8_t kStatusCommand = 0x40;
constexpr int kTelegrams = 20;

class SimAdapter : public AdapterDriver {
public:
    int BuildList(uint32_t& count) override { return count = 1, 0; }
    int GetList(std::vector<AdapterRecord>& records) override { return records = {{false, "Pellworth USB"}}, 0; }
    int Open(uint32_t, AdapterHandle& handle) override { return handle = 1, 0; }
    int ReadEeprom(AdapterHandle, AdapterEeprom&) override { return 0; }
    int GetPort(AdapterHandle, std::string& port) override { return port = kSimPort, 0; }
    int Close(AdapterHandle) override { return 0; }
};

// Runs the event loop until `done` or `limitMs` passed, ticking a 1 ms timer; the worst lateness.
double LongestStall(const std::function<bool()>& done, int limitMs)
{
    QElapsedTimer clock;
    clock.start();
    qint64 last = clock.nsecsElapsed();
    qint64 worst = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        worst = std::max(worst, now - last - 1000000);
        last = now;
    });
    ticker.start(1);
    while (!done() && clock.elapsed() < limitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const qint64 now = clock.nsecsElapsed();
    worst = std::max(worst, now - last - 1000000);
    return static_cast<double>(std::max<qint64>(worst, 0)) / 1e6;
}

struct Window {
    Window(SimCentral& central, const std::string& programFolder)
    {
        CQuillonDlg::Setup setup;
        setup.programFolder = programFolder;
        setup.screens = CreateScreen;
        setup.adapters = std::make_unique<SimAdapter>();
        setup.opener = [&central](const std::string&) -> std::unique_ptr<SerialPort> {
            return std::make_unique<InProcessPort>(central, kSimPort);
        };
        setup.memory = &SpeicherManager();
        dialog = std::make_unique<CQuillonDlg>(std::move(setup));
        dialog->show();
        dialog->SelectLanguage(0);
        LongestStall([this] { return (dialog->StateFlags() & kStateLinkReady) != 0; }, 10000);
    }
    [[nodiscard]] bool Idle() const
    {
        return !dialog->DeviceLink().Context().IsSet(BUSY_ANY) && dialog->RunningWorkers() == 0 &&
               dialog->PendingLinkRequests() == 0;
    }
    void Click(int button) { dialog->Pools().buttonsB.At(button)->click(); }

    std::unique_ptr<CQuillonDlg> dialog;
};

struct Row {
    const char* what;
    double stallMs;
};

std::string ProgramFolder()
{
    return NormalizePath(std::string(QUILLON_BIN_DIR));
}

} // namespace
} // namespace quillon

int main(int argc, char** argv)
{
    using namespace quillon;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    RecordingMessageSink boxes;
    boxes.SetFallback(MessageAnswer::Yes);
    const ScopedMessageSink installed(boxes);
    static_cast<void>(SpeicherManager().LoadAtStartup(ProgramFolder()));
    std::vector<Row> rows;

    {
        // (a) The save screen starts a write: the question, the begin exchange, the job's start
        // and its first seconds.
        SimConfig config;
        config.pace = true;
        SimCentral central(RealClock(), config);
        Window window(central, ProgramFolder());
        static_cast<void>(window.dialog->EnterMode(0, 8));
        QElapsedTimer since;
        since.start();
        window.Click(1);
        rows.push_back({"save screen starts a write (3 s)", LongestStall([&] { return since.elapsed() > 3000; }, 4000)});
    }
    {
        // (b) The header refresh meets a silent central: the window has read the central before.
        SimConfig config;
        config.pace = true;
        SimCentral central(RealClock(), config);
        Window window(central, ProgramFolder());
        static_cast<void>(window.dialog->EnterMode(0, 1));
        window.Click(2);
        LongestStall([&] { return false; }, 300);
        LongestStall([&] { return window.Idle(); }, 60000);
        static_cast<void>(window.dialog->SwitchToScreen(8, Fallback::No));
        boxes.Clear();
        central.SetFault(FaultKind::Silence);
        window.Click(1);
        rows.push_back({"header refresh meets a silent central",
                        LongestStall([&] { return window.Idle() && !boxes.Messages().empty(); }, 10000)});
    }
    {
        // (c) Telegrams back to back while the listen thread takes the central's own frames.
        SimConfig config;
        config.pace = true;
        config.unsolicitedPeriod = Milliseconds(250);
        SimCentral central(RealClock(), config);
        Window window(central, ProgramFolder());
        static_cast<void>(window.dialog->EnterMode(2, 19));
        int answered = 0;
        for (int i = 0; i < kTelegrams; ++i)
            static_cast<void>(window.dialog->AskLink(19, 0, [](LinkContext& context, LinkPacket&) {
                const uint8_t channel = 1;
                return SendTelegram(context, kStatusGroup, kStatusCommand, kTelegramAwaitDevice, &channel, kBlind,
                                    nullptr);
            }));
        rows.push_back({"20 telegrams while the listen thread runs", LongestStall([&] {
                            answered = kTelegrams - window.dialog->PendingLinkRequests();
                            return window.Idle();
                        }, 60000)});
        if (answered != kTelegrams)
            std::fprintf(stderr, "only %d of %d telegrams were answered\n", answered, kTelegrams);
    }

    {
        // (d) The device pages ask their device while the central answers nothing at all: every
        // status request waits out its time and fails, page after page.
        SimConfig config;
        config.pace = true;
        SimCentral central(RealClock(), config);
        Window window(central, ProgramFolder());
        static_cast<void>(window.dialog->EnterMode(2, 19));
        window.Click(0); // read the central's devices
        LongestStall([&] { return false; }, 300);
        LongestStall([&] { return window.Idle(); }, 60000);
        window.dialog->SetSelectedDeviceRow(0);
        central.SetFault(FaultKind::Silence);
        double worst = 0;
        for (const int screen : {20, 21, 22, 23, 20}) {
            static_cast<void>(window.dialog->SwitchToScreen(screen, Fallback::No));
            worst = std::max(worst, LongestStall([] { return false; }, 2500));
        }
        rows.push_back({"device pages ask a device while the central stays silent", worst});
    }

    std::printf("| while | longest stall of the event loop (ms) |\n|---|---:|\n");
    for (const Row& row : rows)
        std::printf("| %s | %.1f |\n", row.what, row.stallMs);
    return 0;
}
