#pragma once

#include "Clock.h"
#include "LinkPacket.h"
#include "SimCommandHandler.h"
#include "SimConfig.h"
#include "SimFaults.h"
#include "SimFrameParser.h"
#include "SimOutputWire.h"
#include "SimSchedule.h"

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

namespace quillon {

// A frame the central received from the PC; `heard` is false when a fault swallowed it.
struct SimReceivedFrame {
    Milliseconds at{0};
    LinkPacket packet;
    bool heard = true;
};

// The simulated central unit. It has no thread and does no I/O: whoever drives it hands it the
// PC's bytes and takes the bytes that are due on the engine's clock. With a virtual clock a test
// decides when time moves; with the real clock the pty server polls it.
//
// All operations may be called from several threads. The part accessors (Memory, Sensor, ...)
// hand out the engine's own objects: touch them only while no exchange runs.
class SimCentral : private SimResponder {
public:
    explicit SimCentral(Clock& clock, SimConfig config = {});

    void OnBytesFromPc(const uint8_t* data, std::size_t count);
    // Bytes whose due time has come, at most `capacity`.
    [[nodiscard]] std::size_t TakeBytesForPc(uint8_t* buffer, std::size_t capacity);
    // When the next byte for the PC is due; none when nothing is under way.
    [[nodiscard]] std::optional<Milliseconds> NextDue() const;

    // Hang-up: the adapter is gone; nothing is heard or sent, and pending output is lost.
    [[nodiscard]] bool IsHungUp() const;
    void HangUp();
    void ComeBack();
    // Hangs up at `from` and, if given, comes back at `until`.
    void HangUpBetween(Milliseconds from, std::optional<Milliseconds> until);
    // Hangs up as the n-th frame from now arrives; that frame is lost.
    void HangUpAfterFrames(int n);

    // A frame of the central's own at `at` (no faults apply).
    void SendUnsolicited(const LinkPacket& frame, Milliseconds at);
    // A status telegram of the next device every period from now on; none stops them.
    void SetUnsolicitedPeriod(std::optional<Milliseconds> period);

    // Fault changes that are safe while another thread drives the engine.
    void SetFault(FaultKind kind, int frames = SimFaults::kAllFrames, int value = 0);
    void ClearFaults();
    [[nodiscard]] SimFaults& Faults() { return faults_; }
    [[nodiscard]] SimConfig& Config() { return config_; }
    [[nodiscard]] SimMemory& Memory() { return handler_.Memory(); }
    [[nodiscard]] SimSensor& Sensor() { return handler_.Sensor(); }
    [[nodiscard]] SimRadioDevices& Devices() { return handler_.Devices(); }
    [[nodiscard]] SimBootLoader& BootLoader() { return handler_.BootLoader(); }
    [[nodiscard]] bool InTransfer() const;

    [[nodiscard]] std::vector<SimReceivedFrame> Received() const;
    [[nodiscard]] std::size_t CountReceived(uint8_t command) const;
    void ClearReceived();
    [[nodiscard]] std::size_t BadCrcCount() const;

private:
    void Answer(const LinkPacket& frame) override;
    void Radio(const SimTelegram& telegram, Milliseconds delay) override;
    void Later(const LinkPacket& frame, Milliseconds delay) override;

    [[nodiscard]] bool HungAt(Milliseconds now) const;
    void Settle(Milliseconds now);
    void Pump(Milliseconds now);
    void Handle(const LinkPacket& packet, Milliseconds now);
    // A memory write the DropWrite fault swallows: acknowledged, not stored.
    [[nodiscard]] bool DropsWrite(const LinkPacket& packet);
    void ScheduleWithFaults(LinkPacket frame, Milliseconds at);
    void ScheduleFlood(int count, Milliseconds at);

    Clock& clock_;
    SimConfig config_;
    SimFaults faults_;
    SimFrameParser parser_;
    SimCommandHandler handler_;
    SimSchedule schedule_;
    SimOutputWire wire_;
    mutable std::mutex mutex_;

    Milliseconds requestAt_{0};
    std::vector<SimReceivedFrame> received_;
    std::size_t nextUnsolicitedDevice_ = 0;
    std::optional<Milliseconds> hangFrom_;
    std::optional<Milliseconds> hangUntil_;
    bool flushedForHang_ = false;
    int framesUntilHangUp_ = 0;
};

} // namespace quillon
