#pragma once

#include "CQuillonDlg.h"
#include "MessageSink.h"
#include "RecordingMessageSink.h"
#include "TestSupport.h"

#include <QTreeWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quillon::test {

// What the probe screens did, kept outside them because the dialog deletes them.
struct ProbeLog {
    std::vector<int> constructed;
    int creates = 0;
    int updates = 0;
    int destroyed = 0;
    std::vector<int> timerTicks;
    // The routed events in order: "OnButton 2101", "OnFrame 42", ...
    std::vector<std::string> calls;
    // Called as each probe is constructed, to look at the world at that moment.
    std::function<void(int number)> onConstruct;
};

// A screen that borrows one control of every pool and sets each away from its default state.
class ProbeScreen : public CScreen {
public:
    ProbeScreen(ScreenHost* host, int number, ProbeLog& log, int createResult);
    ~ProbeScreen() override;

    int Create() override;
    void UpdateControls() override { ++log.updates; }
    void Layout() override {}
    int ClaimControls() override;
    void UpdateContents() override { log.calls.emplace_back("UpdateContents"); }
    void OnButton(QWidget* focus) override { Record("OnButton", focus); }
    void OnButtonA(QWidget* focus) override { Record("OnButtonA", focus); }
    void OnButtonC(QWidget* focus) override { Record("OnButtonC", focus); }
    void OnEditChange(QWidget* focus) override { Record("OnEditChange", focus); }
    void OnListItemChanging(const ControlNotice& notice, QTreeWidget* list) override;
    void OnListItemChanged(const ControlNotice& notice, QTreeWidget* list) override;
    void OnFrame(const LinkPacket* frame) override;
    intptr_t OnMessage(uint32_t message, uintptr_t, intptr_t) override;
    void OnTimer(int id) override { log.timerTicks.push_back(id); }
    void SaveViewState() override {}
    void RestoreViewState() override {}

    std::array<CMyButton*, 3> tabStops{};

private:
    // The call with the id the dialog gave the control: "OnButtonA 2001".
    void Record(const char* call, QWidget* control);

    ProbeLog& log;
    int createResult;
};

// A dialog on the shipped data folder, with its shared folder in a scratch XDG_DATA_HOME, no
// adapters, and message boxes recorded.
class AppFixture {
public:
    AppFixture();
    ~AppFixture();

    // Screens whose numbers are listed get a probe; `failing` ones fail their Create.
    std::unique_ptr<CQuillonDlg> MakeDialog(const std::string& commandLine = {},
                                            std::vector<int> screens = {}, std::vector<int> failing = {},
                                            std::string programFolder = {});
    // Runs the event loop until `done` or the time is up; false on timeout.
    static bool WaitFor(const std::function<bool()>& done, int milliseconds = 10000);
    static void ProcessEvents();

    // The shared data folder of the dialogs, native.
    [[nodiscard]] std::filesystem::path SharedFolder() const;
    [[nodiscard]] static std::string DataProgramFolder();

    ScratchFolder home;
    ScratchFolder hardware;
    // Colon-separated ports the dialog's adapter search offers besides the (empty) USB list.
    std::string extraPorts;
    RecordingMessageSink boxes;
    ProbeLog log;

private:
    std::string oldHome;
    bool hadHome = false;
    ScopedMessageSink installed{boxes};
};

} // namespace quillon::test
