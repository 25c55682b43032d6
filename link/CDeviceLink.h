#pragma once

#include "AdapterDriver.h"
#include "FrameQueue.h"
#include "IgnorePortList.h"
#include "LinkContext.h"
#include "SerialPort.h"
#include "Status.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>

// The one link of the program: finds the adapter, opens and probes its port, and keeps the
// queue of frames the central sends on its own. Lives as long as the main dialog.
namespace quillon {

class CDeviceLink {
public:
    using PortOpener = std::function<std::unique_ptr<SerialPort>(const std::string& devicePath)>;

    // Null driver: the adapters of this machine. Empty opener: the POSIX port at 115200 8N1.
    explicit CDeviceLink(std::unique_ptr<AdapterDriver> driver = nullptr, PortOpener opener = {},
                         Clock& clock = RealClock(), LinkLocks& locks = ProcessLinkLocks());
    // Sets CANCEL and closes the port. Every thread using the context must be joined before.
    ~CDeviceLink();
    CDeviceLink(const CDeviceLink&) = delete;
    CDeviceLink& operator=(const CDeviceLink&) = delete;

    [[nodiscard]] int Init(MessageTarget* owner);
    // Reads "IgnorePortList.txt" of the context's data folder.
    void LoadIgnorePortList();
    // One discovery pass over all adapters; success leaves the port open and PORT_OPEN set.
    [[nodiscard]] int FindAdapter();
    // Opens and probes one port; on failure the port is left as it was and closed.
    [[nodiscard]] int OpenPort(MessageTarget* owner, const std::string& portName);

    // Queues a frame the central sent on its own; false when the queue is full (frame dropped).
    [[nodiscard]] bool QueueFrame(const LinkPacket& packet);
    // The oldest queued frame; failure when there is none. Never waits for the port.
    [[nodiscard]] int PopFrame(LinkPacket& packet);

    [[nodiscard]] LinkContext& Context() { return context_; }
    [[nodiscard]] const IgnorePortList& IgnoredPorts() const { return ignored_; }
    // The port in use; empty while none is open. Never waits for the port.
    [[nodiscard]] std::string PortName() const;

private:
    void SetPortName(const std::string& name);

    std::unique_ptr<AdapterDriver> driver_;
    PortOpener opener_;
    IgnorePortList ignored_;
    // The queue and the port's name have a lock of their own, so the window reads them without
    // waiting for an exchange that holds the port.
    mutable std::mutex stateLock_;
    std::string portName_; // guarded by stateLock_
    FrameQueue queue_;     // guarded by stateLock_
    LinkContext context_;
};

} // namespace quillon
