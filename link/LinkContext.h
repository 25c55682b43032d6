#pragma once

#include "Clock.h"
#include "ExchangeFailure.h"
#include "FrameTrace.h"
#include "LinkFlags.h"
#include "LinkLocks.h"
#include "MessageTarget.h"
#include "Progress.h"
#include "SerialPort.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace quillon {

class CDeviceLink;

// The state block every link thread receives. The flag word is shared without a lock, so every
// change is one atomic OR or AND; the port is reached only under the port lock.
class LinkContext {
public:
    explicit LinkContext(Clock& clock = RealClock(), LinkLocks& locks = ProcessLinkLocks());
    LinkContext(const LinkContext&) = delete;
    LinkContext& operator=(const LinkContext&) = delete;

    [[nodiscard]] uint32_t Flags() const { return flags_.load(); }
    [[nodiscard]] bool IsSet(uint32_t bits) const { return (flags_.load() & bits) != 0; }
    [[nodiscard]] bool Cancelled() const { return IsSet(CANCEL); }
    // Both return the word as it was before the change.
    uint32_t SetFlags(uint32_t bits) { return flags_.fetch_or(bits); }
    uint32_t ClearFlags(uint32_t bits) { return flags_.fetch_and(~bits); }

    // Sets a job's busy bit. False, with nothing changed, when the bit was set already: the old
    // word comes from the same atomic step, so two starts of one job can never both run.
    [[nodiscard]] bool TryBeginJob(uint32_t busyBit) { return (SetFlags(busyBit) & busyBit) == 0; }
    void EndJob(uint32_t busyBit) { ClearFlags(busyBit); }

    // Whether a port is installed; read without the port lock, so the window never waits for it.
    [[nodiscard]] bool HasPort() const { return hasPort_.load(); }
    // Takes over a port, closing the one held before.
    void InstallPort(std::unique_ptr<SerialPort> port);
    [[nodiscard]] std::unique_ptr<SerialPort> TakePort();
    void ClosePort();
    // Reads what has arrived. A failed read means the port is dead: it is closed and cleared,
    // PORT_OPEN cleared and PORT_ERROR set, so no exchange keeps using it.
    [[nodiscard]] int ReadPort(uint8_t* buffer, std::size_t capacity);
    [[nodiscard]] int WritePort(const uint8_t* data, std::size_t count);

    // Posts a message with wParam = lParam = 0 to the owner, if there is one.
    void Post(uint32_t message) const;

    Clock& clock;
    LinkLocks& locks;
    FrameTrace trace;
    MessageTarget* owner = nullptr;
    CDeviceLink* link = nullptr;
    std::atomic<uint32_t> retryCounter{0};
    // The following are written only by the UI thread before it starts a thread.
    std::string sensorCode; // "12 AB 3C"
    uint32_t jobKind = 0;
    uint32_t jobMask = 0;
    std::string firmwareFile;
    std::string dataFolder;
    // The box a job shows when the port was lost under it, in the window's language (Windows-1252);
    // empty texts keep the job's own words. Written when a language is chosen.
    struct LostLinkWords {
        std::string text;
        std::string caption;
    } lostLinkWords;
    // The running job's share of its work done, in percent: 100 only once the job has done all of
    // it, and never going back within a job. Set through the work calls below.
    std::atomic<uint32_t> progress{0};
    // The job thread's own count of its work, in units of its choosing (bytes, file characters).
    void BeginWork(uint64_t total);
    // A better estimate of the total once the job knows it; what is done stays done.
    void ResizeWork(uint64_t total);
    void AddWork(uint64_t units);
    void FinishWork() { progress = 100; }
    ExchangeFailure lastFailure; // written by the exchanges under the port lock

private:
    void ShowWork();

    uint64_t workTotal_ = 0;
    uint64_t workDone_ = 0;
    std::atomic<uint32_t> flags_{0};
    std::unique_ptr<SerialPort> port_; // guarded by locks.port
    std::atomic<bool> hasPort_{false}; // follows port_, changed under locks.port
};

} // namespace quillon
