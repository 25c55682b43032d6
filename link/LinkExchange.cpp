/*
 * Implements request and answer traffic over the context's port, with every wait going through the
 * context's clock. Transact holds the port lock while Exchange drains stale bytes and writes the
 * packet with its CRC set. Exchange then loops over ReceiveFrameBy until the AnswerFilter accepts
 * a frame. Telegrams and key results that come in meanwhile go to the link's frame queue.
 * ReceiveFrameBy assembles a frame from its length byte and checks its CRC, and failures are noted
 * in context.lastFailure. TransactRetry repeats Transact, and WaitForFrame waits for a device's
 * reply telegram. SendTelegram runs both under one port lock.
 */
#include "LinkExchange.h"

#include "CDeviceLink.h"
#include "LinkMessages.h"
#include "Status.h"
#include "TextHelpers.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <mutex>
#include <optional>

namespace quillon {
namespace {

using namespace linktiming;

// The largest frame accepted: 251 data bytes plus command, length and two CRC bytes, 255 in all.
constexpr std::size_t kMaxFrame = LinkPacket::kMaxReceivedData + LinkPacket::kOverhead;

// Runs under the port lock, so no other reader can take bytes of the coming answer, and reads a
// bounded amount, so a device that never stops sending cannot hold the exchange forever.
int Drain(LinkContext& context)
{
    std::array<uint8_t, kDrainChunk> scrap{};
    // At most 8 reads of 274 bytes, 2192 bytes, are thrown away; anything beyond stays in the
    // port.
    for (int i = 0; i < kMaxDrainReads; ++i) {
        const int n = context.ReadPort(scrap.data(), scrap.size());
        if (n < 0)
            return kLinkPortError;
        if (n == 0)
            break;
    }
    return kOk;
}

bool Matches(const LinkPacket& packet, uint8_t b0, uint8_t b5, uint8_t b6)
{
    // Bytes past a short frame's length are the zeros left by Clear in ReceiveFrameBy, so a short
    // frame matches only when the wanted bytes are zero.
    return packet.data[0] == b0 && packet.data[5] == b5 && packet.data[6] == b6;
}

// Receives one frame that must be complete by `deadline`.
int ReceiveFrameBy(LinkContext& context, LinkPacket& packet, Milliseconds deadline, FrameStart frameStart)
{
    packet.Clear();
    std::lock_guard lock(context.locks.port);
    if (!context.HasPort())
        return kLinkNoPort;
    std::array<uint8_t, kMaxFrame> frame{};
    // Only command and length are asked for first. Once both are in, expected grows to the whole
    // frame, so length 7 gives 11 bytes. Each later read asks only for what is missing, so no byte
    // of the next frame is taken.
    std::size_t expected = 2;
    std::size_t received = 0;
    // Empty until a byte arrives. Before that only the deadline ends the wait; after it, a 40 ms
    // silence does too.
    std::optional<Milliseconds> lastProgress;
    for (;;) {
        if (context.Cancelled())
            return kLinkCancelled;
        // Reset so the errno saved on failure comes from this read.
        errno = 0;
        const int n = context.ReadPort(frame.data() + received, expected - received);
        if (n < 0) {
            context.lastFailure.systemError = errno;
            return kLinkPortError;
        }
        const Milliseconds now = context.clock.Now();
        // A listener that found nothing on its first poll gives the port back at once instead of
        // waiting the whole budget.
        if (n == 0 && received == 0 && frameStart == FrameStart::AlreadyArriving)
            return kLinkNothingArrived;
        if (n > 0) {
            received += static_cast<std::size_t>(n);
            lastProgress = now;
            if (received >= 2) {
                // Rejected at once: such a frame cannot be a frame of the central, and counting
                // on its length would mix the rest with whatever comes next.
                if (frame[1] > LinkPacket::kMaxReceivedData)
                    return kLinkBadFrame;
                expected = frame[1] + LinkPacket::kOverhead;
            }
            if (received == expected)
                break;
        }
        if (lastProgress && now - *lastProgress >= kFrameGap)
            return kLinkTimeout;
        if (now >= deadline)
            return kLinkTimeout;
        // Polls every 10 ms, so a 40 ms gap means four empty polls.
        context.clock.Sleep(kPollPause);
    }
    // Recorded before the CRC check, so frames that fail it still appear in the trace.
    context.trace.Record(context.clock.Now(), FrameDirection::Received, frame.data(), received);
    const std::size_t n = frame[1];
    packet.command = frame[0];
    packet.length = frame[1];
    std::copy_n(frame.begin() + 2, n, packet.data.begin());
    // The CRC follows the data, high byte first: with length 3 it sits in frame bytes 5 and 6.
    packet.crc = static_cast<uint16_t>((frame[2 + n] << 8) | frame[3 + n]);
    if (packet.ComputeCrc() != packet.crc) {
        packet.Clear();
        return kLinkBadFrame;
    }
    return kOk;
}

// Frames the central sends on its own reach the screens as the listen thread would hand them on.
void HandOn(LinkContext& context, const LinkPacket& frame)
{
    // The owner is told only when QueueFrame reports true; without a link the frame is dropped.
    if (context.link != nullptr && context.link->QueueFrame(frame))
        context.Post(MSG_FRAMES_QUEUED);
}

// Runs under the port lock.
int Exchange(LinkContext& context, LinkPacket& packet, const AnswerFilter& filter)
{
    if (!context.HasPort())
        return kLinkNoPort;
    if (context.Cancelled())
        return kLinkCancelled;
    // Stale bytes left in the port would otherwise be read as the start of the answer.
    if (const int status = Drain(context); Failed(status))
        return status;
    // Stored in the caller's packet as well; Encode computes the same value again for the wire.
    packet.crc = packet.ComputeCrc();
    const std::vector<uint8_t> bytes = packet.Encode();
    context.trace.Record(context.clock.Now(), FrameDirection::Sent, bytes.data(), bytes.size());
    errno = 0;
    // A short write counts as a failure, the same as an error.
    if (context.WritePort(bytes.data(), bytes.size()) != static_cast<int>(bytes.size())) {
        context.lastFailure.systemError = errno;
        return kLinkWriteFailed;
    }
    // From here on the caller's packet holds either the accepted answer or nothing.
    packet.Clear();
    context.clock.Sleep(kAnswerDelay);
    // One 500 ms budget, starting 30 ms after the write, covers all frames of the loop.
    const Milliseconds deadline = context.clock.Now() + kFrameBudget;
    bool sawOther = false;
    for (;;) {
        LinkPacket frame;
        const int status = ReceiveFrameBy(context, frame, deadline, FrameStart::Await);
        if (Failed(status))
            return status == kLinkTimeout && sawOther ? kLinkWrongAnswer : status;
        if (filter.Accepts(frame)) {
            packet = frame;
            return kOk;
        }
        if (frame.command == CMD_TELEGRAM || frame.command == CMD_KEY)
            HandOn(context, frame);
        else
            sawOther = true; // a late answer to an earlier request, or a garbled command
        // A flood of complete frames must not stretch the exchange past its limit.
        if (context.clock.Now() >= deadline)
            return sawOther ? kLinkWrongAnswer : kLinkTimeout;
    }
}

void RecordFailure(LinkContext& context, const LinkPacket& request, int status)
{
    ExchangeFailure& failure = context.lastFailure;
    // systemError is kept only where errno was saved: port failures and write failures.
    if (!IsPortFailure(status) && status != kLinkWriteFailed)
        failure.systemError = 0;
    failure.command = request.command;
    failure.status = status;
    // Memory commands carry their address big-endian in data bytes 0 and 1: 0x12, 0x34 gives
    // 0x1234.
    if ((request.command == CMD_READ_MEM || request.command == CMD_WRITE_MEM) && request.length >= 2)
        failure.address = static_cast<uint16_t>((request.data[0] << 8) | request.data[1]);
    else
        failure.address.reset();
}

} // namespace

int ReceiveFrame(LinkContext& context, LinkPacket& packet, FrameStart frameStart)
{
    return ReceiveFrameBy(context, packet, context.clock.Now() + kFrameBudget, frameStart);
}

bool AnswerFilter::Accepts(const LinkPacket& frame) const
{
    // With no command named, a CMD_KEY frame is accepted too.
    if (!command)
        return frame.command != CMD_TELEGRAM;
    if (frame.command != *command)
        return false;
    if (!address)
        return true;
    // Address 0x1234 needs data bytes 0x12 and 0x34.
    return frame.length >= 2 && frame.data[0] == (*address >> 8) && frame.data[1] == (*address & 0xFF);
}

int Transact(LinkContext& context, LinkPacket& packet, const AnswerFilter& filter)
{
    std::lock_guard lock(context.locks.port);
    // Kept because Exchange overwrites the packet, and the failure record needs the request's
    // command and address.
    const LinkPacket request = packet;
    const int status = Exchange(context, packet, filter);
    if (Failed(status))
        RecordFailure(context, request, status);
    else
        context.lastFailure = ExchangeFailure{}; // a failure retried away is no longer news
    return status;
}

int Transact(LinkContext& context, LinkPacket& packet)
{
    return Transact(context, packet, AnswerFilter::Any());
}

int WaitForFrame(LinkContext& context, LinkPacket& packet, uint8_t b0, uint8_t b5, uint8_t b6)
{
    // Only pauses after failed receptions count. Failures at 0, 50, 100 and 150 ms each add 50 ms,
    // and the fifth failure, at 200 ms, returns the timeout.
    Milliseconds used{0};
    for (;;) {
        if (context.Cancelled())
            return kOk;
        const int status = ReceiveFrame(context, packet);
        if (Succeeded(status)) {
            if (Matches(packet, b0, b5, b6))
                return kOk;
            continue; // another device's frame: costs nothing of the budget
        }
        if (status == kLinkPortError || status == kLinkNoPort)
            return status;
        // The next turn sees CANCEL and returns kOk.
        if (status == kLinkCancelled)
            continue;
        if (used >= kWaitBudget)
            return kLinkTimeout;
        used += kWaitPause;
        context.clock.Sleep(kWaitPause);
    }
}

int TransactRetry(LinkContext& context, LinkPacket& packet, uint8_t expected)
{
    // Atomic, so another thread can read how many attempts have been made.
    context.retryCounter = 0;
    for (;;) {
        if (context.Cancelled())
            return kLinkCancelled;
        // Each attempt works on a fresh copy, so a failed one leaves the caller's packet as it
        // was.
        LinkPacket attempt = packet;
        const int status = Transact(context, attempt, AnswerFilter::Command(expected));
        if (Succeeded(status)) {
            packet = attempt;
            return kOk;
        }
        // Repeating on a closed port cannot help; the listen thread finds the adapter again.
        if (++context.retryCounter >= kMaxAttempts || IsPortFailure(status))
            return status;
    }
}

bool ParseRadioCode(std::string_view text, uint8_t (&code)[3])
{
    // "12 AB 3C" becomes "12AB3C", which parses to 0x12, 0xAB, 0x3C.
    const std::string digits = RemoveBlanks(text);
    if (digits.size() != 6)
        return false;
    for (std::size_t i = 0; i < 3; ++i) {
        const int high = HexDigitValue(digits[2 * i]);
        const int low = HexDigitValue(digits[2 * i + 1]);
        if (high < 0 || low < 0)
            return false;
        // When a later pair is bad, the earlier bytes are already written. The RadioCode overload
        // parses into a local array, so its code stays unchanged on false.
        code[i] = static_cast<uint8_t>(high * 16 + low);
    }
    return true;
}

bool ParseRadioCode(std::string_view text, RadioCode& code)
{
    uint8_t bytes[3] = {};
    if (!ParseRadioCode(text, bytes))
        return false;
    std::copy_n(bytes, 3, code.begin());
    return true;
}

int SendTelegram(LinkContext& context, const TelegramRequest& request)
{
    RadioCode code{};
    // A code given in the request wins over the context's sensor code.
    if (request.code)
        code = *request.code;
    else if (!ParseRadioCode(context.sensorCode, code))
        return kLinkNoSensorCode;
    LinkPacket packet = TelegramPacket(request, code);

    // Held from the send to the device's answer, so the listen thread cannot take that answer.
    std::lock_guard lock(context.locks.port);
    if (const int status = TransactRetry(context, packet, CMD_ACK); Failed(status))
        return status;
    // Waits for a telegram with answer mode 2, the acknowledgement, carrying the request's group
    // and command in data bytes 5 and 6.
    if (request.mode == kTelegramAwaitDevice)
        return WaitForFrame(context, packet, 2, request.group, request.command);
    return kOk;
}

int SendTelegram(LinkContext& context, uint8_t group, uint8_t command, int mode, const uint8_t* parameter,
                 const uint8_t* code, const uint8_t* extension)
{
    TelegramRequest request;
    request.group = group;
    request.command = command;
    request.mode = mode;
    request.parameter = parameter != nullptr ? *parameter : 0;
    if (code != nullptr)
        request.code = RadioCode{code[0], code[1], code[2]};
    if (extension != nullptr)
        std::copy_n(extension, request.extension.size(), request.extension.begin());
    return SendTelegram(context, request);
}

} // namespace quillon
