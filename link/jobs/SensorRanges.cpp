#include "CSpeicherManager.h"
#include "JobRun.h"
#include "LinkExchange.h"
#include "LinkJobs.h"

#include <algorithm>

namespace quillon {
namespace {

using namespace std::chrono_literals;

constexpr uint32_t kBlock = 8;
constexpr int kAttempts = 7;
constexpr std::size_t kData = 9; // first data byte of a sensor telegram
constexpr uint8_t kReadRequest = 1;
constexpr uint8_t kReadReply = 2;
constexpr uint8_t kWriteBlock = 3;
constexpr uint8_t kAcknowledge = 2;

enum class Direction { Read, Write };

struct Transfer {
    LinkContext& context;
    const uint8_t* code;
    int index;
    int count;
    uint32_t length;
};

// Byte 0 of a sensor memory telegram is 1 when the sensor is to acknowledge it.
LinkPacket Telegram(uint8_t mode, const uint8_t* code, uint8_t k, uint8_t command, uint32_t address)
{
    TelegramRequest request;
    request.group = telegram::kSensorMemoryGroup;
    request.command = command;
    request.mode = mode == 1 ? kTelegramAwaitDevice : kTelegramNoAcknowledge;
    request.parameter = k;
    request.extension[0] = static_cast<uint8_t>((address >> 8) & 0xFF);
    request.extension[1] = static_cast<uint8_t>(address & 0xFF);
    return TelegramPacket(request, RadioCode{code[0], code[1], code[2]});
}

bool FromSensor(const LinkPacket& reply, const uint8_t* code)
{
    return std::equal(code, code + 3, reply.data.begin() + telegram::kCode);
}

// A reply belongs to this block only if it is the sensor's, for this address and no longer than
// asked for: a late reply to an earlier block must never be stored at this one's address.
bool ReplyFits(const LinkPacket& reply, const uint8_t* code, uint32_t address, uint32_t k)
{
    return FromSensor(reply, code) && reply.data[telegram::kParameter] <= k &&
           reply.data[7] == ((address >> 8) & 0xFF) && reply.data[8] == (address & 0xFF);
}

// The range's share of 0..100, and the position within it.
void SetProgress(const Transfer& transfer, uint32_t done)
{
    const uint32_t n = static_cast<uint32_t>(std::max(transfer.count, 1));
    const uint32_t i = static_cast<uint32_t>(transfer.index);
    const uint32_t lower = i * 100 / n;
    const uint32_t upper = (i * 100 + 100) / n;
    const uint32_t length = std::max<uint32_t>(transfer.length, 1);
    transfer.context.progress = done * (upper - lower) / length + lower;
}

bool ReadAttempt(LinkContext& context, const uint8_t* code, uint32_t address, uint32_t k,
                 SensorAcknowledge acknowledge, LinkPacket& reply)
{
    reply = Telegram(acknowledge == SensorAcknowledge::On ? 1 : 0, code, static_cast<uint8_t>(k), kReadRequest,
                     address);
    if (Failed(TransactRetry(context, reply, CMD_ACK)) || context.Cancelled())
        return false;
    if (acknowledge == SensorAcknowledge::On) {
        if (Failed(WaitForFrame(context, reply, kAcknowledge, telegram::kSensorMemoryGroup, kReadRequest)) ||
            context.Cancelled())
            return false;
    }
    if (Failed(WaitForFrame(context, reply, 0, telegram::kSensorMemoryGroup, kReadReply)) || context.Cancelled())
        return false;
    return ReplyFits(reply, code, address, k);
}

bool WriteAttempt(LinkContext& context, const uint8_t* code, uint32_t address, uint32_t k, const uint8_t* bytes)
{
    LinkPacket packet = Telegram(1, code, static_cast<uint8_t>(k), kWriteBlock, address);
    std::copy_n(bytes, k, packet.data.begin() + kData);
    if (Failed(TransactRetry(context, packet, CMD_ACK)) || context.Cancelled())
        return false;
    if (Failed(WaitForFrame(context, packet, kAcknowledge, telegram::kSensorMemoryGroup, kWriteBlock)) ||
        context.Cancelled())
        return false;
    return FromSensor(packet, code);
}

// Up to seven attempts 500 ms apart, and one more pause after the last failed one. A CANCEL
// cuts the pauses short; the attempts then fail at once.
template <typename Attempt>
bool WithAttempts(LinkContext& context, Attempt attempt)
{
    for (int i = 0; i < kAttempts; ++i) {
        if (i > 0)
            (void)JobPause(context, 500ms);
        if (attempt())
            return true;
    }
    (void)JobPause(context, 500ms);
    return false;
}

bool SensorCode(LinkContext& context, uint8_t (&code)[3])
{
    if (context.link == nullptr || context.owner == nullptr || !context.HasPort())
        return false;
    return ParseRadioCode(context.sensorCode, code);
}

} // namespace

bool SensorReadRange(uint32_t start, uint32_t length, LinkContext& context, CSpeicherManager& manager, int index,
                     int count, SensorAcknowledge acknowledge)
{
    uint8_t code[3] = {};
    if (!SensorCode(context, code))
        return false;
    const Transfer transfer{context, code, index, count, length};
    for (uint32_t done = 0; done < length;) {
        const uint32_t address = start + done;
        const uint32_t k = std::min(kBlock, length - done);
        LinkPacket reply;
        if (!WithAttempts(context, [&] { return ReadAttempt(context, code, address, k, acknowledge, reply); }))
            return false;
        (void)JobPause(context, 300ms);
        const uint32_t c = reply.data[telegram::kParameter];
        if (c > 0 && Failed(manager.StoreSensorData(address, c, reply.data.data() + kData)))
            return false;
        done += k; // by what was asked for, whatever the sensor sent
        SetProgress(transfer, done);
    }
    return true;
}

bool SensorWriteRange(uint32_t start, uint32_t length, LinkContext& context, const CSpeicherManager& manager,
                      int index, int count)
{
    uint8_t code[3] = {};
    if (!SensorCode(context, code))
        return false;
    const Transfer transfer{context, code, index, count, length};
    for (uint32_t done = 0; done < length;) {
        const uint32_t address = start + done;
        const uint32_t k = std::min(kBlock, length - done);
        uint8_t bytes[kBlock] = {};
        // Bytes the image cannot give are never sent as zeros.
        if (Failed(manager.ReadSensor(address, k, bytes)))
            return false;
        if (!WithAttempts(context, [&] { return WriteAttempt(context, code, address, k, bytes); }))
            return false;
        (void)JobPause(context, 300ms);
        (void)JobPause(context, 200ms);
        done += k;
        SetProgress(transfer, done);
    }
    return true;
}

} // namespace quillon
