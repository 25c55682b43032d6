#pragma once

#include "AppFixture.h"
#include "Clock.h"
#include "SimCentral.h"
#include "UserChoices.h"

#include <QImage>

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QComboBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace quillon {
class CMyButton;
class CMyProgressCtrl;
class CMyStatic;
} // namespace quillon

namespace quillon::test {

// Virtual time that also passes a small share of real time, so the link threads of the window
// and the simulated central keep step without spinning: a 200 s write takes a few real seconds.
class PacedClock : public VirtualClock {
public:
    void Sleep(Milliseconds duration) override;
};

// The user's side of the file, save-choice and sensor dialogs, answered from queues; an empty
// queue answers "cancel". Every question is recorded.
class ScriptedChoices : public UserChoices {
public:
    std::string FileToOpen(const std::string& filter) override;
    std::string FileToSave(const std::string& filter, const std::string& suggestedName) override;
    std::optional<uint32_t> PartsToWrite(uint32_t flags) override;
    std::optional<std::string> SensorCode(const std::vector<std::string>& codes, const std::string& preset,
                                          const std::string& caption) override;

    std::deque<std::string> filesToOpen;
    std::deque<std::string> filesToSave;
    std::deque<std::optional<uint32_t>> parts;
    std::deque<std::optional<std::string>> sensorCodes;

    std::vector<std::string> filters;
    std::vector<std::string> suggestedNames;
    std::vector<uint32_t> partsAsked;  // the flag words the save-choice dialog opened with
    struct SensorQuestion {
        std::vector<std::string> codes;
        std::string preset;
        std::string caption;
    };
    std::vector<SensorQuestion> sensorsAsked;
};

// The manager's sensor image over [start, start + count); empty when it cannot give those bytes.
[[nodiscard]] std::vector<uint8_t> SensorImageBytes(uint32_t start, uint32_t count);
// The (start, count) ranges the sensor jobs walk.
enum class SensorDirection { Read, Write };
[[nodiscard]] std::vector<std::pair<uint32_t, uint32_t>> SensorRanges(SensorDirection direction);

// The real window with its transfer screens against a simulated central in the same process, on
// a paced virtual clock. The memory model is loaded afresh from the shipped data for every test.
class TransferFixture : public AppFixture {
public:
    explicit TransferFixture(SimConfig config = {});
    ~TransferFixture();

    // The window, waiting until it has found the central (unless `connect` is false).
    void Open(const std::string& commandLine = {}, bool connect = true);
    [[nodiscard]] bool WaitConnected();
    // Enters the screen the way the user does (work area, then the screen's tab) and waits until
    // it is active.
    [[nodiscard]] bool GoTo(int screen);

    // The screen's controls, in the order the screens claim them.
    [[nodiscard]] CMyButton* Button(int index) const;
    [[nodiscard]] CMyStatic* Line(int index) const;
    [[nodiscard]] CMyProgressCtrl* Bar() const;
    [[nodiscard]] std::string LineText(int index) const; // UTF-8
    // Clicks and lets the window handle what follows, up to the answers of the link to what the
    // click asked of it.
    void Click(QWidget* button);
    // Waits until no job runs and the window has handled the messages the job posted.
    [[nodiscard]] bool WaitIdle(int milliseconds = 60000);
    // Waits until `still` holds, the listen thread has handed on every frame it took and the
    // window has handled what was posted, with `still` holding after that too.
    [[nodiscard]] bool WaitHandled(const std::function<bool()>& still, int milliseconds = 60000);
    // The box texts so far, UTF-8, in order.
    [[nodiscard]] std::vector<std::string> BoxTexts() const;
    // A message table entry as UTF-8.
    [[nodiscard]] static std::string Entry(int entry);
    // A text line of the active screen's description as UTF-8.
    [[nodiscard]] std::string ScreenText(int object, int line) const;
    // The sample configuration of the data folder as the current image.
    static void LoadSample();
    // The user's actions on lists and combos, as their signals report them.
    void ClickRow(QTreeWidget* list, QTreeWidgetItem* row);
    void ClickRow(QTreeWidget* list, int row);
    void Choose(QComboBox* combo, int index);
    // The back and next arrows and the tabs of the active screen that lead to a screen there is.
    [[nodiscard]] std::vector<QWidget*> WaysOn() const;
    // The whole window as the user sees it, also saved for review as screenshots/`name`.png in the
    // test output folder.
    QImage Shoot(const char* name);
    // Frames the central received, with their command numbers.
    [[nodiscard]] std::vector<uint8_t> ReceivedCommands() const;

    // The screens the window builds; a test may put its own in front of the program's.
    CQuillonDlg::ScreenFactory screens;
    // Makes the window from its setup; a test may make its own kind (a host that names radio
    // codes, say). Empty: the program's window.
    std::function<std::unique_ptr<CQuillonDlg>(CQuillonDlg::Setup setup)> makeDialog;
    PacedClock clock;
    std::atomic<int> emptyReads{0}; // reads of the window's port that found nothing
    std::unique_ptr<SimCentral> central;
    ScriptedChoices* choices = nullptr; // owned by the dialog
    std::unique_ptr<CQuillonDlg> dialog;
};

} // namespace quillon::test
