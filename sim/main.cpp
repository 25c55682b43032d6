/*
 * Runs the simulator. It parses options, builds the central on a steady clock, loads optional
 * memory images and faults, and sets up a hang-up window. It then pumps bytes between a
 * pseudo-terminal and the central until SIGINT or SIGTERM. On exit it saves the central's memory
 * and the boot loader's firmware log when asked.
 */
#include "PtyServer.h"
#include "SimCentral.h"
#include "SimOptions.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <poll.h>
#include <thread>

namespace {

using quillon::Milliseconds;

// Atomic because the signal handler sets it while Serve's loop reads it.
std::atomic<bool> stopRequested{false};

extern "C" void OnStopSignal(int)
{
    stopRequested = true;
}

void InstallSignals()
{
    // sa_flags stays zero, so a stop signal can cut poll short, and the loop then sees the flag.
    struct sigaction action{};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    // With SIGPIPE ignored, writing to a terminal nobody reads fails with an error instead of
    // ending the process.
    std::signal(SIGPIPE, SIG_IGN);
}

bool OpenTerminal(quillon::PtyServer& pty)
{
    const std::string error = pty.Open();
    if (!error.empty()) {
        std::cerr << "quillon-sim: " << error << '\n';
        return false;
    }
    std::cout << pty.SlavePath() << std::endl; // flushed: whoever started us waits for this line
    return true;
}

// Moves bytes between the terminal and the engine until a stop signal; follows the engine's
// hang-up state by closing and reopening the terminal.
int Serve(quillon::SimCentral& central, quillon::PtyServer& pty, quillon::Clock& clock,
          const quillon::SimOptions& options)
{
    int firmwareStreamsSaved = 0;
    uint8_t buffer[4096];
    while (!stopRequested) {
        // While hung up, the terminal stays closed and the loop polls every 10 ms. It reopens the
        // terminal once the central stops reporting a hang-up.
        if (central.IsHungUp()) {
            if (pty.IsOpen()) {
                pty.Close();
                std::cerr << "quillon-sim: adapter unplugged\n";
            }
            std::this_thread::sleep_for(Milliseconds(10));
            continue;
        }
        if (!pty.IsOpen() && !OpenTerminal(pty))
            return 1;

        // poll waits at most 50 ms, shortened to the central's next due time. With a frame due in
        // 12 ms it waits 12 ms, and when the frame is overdue it waits 0.
        int timeout = 50;
        if (const auto due = central.NextDue())
            timeout = static_cast<int>(std::clamp<long long>((*due - clock.Now()).count(), 0, timeout));
        // POLLOUT is requested only when the terminal has queued output, so poll does not wake on
        // an idle writable terminal.
        pollfd fd{pty.MasterFd(), static_cast<short>(POLLIN | (pty.HasQueued() ? POLLOUT : 0)), 0};
        const int ready = ::poll(&fd, 1, timeout);
        if (ready > 0 && (fd.revents & POLLIN) != 0) {
            const std::size_t n = pty.Read(buffer, sizeof buffer);
            central.OnBytesFromPc(buffer, n);
        } else if (ready > 0 && (fd.revents & POLLHUP) != 0) {
            // Nobody has the slave open: poll would report that at once, again and again.
            std::this_thread::sleep_for(Milliseconds(std::max(timeout, 1)));
        }
        // Drains everything the central has ready in buffer-sized chunks before flushing.
        for (std::size_t n; (n = central.TakeBytesForPc(buffer, sizeof buffer)) > 0;)
            pty.Write(buffer, n);
        pty.Flush();

        // The log is rewritten each time the completed-stream count changes, not just at exit.
        const int streams = central.BootLoader().StreamsCompleted();
        if (!options.firmwareLog.empty() && streams != firmwareStreamsSaved) {
            firmwareStreamsSaved = streams;
            if (!central.BootLoader().SaveLog(options.firmwareLog))
                std::cerr << "quillon-sim: cannot write " << options.firmwareLog << '\n';
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    quillon::SimOptions options;
    // Option errors exit with 2, while load and write failures exit with 1.
    if (const std::string error = quillon::ParseSimOptions(argc, argv, options); !error.empty()) {
        std::cerr << "quillon-sim: " << error << '\n';
        return 2;
    }
    if (options.help) {
        std::cout << quillon::SimUsage();
        return 0;
    }

    quillon::SteadyClock clock;
    quillon::SimCentral central(clock, options.config);
    if (!options.hexFile.empty()) {
        if (const std::string error = central.Memory().LoadHex(options.hexFile); !error.empty()) {
            std::cerr << "quillon-sim: " << error << '\n';
            return 1;
        }
    }
    if (!options.sensorHexFile.empty()) {
        if (const std::string error = central.Sensor().Memory().LoadHex(options.sensorHexFile); !error.empty()) {
            std::cerr << "quillon-sim: " << error << '\n';
            return 1;
        }
    }
    for (const quillon::FaultSpec& fault : options.faults)
        central.Faults().Apply(fault);
    // The window is measured from startup. With hangUpAfter 5000 ms and returnAfter 2000 ms, the
    // link is down from 5 s to 7 s. Without returnAfter, it stays down.
    if (options.hangUpAfter) {
        const Milliseconds from = clock.Now() + *options.hangUpAfter;
        central.HangUpBetween(from, options.returnAfter ? std::optional(from + *options.returnAfter) : std::nullopt);
    }

    InstallSignals();
    quillon::PtyServer pty(options.linkPath);
    if (!OpenTerminal(pty))
        return 1;
    const int result = Serve(central, pty, clock, options);
    pty.Close();

    if (!options.saveHex.empty() && !central.Memory().SaveHex(options.saveHex)) {
        std::cerr << "quillon-sim: cannot write " << options.saveHex << '\n';
        return 1;
    }
    // A final save keeps records whose stream had not completed by the time the loop stopped.
    if (!options.firmwareLog.empty() && !central.BootLoader().Records().empty())
        (void)central.BootLoader().SaveLog(options.firmwareLog);
    return result;
}
