#pragma once

#include "LinkContext.h"
#include "LinkPacket.h"
#include "LinkRequests.h"
#include "Telegrams.h"

#include <cstdint>

// The short exchanges the window runs through the link's request worker outside a job, with the
// central's own pauses. Each leaves the central's last answer in `answer` and returns a status.
namespace quillon {

// The central's header bytes sit in the answer of a read at this address.
inline constexpr uint32_t kHeaderReadAddress = 0x0002;
// The answer's memory bytes start after its three header bytes.
inline constexpr std::size_t kReadAnswerHeader = 3;

// The begin command once; success when an answer came, whatever its command.
[[nodiscard]] int BeginExchange(LinkContext& context, LinkPacket& answer);

// The save screen's look at the central before a write: begin, 200 ms, begin answered, 200 ms,
// then a read of the header block whose answer must name that address. When it fails after the
// central entered transfer mode, the central is restarted before the failure is returned.
[[nodiscard]] int RefreshHeaderExchange(LinkContext& context, LinkPacket& answer);

// Ends the central's transfer mode: the restart command, 200 ms, and 500 ms more when the central
// acknowledged. The status is the restart exchange's own.
[[nodiscard]] int RestartExchange(LinkContext& context, LinkPacket& answer);

// A radio telegram as the request worker sends it (SendTelegram), for the device and sensor pages.
[[nodiscard]] LinkWork TelegramWork(const TelegramRequest& request);

// A key of the central pressed (CMD_KEY with the action): any answer of the central counts; the
// outcome comes later in a frame of its own.
[[nodiscard]] LinkWork KeyWork(uint8_t action);

} // namespace quillon
