#pragma once

#include "LinkContext.h"
#include "LinkPacket.h"
#include "Status.h"
#include "Telegrams.h"

#include <chrono>
#include <cstdint>
#include <optional>

// The exchanges every job and screen builds on. Each works on the port of the context, reports
// only a status (0 success, negative failure) and waits only through the context's clock.
namespace quillon {

inline constexpr int kLinkNoPort = -2;
inline constexpr int kLinkPortError = -3; // a read failed; the port has been closed
inline constexpr int kLinkWriteFailed = -4;
inline constexpr int kLinkTimeout = -5;   // no complete frame in time, or a gap inside one
inline constexpr int kLinkBadFrame = -6;  // CRC mismatch or a length byte above 251
inline constexpr int kLinkCancelled = -7;
inline constexpr int kLinkWrongAnswer = -8;
inline constexpr int kLinkNoSensorCode = -9;
inline constexpr int kLinkBusy = -10; // a job held the job lock longer than a request may wait

// A dead or missing port: repeating the exchange cannot help.
[[nodiscard]] constexpr bool IsPortFailure(int status) { return status == kLinkNoPort || status == kLinkPortError; }

namespace linktiming {
using namespace std::chrono_literals;
inline constexpr Milliseconds kPollPause = 10ms;
inline constexpr Milliseconds kAnswerDelay = 30ms;   // between sending and the first poll
inline constexpr Milliseconds kFrameBudget = 500ms;  // for one whole frame
inline constexpr Milliseconds kFrameGap = 40ms;      // silence inside a frame that ends it (four polls)
inline constexpr Milliseconds kWaitPause = 50ms;     // between failed receptions of WaitForFrame
inline constexpr Milliseconds kWaitBudget = 200ms;   // pauses WaitForFrame may spend
} // namespace linktiming

inline constexpr uint32_t kMaxAttempts = 21;      // of TransactRetry
inline constexpr std::size_t kDrainChunk = 274;   // bytes per read while draining
inline constexpr int kMaxDrainReads = 8;          // a flood of bytes cannot hold a drain longer

// Which frame is the answer to a request. A frame the central relays from the radio (a telegram)
// or sends on its own (a key result) is never the answer when a command is named; without one,
// any frame but a telegram is. A memory answer repeats the request's address in data bytes 0, 1.
struct AnswerFilter {
    std::optional<uint8_t> command;
    std::optional<uint16_t> address;

    [[nodiscard]] static AnswerFilter Any() { return {}; }
    [[nodiscard]] static AnswerFilter Command(uint8_t command) { return {command, std::nullopt}; }
    [[nodiscard]] static AnswerFilter Memory(uint8_t command, uint16_t address) { return {command, address}; }
    [[nodiscard]] bool Accepts(const LinkPacket& frame) const;
};

// Sends the packet and receives its answer into it. Bytes left over from earlier traffic are
// thrown away first. Frames that are not the answer do not end the exchange: telegrams and key
// results go to the link's frame queue, anything else is dropped, and the wait goes on within the
// exchange's own time limit. kLinkWrongAnswer when only such other frames came in that time.
[[nodiscard]] int Transact(LinkContext& context, LinkPacket& packet, const AnswerFilter& filter);
// Any frame but a telegram is the answer; its command is not examined.
[[nodiscard]] int Transact(LinkContext& context, LinkPacket& packet);

// How long ReceiveFrame waits for a frame's first bytes: the whole frame budget, or only one
// poll, so that a listener holds the port (and the job lock) only while a frame is coming in.
enum class FrameStart { Await, AlreadyArriving };
inline constexpr int kLinkNothingArrived = -11;

// Receives one frame into the packet. With FrameStart::AlreadyArriving an empty first poll
// returns kLinkNothingArrived at once.
[[nodiscard]] int ReceiveFrame(LinkContext& context, LinkPacket& packet, FrameStart start = FrameStart::Await);

// Receives frames until one has data bytes 0, 5 and 6 equal to b0, b5 and b6. Frames that do
// not match cost nothing; five failed receptions give up. CANCEL ends the wait with success
// (callers look at CANCEL afterwards); a dead port ends it with failure.
[[nodiscard]] int WaitForFrame(LinkContext& context, LinkPacket& packet, uint8_t b0, uint8_t b5, uint8_t b6);

// Transact, up to 21 attempts until one gets the answer carrying `expected`; a wrong frame costs
// the attempt it came in, a dead port ends the attempts. The caller's packet changes only on success.
[[nodiscard]] int TransactRetry(LinkContext& context, LinkPacket& packet, uint8_t expected);

// Sends a radio telegram through the central; without a code, to the context's sensor. Holds
// the port lock until the end.
[[nodiscard]] int SendTelegram(LinkContext& context, const TelegramRequest& request);
// The same with the fields apart. Null pointers: parameter 0, the context's sensor code as radio
// code, extension bytes 0.
[[nodiscard]] int SendTelegram(LinkContext& context, uint8_t group, uint8_t command, int mode,
                               const uint8_t* parameter, const uint8_t* code, const uint8_t* extension);

// The three bytes of a radio code written as hexadecimal pairs ("12 AB 3C"); false when the text
// does not hold exactly three pairs.
[[nodiscard]] bool ParseRadioCode(std::string_view text, uint8_t (&code)[3]);
[[nodiscard]] bool ParseRadioCode(std::string_view text, RadioCode& code);

} // namespace quillon
