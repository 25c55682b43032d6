#pragma once

#include "CScreen.h"
#include "MessageSink.h"

#include <cstdint>
#include <string>
#include <vector>

class QWidget;

// What the five transfer screens share: a status line, a result line and a progress bar, the
// begin exchange before a job, starting a job on the window's worker thread, and the progress
// display on timer 0.
namespace quillon {

class CMyButton;
class CMyProgressCtrl;
class CMyStatic;
class LinkContext;

inline constexpr int kProgressTimer = 0;
inline constexpr int kProgressPeriodMs = 200;

class TransferScreen : public CScreen {
public:
    // Every transfer screen is made the same way: claim, fill, update, headings, layout, tab.
    int Create() final;
    int ClaimControls() final;
    // The link was found again: the bar of an interrupted job goes back to 0.
    intptr_t OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam, intptr_t* result) override;
    // Timer 0 shows the running job's progress; without a job the bar stands full.
    void OnTimer(int timerId) override;
    // The transfer screens have no lists: their column-width file stays empty.
    void SaveViewState() override { SaveColumnWidths({}); }
    void RestoreViewState() override {}

protected:
    // `currentTab`: the area tab (0..5) marked while the screen is shown.
    TransferScreen(ScreenHost* host, int number, int objectCount, int currentTab);

    // The screen's own controls, claimed in its fixed order; returns what Tab visits.
    [[nodiscard]] virtual std::vector<QWidget*> ClaimScreenControls() = 0;
    // The texts shown from the start, before the first UpdateContents.
    virtual void FillTexts() {}

    // Pool controls. A button gets the bitmaps and the tooltip of its object.
    [[nodiscard]] CMyButton* ClaimButton(int object);
    [[nodiscard]] CMyStatic* ClaimLine();
    // The bar in the transfer style: gradient with the percentage, 0..100 at 0.
    [[nodiscard]] CMyProgressCtrl* ClaimProgressBar(int tooltipObject);

    // Texts (Windows-1252) of the description and the message table.
    [[nodiscard]] std::string Text(int object, int line) const { return description.GetText(object, line); }
    static void SetLine(CMyStatic* line, const std::string& text);
    // Line 1 of the object with "%s" replaced by the port when connected, else line 0.
    [[nodiscard]] std::string LinkStatusText(int object) const;
    // The sensor screens' second line: line 2 with "%s" replaced by "code (name)" while a sensor is
    // selected, else line 1 when the central has been read, else line 0.
    [[nodiscard]] std::string SensorLineText(int object) const;
    void ShowHeadings();
    // Places the result line and the progress bar below it.
    void PlaceResultAndBar(CMyStatic* result, int top);

    // The window's state and the link.
    [[nodiscard]] uint32_t State() const;
    [[nodiscard]] bool HasState(uint32_t bits) const { return (State() & bits) == bits; }
    [[nodiscard]] bool Connected() const;
    [[nodiscard]] bool JobRunning() const;
    [[nodiscard]] LinkContext& Context() const { return *context; }

    // The frame around the screen.
    void MarkCurrentTab(int k);
    // The six area tabs are shown on every transfer screen; usable only when `enable`.
    void EnableTabs(bool enable);
    static void Enable(QWidget* control, bool enable);
    static void Show(QWidget* control, bool show);

    // While a job or the reload runs nothing else may start: says so and true.
    [[nodiscard]] bool RefuseWhileBusy();
    // The begin command once under the job lock; false after the box that says why.
    [[nodiscard]] bool BeginTransfer();
    void StartProgress();
    void StopProgress();
    // Sets the job kind and starts the job of that kind; the job mask is the caller's.
    void RunJob(uint32_t kind);
    // A job alone: the bar starts, job kind and mask are the job.
    void StartJob(uint32_t kind);
    // The read of the whole central after the begin command; false when it did not start.
    [[nodiscard]] bool StartReadJob();

    // Boxes: text and caption from the message table, or the text given with a table caption.
    MessageAnswer Box(int textEntry, int captionEntry, MessageIcon icon, Topmost topmost,
                      MessageButtons buttons = MessageButtons::Ok) const;
    MessageAnswer BoxWithText(const std::string& text, int captionEntry, MessageIcon icon, Topmost topmost,
                              MessageButtons buttons = MessageButtons::Ok) const;
    // An outcome the user is told twice: in the line, and in a box with the same text.
    void Report(CMyStatic* line, const std::string& text, int captionEntry, MessageIcon icon, Topmost topmost) const;
    void PostStateChanged();

    CMyProgressCtrl* progressBar = nullptr;

private:
    LinkContext* context = nullptr;
    int currentTab;
    bool claimsComplete = true;
};

} // namespace quillon
