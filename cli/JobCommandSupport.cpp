/*
 * Supports the commands that talk to a central with option parsing, output file checks and loading
 * the shipped data. It also provides CliLink, which owns a device link, opens it with retries and
 * runs one job at a time on a worker thread. SIGINT and SIGTERM only set a process-wide flag,
 * which RunJob's polling loop turns into the context's CANCEL flag so the job stops itself. A sink
 * shown the job's messages ends the progress bar's line before each one and notes a restart
 * report, which RunJob keeps only after success.
 */
#include "JobCommandSupport.h"

#include "AtomicFile.h"
#include "ConsoleMessageSink.h"
#include "Folders.h"
#include "Paths.h"
#include "PortDiagnosis.h"
#include "Status.h"
#include "TerminalProgress.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <thread>

namespace quillon::cli {
namespace {

// Written by the signal handler and read by Connect and RunJob; being atomic, the handler's write
// is seen by the polling thread.
std::atomic<bool> interrupted{false};

extern "C" void OnInterrupt(int)
{
    // The handler only stores the flag; all reaction happens in the polling code.
    interrupted = true;
}

constexpr int kProbeAttempts = 3;
constexpr auto kProbePause = std::chrono::milliseconds(200);
// The job's boxes on stderr, each on a line of its own below the progress bar.
class BarAwareSink : public MessageSink {
public:
    explicit BarAwareSink(TerminalProgress& bar) : bar_(bar) {}
    MessageAnswer Show(const Message& message) override
    {
        // Ends the bar's current line so the message box starts on a fresh line.
        bar_.Finish();
        // The read job's report when the central does not take the restart; its data is complete
        // all the same.
        if (message.report && message.report->text == ReportText::NoRestart)
            restartFailed_ = true;
        return console_.Show(message);
    }
    [[nodiscard]] bool RestartFailed() const { return restartFailed_; }

private:
    TerminalProgress& bar_;
    ConsoleMessageSink console_;
    bool restartFailed_ = false;
};

} // namespace

// Where the job posts its window messages: the command looks at the job's own result instead.
class CliLink::Queue : public MessageTarget {
public:
    void Post(uint32_t, uintptr_t, intptr_t) override {}
};

bool TakePortOption(Arguments& arguments, std::string& port)
{
    bool ok = true;
    // A missing --port yields an empty port, which Connect treats as a request to search for an
    // adapter.
    port = TakeValueOption(arguments, "--port", ok).value_or("");
    if (!ok)
        std::fprintf(stderr, "quillon-cli: --port needs a path\n");
    return ok;
}

std::optional<std::string> TakeValueOption(Arguments& arguments, const std::string& name, bool& ok)
{
    const auto it = std::find(arguments.begin(), arguments.end(), name);
    if (it == arguments.end())
        return std::nullopt;
    // A name given as the last argument is removed and sets ok to false. Since ok is never set
    // back to true here, several calls can share one flag, as the read command does.
    if (it + 1 == arguments.end()) {
        ok = false;
        arguments.erase(it);
        return std::nullopt;
    }
    std::string value = *(it + 1);
    // Removes the name and its value together; only the first occurrence is taken.
    arguments.erase(it, it + 2);
    return value;
}

bool TakeFlag(Arguments& arguments, const std::string& name)
{
    const auto it = std::find(arguments.begin(), arguments.end(), name);
    if (it == arguments.end())
        return false;
    arguments.erase(it);
    return true;
}

bool CheckOutputFile(const std::string& nativePath)
{
    const char* why = nullptr;
    switch (CheckReplaceable(FromNativePath(nativePath))) {
    case Replaceable::Yes:
        return true;
    case Replaceable::NoFolder:
        why = "its folder does not exist";
        break;
    case Replaceable::NotAFile:
        why = "it is not a regular file";
        break;
    case Replaceable::Protected:
        why = "it is write-protected";
        break;
    }
    std::fprintf(stderr, "quillon-cli: \"%s\" cannot be saved: %s\n", nativePath.c_str(), why);
    return false;
}

bool LoadShippedData(CSpeicherManager& manager)
{
    // The same start-up load as LoadImageFile, for commands that need the template without an
    // image file.
    if (Failed(manager.LoadAtStartup(GetFolder(FolderKind::Program)))) {
        std::fprintf(stderr, "quillon-cli: the data folder beside the program could not be loaded\n");
        return false;
    }
    return true;
}

// The queue exists before Init, so the link gets a live target. The signal handlers installed here
// are not removed when the link is destroyed.
CliLink::CliLink() : queue_(std::make_unique<Queue>())
{
    (void)link_.Init(queue_.get());
    struct sigaction action{};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

CliLink::~CliLink() = default;

bool CliLink::Connect(const std::string& port)
{
    // Up to three tries, 200 ms apart, stopping early on success or an interrupt; no pause follows
    // the last try.
    for (int attempt = 1; attempt <= kProbeAttempts; ++attempt) {
        if (port.empty() ? Succeeded(link_.FindAdapter()) : Succeeded(link_.OpenPort(queue_.get(), port))) {
            link_.Context().SetFlags(PORT_OPEN);
            return true;
        }
        if (interrupted || attempt == kProbeAttempts)
            break;
        std::this_thread::sleep_for(kProbePause);
    }
    // With a named port the failure is diagnosed on that device; without one, only the pass count
    // is reported.
    if (!port.empty())
        std::fprintf(stderr, "quillon-cli: %s\n", WhyNoCentralOn(port, kProbeAttempts).c_str());
    else
        std::fprintf(stderr, "quillon-cli: no central found (adapters and QUILLON_PORTS, %d passes)\n", kProbeAttempts);
    return false;
}

bool CliLink::RunJob(const char* title, uint32_t kind, uint32_t mask,
                     const std::function<int(LinkContext&)>& job)
{
    LinkContext& context = link_.Context();
    // Per-job state is reset first, so a failure or restart report from an earlier job does not
    // carry into this one.
    context.lastFailure = ExchangeFailure{};
    restartFailed_ = false;
    context.jobKind = kind;
    context.jobMask = mask;
    TerminalProgress bar(title, 100);
    BarAwareSink sink(bar);
    ScopedMessageSink scopedSink(sink);
    std::atomic<bool> finished{false};
    int result = kFailed;
    // The job runs as the window would run it; this thread only watches it.
    std::thread worker([&] {
        result = job(context);
        finished = true;
    });
    while (!finished) {
        // CANCEL is set once; the job must notice it, and this loop keeps waiting until the worker
        // returns.
        if (interrupted && !context.Cancelled())
            context.SetFlags(CANCEL);
        // The bar is redrawn every 200 ms from the atomic progress value the job updates.
        bar.Show(context.progress.load());
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    worker.join();
    bar.Finish();
    // A cancelled job counts as failed even when it returned success, because this check comes
    // before the result check.
    if (context.Cancelled()) {
        std::fprintf(stderr, "quillon-cli: interrupted\n");
        return false;
    }
    if (Failed(result)) {
        const std::string detail = DescribeExchangeFailure(context.lastFailure, context.retryCounter.load());
        std::fprintf(stderr, "quillon-cli: %s failed%s%s\n", title, detail.empty() ? "" : ": ", detail.c_str());
        return false;
    }
    // Copied only after success; a failed or cancelled run keeps the false set by the reset above.
    restartFailed_ = sink.RestartFailed();
    return true;
}

std::string BackupPathFor(const std::string& nativePath)
{
    const std::filesystem::path path(nativePath);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    // Uses local time. A file data/cfg.hex gets data/cfg-backup-YYYYMMDD-HHMMSS.hex beside it, and
    // the extension is always ".hex" whatever the input's was.
    std::strftime(stamp, sizeof stamp, "-backup-%Y%m%d-%H%M%S", &local);
    return (path.parent_path() / (path.stem().string() + stamp + ".hex")).string();
}

} // namespace quillon::cli
