#pragma once

#include "PageScreen.h"

#include <cstdint>
#include <functional>
#include <string>

// What the five transfer screens add to a page: a progress bar, the begin exchange before a job,
// starting a job on the window's worker thread, and the progress display on timer 0.
namespace quillon {

class CMyProgressCtrl;

inline constexpr int kProgressTimer = 0;
inline constexpr int kProgressPeriodMs = 200;

class TransferScreen : public PageScreen {
public:
    // The link was found again: the bar of an interrupted job goes back to 0. A job's end is
    // handled here for every transfer screen: the screen that started the job tells it its own
    // way, any other screen tells it as that job's end.
    intptr_t OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) final;
    // Timer 0 shows the running job's progress; without a job the bar stands full.
    void OnTimer(int timerId) override;
    // The transfer screens have no lists: their column-width file stays empty.
    void SaveViewState() override { SaveColumnWidths({}); }
    void RestoreViewState() override {}

protected:
    using PageScreen::PageScreen;

    // The bar in the transfer style: gradient with the percentage, 0..100 at 0.
    [[nodiscard]] CMyProgressCtrl* ClaimProgressBar(int tooltipObject);

    // Line 1 of the object with "%s" replaced by the port when connected, else line 0.
    [[nodiscard]] std::string LinkStatusText(int object) const;
    // The sensor screens' second line: line 2 with "%s" replaced by "code (name)" while a sensor is
    // selected, else line 1 when the central has been read, else line 0.
    [[nodiscard]] std::string SensorLineText(int object) const;
    // Places the result line and the progress bar below it.
    void PlaceResultAndBar(CMyStatic* result, int top);

    // The begin command, asked of the link; `then` runs once the central answered as it should,
    // otherwise the box that says why is shown and then `otherwise` runs.
    void BeginTransfer(std::function<void()> then, std::function<void()> otherwise = {});
    void StartProgress();
    void StopProgress();
    // The jobs of `mask` run one after the other, each its own share of the bar; the bar starts.
    void BeginChain(uint32_t mask);
    // Sets the job kind and starts the job of that kind; the job mask is the caller's.
    void RunJob(uint32_t kind);
    // A job alone: the bar starts, job kind and mask are the job.
    void StartJob(uint32_t kind);
    // The read of the whole central after the begin command; `started` runs once it has started.
    void StartReadJob(std::function<void()> started);

    // The end of a job this screen started (MSG_JOB_DONE, MSG_SENSOR_JOB_DONE or MSG_JOB_FAILED);
    // the job mask already lacks the ended job, and a failure has cleared the whole chain.
    virtual void OnOwnJobEnd(uint32_t message, uint32_t kind) = 0;

    CMyProgressCtrl* progressBar = nullptr;

private:
    // Starts the job of that kind on the window's worker thread.
    void Launch(uint32_t kind);
    // The next job of the chain in the order the jobs are listed (a write before the firmware).
    void LaunchNextOfChain();
    void OnJobEnd(uint32_t message);
    // The end of a job another screen started, told by the job's kind.
    void TellJobEnd(uint32_t message, uint32_t kind) const;
    // A finished read gives the window a configuration from the central; a finished write keeps
    // what the window holds in the central.
    void NoteConfigurationKept(uint32_t kind);

    uint32_t startedJobs = 0; // the kinds this screen has started
    int chainLength = 1;      // jobs in the chain the bar shows
    int chainDone = 0;        // of them ended
};

} // namespace quillon
