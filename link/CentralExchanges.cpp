/*
 * Runs the central's short exchanges on a LinkContext. Each builds a request packet, sends it with
 * Transact, which leaves the answer in that same packet, and pauses on the context's clock between
 * steps. The header refresh and the restart hold the context's port lock across their steps.
 * TelegramWork and KeyWork only wrap their work as LinkWork callables for a request worker to run
 * later.
 */
#include "CentralExchanges.h"

#include "LinkExchange.h"
#include "Status.h"

#include <chrono>
#include <mutex>

namespace quillon {

namespace {

using namespace std::chrono_literals;

constexpr Milliseconds kHeaderPause = 200ms;
constexpr Milliseconds kRestartPause = 200ms;
constexpr Milliseconds kRestartSettle = 500ms;
// The header answer holds the memory bytes 2..14 at least.
constexpr std::size_t kHeaderAnswerLength = kReadAnswerHeader + 13;

} // namespace

int BeginExchange(LinkContext& context, LinkPacket& answer)
{
    answer = LinkPacket::Make(CMD_BEGIN);
    return Transact(context, answer);
}

int RefreshHeaderExchange(LinkContext& context, LinkPacket& answer)
{
    // The port stays ours from the begin to the read: no frame of the listener comes between.
    std::lock_guard lock(context.locks.port);
    LinkPacket packet = LinkPacket::Make(CMD_BEGIN);
    // A failed begin returns its own status with no restart, since the central never entered
    // transfer mode.
    if (const int begun = Transact(context, packet); Failed(begun))
        return begun;
    context.clock.Sleep(kHeaderPause);
    // An answer other than CMD_BEGIN_OK also returns before any read and without a restart.
    if (packet.command != CMD_BEGIN_OK)
        return kLinkWrongAnswer;
    context.clock.Sleep(kHeaderPause);
    // The address goes as two bytes, high then low: 0x0002 gives 0x00, 0x02, and the answer's
    // first two data bytes must echo them.
    packet = LinkPacket::Make(CMD_READ_MEM, {0x00, static_cast<uint8_t>(kHeaderReadAddress), MEM_CONFIG});
    const int status = Transact(context, packet);
    if (Succeeded(status) && packet.command == CMD_READ_MEM && packet.data[0] == 0x00 &&
        packet.data[1] == kHeaderReadAddress && packet.length >= kHeaderAnswerLength) {
        answer = packet;
        return kOk;
    }
    LinkPacket restart;
    // The restart's own status is dropped: the caller sees the read's failure, or kLinkWrongAnswer
    // when the read succeeded but its answer did not fit.
    static_cast<void>(RestartExchange(context, restart));
    return Failed(status) ? status : kLinkWrongAnswer;
}

int RestartExchange(LinkContext& context, LinkPacket& answer)
{
    std::lock_guard lock(context.locks.port);
    answer = LinkPacket::Make(CMD_RESTART);
    const int status = Transact(context, answer);
    context.clock.Sleep(kRestartPause);
    if (Succeeded(status) && answer.command == CMD_ACK)
        context.clock.Sleep(kRestartSettle);
    return status;
}

LinkWork TelegramWork(const TelegramRequest& request)
{
    // The request is captured by value, so the work stays valid after the caller's request is
    // gone; the answer packet is left as it was.
    return [request](LinkContext& context, LinkPacket&) { return SendTelegram(context, request); };
}

LinkWork KeyWork(uint8_t action)
{
    return [action](LinkContext& context, LinkPacket& answer) {
        answer = KeyPacket(action);
        return Transact(context, answer);
    };
}

} // namespace quillon
