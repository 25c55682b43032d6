#pragma once

#include "LinkPacket.h"

#include <array>
#include <cstdint>
#include <vector>

namespace quillon {

// The 18 bytes of a radio telegram, as carried by CMD_TELEGRAM and by the frames in which radio
// devices answer through the central.
using SimTelegram = std::array<uint8_t, telegram::kLength>;
using SimRadioCode = std::array<uint8_t, 3>;

namespace simtelegram {
inline constexpr uint8_t kAcknowledge = 2; // byte 0 of an acknowledgement
inline constexpr uint8_t kDataReply = 0;   // byte 0 of a data reply
inline constexpr uint8_t kStatusRequest = 0x40;
inline constexpr uint8_t kReplyBit = 0x20; // set in the command of a status reply
inline constexpr uint8_t kDeviceStatusGroup = 0x0F;

[[nodiscard]] inline SimRadioCode CodeOf(const SimTelegram& t)
{
    return {t[telegram::kCode], t[telegram::kCode + 1], t[telegram::kCode + 2]};
}

[[nodiscard]] inline SimTelegram Make(uint8_t mode, const SimRadioCode& code, uint8_t parameter, uint8_t group,
                                      uint8_t command)
{
    SimTelegram t{};
    t[telegram::kMode] = mode;
    t[telegram::kCode] = code[0];
    t[telegram::kCode + 1] = code[1];
    t[telegram::kCode + 2] = code[2];
    t[telegram::kParameter] = parameter;
    t[telegram::kGroup] = group;
    t[telegram::kCommand] = command;
    return t;
}

// The acknowledgement a device sends when byte 0 of a request asks for one.
[[nodiscard]] inline SimTelegram AcknowledgementOf(const SimTelegram& request)
{
    return Make(kAcknowledge, CodeOf(request), request[telegram::kParameter], request[telegram::kGroup],
                request[telegram::kCommand]);
}

// Relayed telegrams travel in frames with the telegram command.
[[nodiscard]] inline LinkPacket FrameOf(const SimTelegram& t)
{
    LinkPacket packet;
    packet.command = CMD_TELEGRAM;
    packet.length = static_cast<uint8_t>(t.size());
    std::copy(t.begin(), t.end(), packet.data.begin());
    return packet;
}
} // namespace simtelegram

// Something on the radio side of the central that may answer a telegram.
class SimRadioPeer {
public:
    virtual ~SimRadioPeer() = default;
    [[nodiscard]] virtual bool Answers(const SimRadioCode& code) const = 0;
    // The telegrams it sends back, in order (acknowledgement first).
    [[nodiscard]] virtual std::vector<SimTelegram> Receive(const SimTelegram& request) = 0;
};

} // namespace quillon
