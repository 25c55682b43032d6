/*
 * Runs the dialog against a simulated central. A fake adapter driver reports a single adapter, and
 * every port the dialog opens is an in-process port to the central that counts reads finding
 * nothing. A paced virtual clock also spends real time, and scripted choices answer file and
 * selection prompts from queues the test fills. Open builds the dialog from these parts and can
 * wait for the link to be ready. WaitIdle and WaitHandled combine state checks with the empty read
 * count so that messages from the listen thread are handled before a test looks. Other helpers
 * reach pool controls, switch screens, take screenshots and read back texts and the commands the
 * central received.
 */
#include "TransferFixture.h"

#include "AdapterDriver.h"
#include "CMyButton.h"
#include "CMyProgressCtrl.h"
#include "CMyStatic.h"
#include "CSpeicherManager.h"
#include "ControlPools.h"
#include "DisplayText.h"
#include "InProcessPort.h"
#include "ScreenRegistry.h"
#include "LinkFlags.h"
#include "MessageTexts.h"
#include "Paths.h"
#include "StateBits.h"
#include "TextEncoding.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

namespace quillon::test {

namespace {

// This is the name the adapter reports, but the opener ignores the requested name and always
// connects to the central.
constexpr char kSimPort[] = "sim:central";
// One virtual millisecond costs this many real microseconds.
constexpr int kRealMicrosPerMs = 20;

// One adapter, whose port is the simulated central.
class SimAdapterDriver : public AdapterDriver {
public:
    // BuildList and GetList agree on one entry, Open always hands out handle 1, and every call
    // reports success with 0.
    int BuildList(uint32_t& count) override
    {
        count = 1;
        return 0;
    }
    int GetList(std::vector<AdapterRecord>& records) override
    {
        records = {AdapterRecord{false, "Pellworth USB"}};
        return 0;
    }
    int Open(uint32_t, AdapterHandle& handle) override
    {
        handle = 1;
        return 0;
    }
    int ReadEeprom(AdapterHandle, AdapterEeprom&) override { return 0; }
    int GetPort(AdapterHandle, std::string& port) override
    {
        port = kSimPort;
        return 0;
    }
    int Close(AdapterHandle) override { return 0; }
};

// The simulated central's port, counting the reads that find nothing on the line.
class WatchedPort : public SerialPort {
public:
    // The counter belongs to the fixture, and WaitHandled reads it to see that the listen thread
    // has found the line empty again.
    WatchedPort(SimCentral& central, std::atomic<int>& emptyReads) : inner_(central, kSimPort), emptyReads_(emptyReads)
    {
    }
    [[nodiscard]] int Read(uint8_t* buffer, std::size_t capacity) override
    {
        // Only a read of zero bytes is counted; data and negative results pass through unchanged.
        const int n = inner_.Read(buffer, capacity);
        if (n == 0)
            ++emptyReads_;
        return n;
    }
    [[nodiscard]] int Write(const uint8_t* data, std::size_t count) override { return inner_.Write(data, count); }
    void RestoreSettings() override { inner_.RestoreSettings(); }
    void Close() override { inner_.Close(); }
    [[nodiscard]] std::string Name() const override { return inner_.Name(); }

private:
    InProcessPort inner_;
    std::atomic<int>& emptyReads_;
};

// Takes the front reply of a scripted queue, or the fallback when the test queued nothing, so an
// unscripted prompt gets an empty answer.
template <class T>
T Take(std::deque<T>& queue, T otherwise)
{
    if (queue.empty())
        return otherwise;
    T value = std::move(queue.front());
    queue.pop_front();
    return value;
}

} // namespace

// Reads count bytes of the sensor image from start onwards, in pieces of at most 0x80 bytes: count
// 300 reads 128, 128 and 44. If any piece fails, the whole result is an empty vector.
std::vector<uint8_t> SensorImageBytes(uint32_t start, uint32_t count)
{
    std::vector<uint8_t> bytes(count);
    for (uint32_t done = 0; done < count;) {
        // The manager hands out at most 0xFF bytes at a time.
        const uint32_t piece = std::min<uint32_t>(count - done, 0x80);
        if (SpeicherManager().ReadSensor(start + done, piece, bytes.data() + done) < 0)
            return {};
        done += piece;
    }
    return bytes;
}

std::vector<std::pair<uint32_t, uint32_t>> SensorRanges(SensorDirection direction)
{
    const CSpeicherManager& manager = SpeicherManager();
    std::vector<std::pair<uint32_t, uint32_t>> ranges;
    uint32_t start = 0;
    uint32_t count = 0;
    int total = 0;
    // Ranges are asked for by increasing index until the manager returns a negative result, and
    // the ranges are kept in that order.
    for (int i = 0; (direction == SensorDirection::Read ? manager.GetSensorReadRange(i, start, count, total)
                                                        : manager.GetSensorWriteRange(i, start, count, total)) >= 0;
         ++i)
        ranges.emplace_back(start, count);
    return ranges;
}

void PacedClock::Sleep(Milliseconds duration)
{
    VirtualClock::Sleep(duration);
    // Each virtual millisecond also costs 20 real microseconds, so a 500 ms virtual sleep blocks
    // for 10 ms of real time.
    std::this_thread::sleep_for(std::chrono::microseconds(duration.count() * kRealMicrosPerMs));
}

std::string ScriptedChoices::FileToOpen(const std::string& filter)
{
    // Every prompt records what it was asked, so tests can check the filters, names and flags
    // afterwards.
    filters.push_back(filter);
    return Take(filesToOpen, std::string());
}

std::string ScriptedChoices::FileToSave(const std::string& filter, const std::string& suggestedName)
{
    filters.push_back(filter);
    suggestedNames.push_back(suggestedName);
    return Take(filesToSave, std::string());
}

std::optional<uint32_t> ScriptedChoices::PartsToWrite(uint32_t flags)
{
    partsAsked.push_back(flags);
    return Take(parts, std::optional<uint32_t>());
}

std::optional<std::string> ScriptedChoices::SensorCode(const std::vector<std::string>& codes,
                                                       const std::string& preset, const std::string& caption)
{
    sensorsAsked.push_back({codes, preset, caption});
    return Take(sensorCodes, std::optional<std::string>());
}

// The central runs on the fixture's clock. The shared memory manager drops its read image and
// reloads from the data folder, so each test starts from the same state, and the load result is
// ignored.
TransferFixture::TransferFixture(SimConfig config) : central(std::make_unique<SimCentral>(clock, config))
{
    CSpeicherManager& manager = SpeicherManager();
    manager.DeleteReadImage();
    static_cast<void>(manager.LoadAtStartup(DataProgramFolder()));
}

TransferFixture::~TransferFixture()
{
    // The window's threads use the central: they end with the window, before it.
    dialog.reset();
}

void TransferFixture::Open(const std::string& commandLine, bool connect)
{
    CQuillonDlg::Setup setup;
    setup.memory = &SpeicherManager();
    setup.commandLine = commandLine;
    setup.programFolder = DataProgramFolder();
    // A test may set screens or makeDialog before calling Open to replace the screen factory or
    // the dialog's construction.
    setup.screens = screens ? screens : CQuillonDlg::ScreenFactory(CreateScreen);
    setup.adapters = std::make_unique<SimAdapterDriver>();
    // Each port the dialog opens is a new WatchedPort on the same central, whatever name it
    // passes.
    setup.opener = [this](const std::string&) -> std::unique_ptr<SerialPort> {
        return std::make_unique<WatchedPort>(*central, emptyReads);
    };
    setup.clock = &clock;
    auto scripted = std::make_unique<ScriptedChoices>();
    // The fixture keeps a raw pointer to read the recorded prompts, while the dialog owns the
    // object through setup.
    choices = scripted.get();
    setup.choices = std::move(scripted);
    dialog = makeDialog ? makeDialog(std::move(setup)) : std::make_unique<CQuillonDlg>(std::move(setup));
    dialog->show();
    dialog->SelectLanguage(0);
    ProcessEvents();
    if (connect) {
        // A failed wait records a fatal failure and returns from Open only, so the calling test
        // continues unless it checks for that failure.
        ASSERT_TRUE(WaitConnected());
    }
}

bool TransferFixture::WaitConnected()
{
    // The link counts as ready once the dialog sets kStateLinkReady in its state flags.
    return WaitFor([this] { return (dialog->StateFlags() & kStateLinkReady) != 0; });
}

void TransferFixture::LoadSample()
{
    ASSERT_EQ(SpeicherManager().LoadHex(JoinPath(DataProgramFolder(), "samples\\Pellworth-Beispiel.hex"), nullptr), 0);
}

void TransferFixture::ClickRow(QTreeWidget* list, QTreeWidgetItem* row)
{
    ASSERT_NE(list, nullptr);
    ASSERT_NE(row, nullptr);
    list->scrollToItem(row);
    ProcessEvents();
    // The row is scrolled into view first, so its visual rect lies inside the viewport and the
    // click there reaches the tree as a user click would.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(row).center());
    ProcessEvents();
}

void TransferFixture::ClickRow(QTreeWidget* list, int row)
{
    ASSERT_NE(list, nullptr);
    QTreeWidgetItem* item = list->topLevelItem(row);
    ASSERT_NE(item, nullptr) << row;
    ClickRow(list, item);
}

void TransferFixture::Choose(QComboBox* combo, int index)
{
    ASSERT_NE(combo, nullptr);
    // What the combo's list does when the user picks an entry.
    combo->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, so the signal is emitted by hand to reach the
    // handlers connected to it.
    emit combo->activated(index);
    ProcessEvents();
}

std::vector<QWidget*> TransferFixture::WaysOn() const
{
    std::vector<QWidget*> ways;
    // If the current screen has no registry row, the result is an empty list.
    const ScreenInfo* row = FindScreenInfo(dialog->ActiveScreen()->ScreenNumber());
    if (row == nullptr)
        return ways;
    if (ScreenExists(row->back))
        ways.push_back(dialog->BackButton());
    if (ScreenExists(row->next))
        ways.push_back(dialog->NextButton());
    for (int k = 0; k < kTabCount; ++k)
        if (ScreenExists(TabTarget(row->workArea, k)))
            ways.push_back(dialog->TabButton(k));
    return ways;
}

QImage TransferFixture::Shoot(const char* name)
{
    ProcessEvents();
    const QString folder = QStringLiteral(QUILLON_APP_OUTPUT "/screenshots");
    EXPECT_TRUE(QDir().mkpath(folder));
    const QImage page = dialog->grab().toImage();
    EXPECT_EQ(page.size(), QSize(800, 600));
    EXPECT_TRUE(page.save(folder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png")));
    return page;
}

bool TransferFixture::GoTo(int screen)
{
    // The work area is chosen by screen number: below 9 gives 0, 9 to 18 gives 1, and 19 and up
    // gives 2. For example, screen 17 is in area 1.
    const int area = screen >= 19 ? 2 : screen >= 9 ? 1 : 0;
    if (dialog->EnterMode(area, screen) < 0)
        return false;
    ProcessEvents();
    // Success also requires that the screen now showing is the one asked for.
    return dialog->ActiveScreen() != nullptr && dialog->ActiveScreen()->ScreenNumber() == screen;
}

CMyButton* TransferFixture::Button(int index) const
{
    return dialog->Pools().buttonsB.At(index);
}

CMyStatic* TransferFixture::Line(int index) const
{
    return dialog->Pools().texts.At(index);
}

CMyProgressCtrl* TransferFixture::Bar() const
{
    return dialog->Pools().progressBars.At(0);
}

std::string TransferFixture::LineText(int index) const
{
    return Line(index)->Text().toStdString();
}

void TransferFixture::Click(QWidget* button)
{
    // Every widget passed in must be a CMyButton, because the cast is not checked.
    static_cast<CMyButton*>(button)->click();
    ProcessEvents();
    // What the click asked of the link (a begin, a header refresh) is answered before the test
    // looks: a job the click starts is running then.
    static_cast<void>(WaitFor([this] { return dialog->PendingLinkRequests() == 0; }));
    ProcessEvents();
}

bool TransferFixture::WaitIdle(int milliseconds)
{
    LinkContext& context = dialog->DeviceLink().Context();
    // A read job clears its busy bit before its last pause: wait for the thread itself, which has
    // posted all its messages once it has ended.
    return WaitHandled(
        [&] {
            // Idle means three things at once: no busy bit is set, no worker thread is running,
            // and no link request is waiting.
            return !context.IsSet(BUSY_ANY) && dialog->RunningWorkers() == 0 && dialog->PendingLinkRequests() == 0;
        },
        milliseconds);
}

bool TransferFixture::WaitHandled(const std::function<bool()>& still, int milliseconds)
{
    LinkContext& context = dialog->DeviceLink().Context();
    QElapsedTimer timer;
    timer.start();
    // This is the budget left, never below zero: with 1000 ms given and 1200 ms elapsed, the later
    // waits get 0.
    const auto left = [&] { return static_cast<int>(std::max<qint64>(0, milliseconds - timer.elapsed())); };
    for (;;) {
        if (!WaitFor(still, left()))
            return false;
        // The listen thread posts the frames it took before it next finds the line empty.
        const int reads = emptyReads.load();
        // The wait also ends when there is no port or the listen thread is not listening, because
        // no further empty read would come then.
        if (!WaitFor([&] { return emptyReads.load() > reads || !context.HasPort() || !context.IsSet(LISTENING); },
                     left()))
            return false;
        ProcessEvents();
        // What the window did with the messages may have asked the link for more.
        if (still())
            return true;
    }
}

std::vector<std::string> TransferFixture::BoxTexts() const
{
    std::vector<std::string> texts;
    for (const std::string& text : boxes.Texts())
        texts.push_back(Windows1252ToUtf8(text));
    return texts;
}

std::string TransferFixture::Entry(int entry)
{
    return Windows1252ToUtf8(MessageText(entry));
}

std::string TransferFixture::ScreenText(int object, int line) const
{
    return Windows1252ToUtf8(dialog->ActiveScreen()->Description().GetText(object, line));
}

std::vector<uint8_t> TransferFixture::ReceivedCommands() const
{
    std::vector<uint8_t> commands;
    // Commands are listed in the order the central received them, one for each frame.
    for (const SimReceivedFrame& frame : central->Received())
        commands.push_back(frame.packet.command);
    return commands;
}

} // namespace quillon::test
