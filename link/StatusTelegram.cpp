/*
 * Tests and reads frames from the central: status answers matched by group, reply bit and radio
 * code, their payload, and the outcome of a CMD_KEY.
 */
#include "StatusTelegram.h"

#include <algorithm>

namespace quillon {

bool IsStatusAnswer(const LinkPacket& frame, const RadioCode& code, uint8_t group)
{
    // Short-circuit order: a CMD_KEY frame or one of another length is rejected before its group,
    // reply bit or code is looked at.
    return frame.command != CMD_KEY && frame.length == telegram::kLength && frame.data[telegram::kGroup] == group &&
           (frame.data[telegram::kCommand] & telegram::kReplyBit) != 0 &&
           std::equal(code.begin(), code.end(), frame.data.begin() + telegram::kCode);
}

bool IsDeviceStatusAnswer(const LinkPacket& frame, const RadioCode& code, int channel)
{
    return IsStatusAnswer(frame, code, telegram::kDeviceStatusGroup) &&
           (frame.data[telegram::kParameter] & ChannelMask(channel)) != 0;
}

StatusPayload StatusPayloadOf(const LinkPacket& frame)
{
    StatusPayload payload{};
    std::copy_n(frame.data.begin() + telegram::kParameter, payload.size(), payload.begin());
    return payload;
}

bool IsKeyResult(const LinkPacket& frame)
{
    return frame.command == CMD_KEY;
}

KeyResult DecodeKeyResult(const LinkPacket& frame)
{
    KeyResult result;
    // A CMD_KEY frame with no data gives the default result with hasType false; otherwise data
    // bytes 2..4 become the device code.
    if (!IsKeyResult(frame) || frame.length == 0)
        return result;
    result.hasType = true;
    result.type = frame.data[0];
    std::copy_n(frame.data.begin() + 2, result.device.size(), result.device.begin());
    return result;
}

} // namespace quillon
