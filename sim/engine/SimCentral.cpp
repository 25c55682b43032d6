/*
 * Runs the simulated central under one mutex. Each public call first pumps the schedule up to the
 * clock's now, which turns periodic ticks into device status frames and moves due frames onto the
 * output wire. It then either parses the PC's bytes into packets for the command handler or hands
 * out the bytes that are due. The handler's replies come back through the SimResponder overrides,
 * which time them from the request's arrival plus the configured latency and apply one-shot
 * faults. A hang-up window, set directly or after a count of frames, makes the central deaf and
 * mute and flushes the schedule, wire and parser once on entry.
 */
#include "SimCentral.h"

#include <algorithm>

namespace quillon {
namespace {

using Nanoseconds = SimOutputWire::Nanoseconds;

Nanoseconds ToWire(Milliseconds t)
{
    return std::chrono::duration_cast<Nanoseconds>(t);
}

// Rounding up means a caller that waits until the returned millisecond finds the byte already due;
// 12,300,000 ns becomes 13 ms.
Milliseconds RoundUp(Nanoseconds t)
{
    return std::chrono::ceil<Milliseconds>(t);
}

} // namespace

SimCentral::SimCentral(Clock& clock, SimConfig config)
    : clock_(clock), config_(config), parser_(config.resyncGap), handler_(config_), wire_(config.pace)
{
    // The unsolicited period counts from construction.
    schedule_.SetPeriod(config_.unsolicitedPeriod, clock_.Now());
    handler_.Sensor().FollowClock(&clock_);
}

void SimCentral::OnBytesFromPc(const uint8_t* data, std::size_t count)
{
    std::lock_guard lock(mutex_);
    const Milliseconds now = clock_.Now();
    // The schedule and hang state are brought up to now before the new bytes are looked at.
    Pump(now);
    if (HungAt(now))
        return;
    for (const LinkPacket& packet : parser_.Feed(data, count, now)) {
        Handle(packet, now);
        // A packet can trigger the frame-count hang-up; the rest of the batch is then dropped
        // without being logged.
        if (HungAt(now))
            break;
    }
}

std::size_t SimCentral::TakeBytesForPc(uint8_t* buffer, std::size_t capacity)
{
    std::lock_guard lock(mutex_);
    const Milliseconds now = clock_.Now();
    Pump(now);
    if (HungAt(now))
        return 0;
    return wire_.Take(buffer, capacity, ToWire(now));
}

std::optional<Milliseconds> SimCentral::NextDue() const
{
    std::lock_guard lock(mutex_);
    if (HungAt(clock_.Now()))
        return std::nullopt;
    // The wire's own next byte competes with the schedule's next frame and next tick, each mapped
    // through FirstByteAt; the earliest wins.
    std::optional<Nanoseconds> next = wire_.NextDue();
    for (const auto& at : {schedule_.NextAt(), schedule_.NextTick()}) {
        if (!at)
            continue;
        const Nanoseconds first = wire_.FirstByteAt(ToWire(*at));
        if (!next || first < *next)
            next = first;
    }
    if (!next)
        return std::nullopt;
    return RoundUp(*next);
}

bool SimCentral::HungAt(Milliseconds now) const
{
    // The window is half-open. With from 100 and until 200, the central is hung at 100 and at 199
    // but not at 200; without an until it stays hung.
    return hangFrom_ && now >= *hangFrom_ && (!hangUntil_ || now < *hangUntil_);
}

bool SimCentral::IsHungUp() const
{
    std::lock_guard lock(mutex_);
    return HungAt(clock_.Now());
}

void SimCentral::HangUp()
{
    std::lock_guard lock(mutex_);
    hangFrom_ = clock_.Now();
    hangUntil_.reset();
    // Clearing the end makes this hang last until ComeBack.
    Settle(clock_.Now());
}

void SimCentral::ComeBack()
{
    std::lock_guard lock(mutex_);
    hangFrom_.reset();
    hangUntil_.reset();
    // Settle here clears flushedForHang_, so a later hang flushes again.
    Settle(clock_.Now());
}

void SimCentral::HangUpBetween(Milliseconds from, std::optional<Milliseconds> until)
{
    std::lock_guard lock(mutex_);
    hangFrom_ = from;
    hangUntil_ = until;
    // A window that starts in the future is flushed only once some later call's Settle finds the
    // clock inside it.
    Settle(clock_.Now());
}

void SimCentral::HangUpAfterFrames(int n)
{
    std::lock_guard lock(mutex_);
    // Negative counts become 0, which turns the frame-count hang-up off.
    framesUntilHangUp_ = std::max(n, 0);
}

void SimCentral::Settle(Milliseconds now)
{
    if (HungAt(now)) {
        // Flushing happens once per hang, not on every call inside it.
        if (!flushedForHang_) {
            // Whatever was on its way is lost with the adapter.
            schedule_.Clear();
            wire_.Clear();
            parser_.Reset();
            flushedForHang_ = true;
        }
        return;
    }
    // Once a window's end has passed, it is forgotten so HungAt stays false from then on.
    if (hangUntil_ && now >= *hangUntil_) {
        hangFrom_.reset();
        hangUntil_.reset();
    }
    flushedForHang_ = false;
}

void SimCentral::Pump(Milliseconds now)
{
    Settle(now);
    const bool hung = HungAt(now);
    // Ticks are taken even while hung or without devices, so they do not pile up. Status goes
    // round-robin: with 3 devices the ticks report indices 0, 1, 2, 0.
    for (const Milliseconds tick : schedule_.TakeTicks(now)) {
        const auto& devices = handler_.Devices().Devices();
        if (hung || devices.empty())
            continue;
        const std::size_t index = nextUnsolicitedDevice_++ % devices.size();
        schedule_.Add({tick, simtelegram::FrameOf(handler_.Devices().StatusOf(index)).Encode()});
    }
    // Pace is read again on each pump, so a change made through Config() applies from the next
    // call.
    wire_.SetPaced(config_.pace);
    // Due frames are taken even while hung, so output that was due during the hang is discarded.
    for (const SimOutgoing& frame : schedule_.TakeDue(now)) {
        if (!hung)
            wire_.Send(frame.bytes, ToWire(frame.at), ToWire(frame.splitGap), frame.splitBytes);
    }
}

void SimCentral::Handle(const LinkPacket& packet, Milliseconds now)
{
    // Each packet is logged first, so a packet a fault swallows still appears, with heard set to
    // false.
    received_.push_back({now, packet, true});
    // The counter only runs while positive. With n = 2 the first frame is handled normally; the
    // second is logged unheard and starts the hang.
    if (framesUntilHangUp_ > 0 && --framesUntilHangUp_ == 0) {
        received_.back().heard = false;
        hangFrom_ = now;
        hangUntil_.reset();
        Settle(now);
        return;
    }
    // A silenced request gets no answer and leaves requestAt_ unchanged.
    if (faults_.Take(FaultKind::Silence)) {
        received_.back().heard = false;
        return;
    }
    // Answer, Radio and Later all time their frames from this instant.
    requestAt_ = now;
    if (DropsWrite(packet)) {
        Answer(LinkPacket::Make(CMD_ACK));
        return;
    }
    handler_.Handle(packet, *this);
}

bool SimCentral::DropsWrite(const LinkPacket& packet)
{
    // Only config-memory writes that carry an address can be dropped.
    if (packet.command != CMD_WRITE_MEM || packet.length < 3 || packet.data[2] != MEM_CONFIG ||
        !faults_.IsActive(FaultKind::DropWrite))
        return false;
    const int address = (packet.data[0] << 8) | packet.data[1];
    // The address is big-endian. A fault value of 0x0120 matches data bytes 0x01 0x20. On a
    // mismatch the && skips Take, so the fault stays armed.
    return address == faults_.Value(FaultKind::DropWrite) && faults_.Take(FaultKind::DropWrite).has_value();
}

void SimCentral::ScheduleWithFaults(LinkPacket frame, Milliseconds at)
{
    // WrongCommand swaps ACK and BEGIN_OK; any other command becomes ACK.
    if (faults_.Take(FaultKind::WrongCommand))
        frame.command = frame.command == CMD_ACK ? CMD_BEGIN_OK : CMD_ACK;
    SimOutgoing out{at, frame.Encode()};
    // BadCrc inverts every bit of the final encoded byte.
    if (faults_.Take(FaultKind::BadCrc))
        out.bytes.back() ^= 0xFF;
    // Late pushes the due time back by the fault's value in milliseconds.
    if (const auto late = faults_.Take(FaultKind::Late))
        out.at += Milliseconds(*late);
    if (const auto gap = faults_.Take(FaultKind::Split)) {
        out.splitGap = Milliseconds(*gap);
        out.splitBytes = faults_.SplitPieceBytes();
    }
    schedule_.Add(std::move(out));
}

void SimCentral::ScheduleFlood(int count, Milliseconds at)
{
    // Telegrams of a device nobody asked about, as a busy radio neighbourhood would bring.
    for (int i = 0; i < count; ++i) {
        // The flood telegrams differ only in the last code byte, i.
        SimTelegram t = simtelegram::Make(simtelegram::kDataReply, {0x7E, 0x00, static_cast<uint8_t>(i)}, 1,
                                          simtelegram::kDeviceStatusGroup,
                                          simtelegram::kStatusRequest | simtelegram::kReplyBit);
        schedule_.Add({at, simtelegram::FrameOf(t).Encode()});
    }
}

void SimCentral::Answer(const LinkPacket& frame)
{
    // Every answer is due latency after the request arrived, however long handling took.
    const Milliseconds at = requestAt_ + config_.latency;
    ScheduleWithFaults(frame, at);
    if (const auto flood = faults_.Take(FaultKind::Flood))
        ScheduleFlood(*flood, at);
}

void SimCentral::Radio(const SimTelegram& telegram, Milliseconds delay)
{
    ScheduleWithFaults(simtelegram::FrameOf(telegram), requestAt_ + config_.latency + delay);
}

void SimCentral::Later(const LinkPacket& frame, Milliseconds delay)
{
    // Unlike Answer and Radio, Later frames bypass the faults.
    schedule_.Add({requestAt_ + config_.latency + delay, frame.Encode()});
}

void SimCentral::SendUnsolicited(const LinkPacket& frame, Milliseconds at)
{
    // This public entry locks itself. The private responder overrides instead run under the lock
    // OnBytesFromPc already holds.
    std::lock_guard lock(mutex_);
    schedule_.Add({at, frame.Encode()});
}

void SimCentral::SetFault(FaultKind kind, int frames, int value)
{
    std::lock_guard lock(mutex_);
    faults_.Set(kind, frames, value);
}

void SimCentral::ClearFaults()
{
    std::lock_guard lock(mutex_);
    faults_.ClearAll();
}

void SimCentral::SetUnsolicitedPeriod(std::optional<Milliseconds> period)
{
    std::lock_guard lock(mutex_);
    config_.unsolicitedPeriod = period;
    // A new period restarts its count from now.
    schedule_.SetPeriod(period, clock_.Now());
}

bool SimCentral::InTransfer() const
{
    std::lock_guard lock(mutex_);
    return handler_.InTransfer();
}

std::vector<SimReceivedFrame> SimCentral::Received() const
{
    std::lock_guard lock(mutex_);
    // A copy is returned, so the caller can iterate without holding the lock.
    return received_;
}

std::size_t SimCentral::CountReceived(uint8_t command) const
{
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::count_if(received_.begin(), received_.end(),
                                                  [&](const SimReceivedFrame& f) { return f.packet.command == command; }));
}

void SimCentral::ClearReceived()
{
    std::lock_guard lock(mutex_);
    received_.clear();
}

std::size_t SimCentral::BadCrcCount() const
{
    std::lock_guard lock(mutex_);
    return parser_.BadCrcCount();
}

} // namespace quillon
