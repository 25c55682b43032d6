/*
 * Turns each parsed PC command into responder calls. Begin and restart toggle the transfer flag.
 * Config memory reads and writes go to SimMemory, and program writes during a transfer go to the
 * boot loader. Telegrams are relayed to the sensor or the radio devices, and key presses yield a
 * delayed result frame. Construction builds the devices and the sensor from the config's device
 * specs and fills memory with a generated image of the taught devices. A request that fails a
 * length or selector check, or has an unknown command, is only counted as ignored and gets no
 * reply.
 */
#include "SimCommandHandler.h"

#include "SimTeachKeys.h"

#include <algorithm>

namespace quillon {
namespace {

// Config memory is written only in whole blocks of this size.
constexpr std::size_t kConfigBlock = 16;
constexpr std::size_t kAddressHeader = 3; // address high, address low, selector (or unused byte)

LinkPacket Frame(uint8_t command, const std::vector<uint8_t>& data = {})
{
    LinkPacket packet;
    packet.command = command;
    // Data beyond the packet's capacity is cut off at kMaxReceivedData.
    packet.length = static_cast<uint8_t>(std::min(data.size(), LinkPacket::kMaxReceivedData));
    std::copy_n(data.begin(), packet.length, packet.data.begin());
    return packet;
}

uint32_t AddressOf(const LinkPacket& request)
{
    // The address is big-endian: data 0x01 0x20 gives 0x0120. The callers check first that the
    // packet holds at least the header.
    return static_cast<uint32_t>((request.data[0] << 8) | request.data[1]);
}

SimRadioCode SensorCode(const std::vector<SimDeviceSpec>& specs)
{
    // The first sensor spec's code wins; without any, the default code is used.
    for (const SimDeviceSpec& spec : specs) {
        if (spec.kind == SimDeviceSpecKind::Sensor)
            return spec.code;
    }
    return SimSensor::kDefaultCode;
}

// The sensor reports to the actuators.
std::vector<SimRadioCode> SensorReceivers(const SimRadioDevices& devices)
{
    std::vector<SimRadioCode> receivers;
    for (const SimRadioDevice& device : devices.Devices()) {
        // Duplicate codes collapse into one receiver.
        if (std::find(receivers.begin(), receivers.end(), device.code) == receivers.end())
            receivers.push_back(device.code);
    }
    return receivers;
}

// The taught devices in the order they were described, a word per channel; the sensor at the end
// unless its description places it.
std::vector<SimDeviceEntry> TaughtEntries(const std::vector<SimDeviceSpec>& specs, const SimRadioCode& sensor)
{
    std::vector<SimDeviceEntry> entries;
    bool sensorPlaced = false;
    for (const SimDeviceSpec& spec : specs) {
        // Only the first sensor spec places the sensor. Later sensor specs fall through and are
        // treated like any other spec.
        if (spec.kind == SimDeviceSpecKind::Sensor && !sensorPlaced) {
            sensorPlaced = true;
            // An untaught first sensor spec adds no entry, and it still stops the sensor being
            // appended at the end.
            if (spec.taught)
                entries.push_back({sensor, 0, 0});
            continue;
        }
        if (!spec.taught)
            continue;
        for (const SimRadioDevice& device : SimRadioDevices::FromSpec(spec))
            entries.push_back({device.code, static_cast<uint8_t>(device.channel - 1), 0});
    }
    if (!sensorPlaced)
        entries.push_back({sensor, 0, 0});
    return entries;
}

} // namespace

SimCommandHandler::SimCommandHandler(const SimConfig& config)
    : config_(config), devices_(config.devices), sensor_(SensorCode(config.devices), SensorReceivers(devices_))
{
    memory_.Assign(SimMemoryGenerator::Generate(config.revision, TaughtEntries(config.devices, sensor_.Code())));
}

void SimCommandHandler::Handle(const LinkPacket& request, SimResponder& out)
{
    switch (request.command) {
    case CMD_PROBE:
        out.Answer(Frame(CMD_ACK));
        break;
    case CMD_BEGIN:
        // Begin starts a new boot stream even in the middle of a transfer.
        transfer_ = true;
        bootLoader_.BeginSession();
        out.Answer(Frame(CMD_BEGIN_OK));
        break;
    case CMD_READ_MEM:
        ReadMemory(request, out);
        break;
    case CMD_WRITE_MEM:
        WriteMemory(request, out);
        break;
    case CMD_FIRMWARE_END:
        FirmwareEnd(out);
        break;
    case CMD_RESTART:
        // Restart ends the transfer without closing the boot stream, so Ended stays false.
        transfer_ = false;
        out.Answer(Frame(CMD_ACK));
        break;
    case CMD_TELEGRAM:
        Telegram(request, out);
        break;
    case CMD_KEY:
        Key(request, out);
        break;
    default:
        Ignore();
        break;
    }
}

void SimCommandHandler::ReadMemory(const LinkPacket& request, SimResponder& out)
{
    // A read needs exactly the three header bytes and the config selector.
    if (request.length != kAddressHeader || request.data[2] != MEM_CONFIG) {
        Ignore();
        return;
    }
    const uint32_t address = AddressOf(request);
    // The block size is clamped so the header plus the data fit into one packet: from 1 to
    // kMaxReceivedData minus 3.
    const auto blockSize = static_cast<std::size_t>(
        std::clamp(config_.blockSize, 1, static_cast<int>(LinkPacket::kMaxReceivedData - kAddressHeader)));
    const std::vector<uint8_t> bytes = memory_.Read(address, blockSize);
    std::vector<uint8_t> data(kAddressHeader + bytes.size(), 0); // address repeated, one unused byte
    data[0] = request.data[0];
    data[1] = request.data[1];
    std::copy(bytes.begin(), bytes.end(), data.begin() + kAddressHeader);
    out.Answer(Frame(CMD_READ_MEM, data));
}

void SimCommandHandler::WriteMemory(const LinkPacket& request, SimResponder& out)
{
    if (request.length < kAddressHeader + 1) {
        Ignore();
        return;
    }
    const uint32_t address = AddressOf(request);
    const uint8_t* bytes = request.data.data() + kAddressHeader;
    const std::size_t count = request.length - kAddressHeader;
    // A config write must be exactly 16 bytes. A program write may be any length of 1 or more, but
    // only during a transfer, and its address is cut to 16 bits.
    if (request.data[2] == MEM_CONFIG && count == kConfigBlock) {
        memory_.Write(address, bytes, count);
        out.Answer(Frame(CMD_ACK));
    } else if (request.data[2] == MEM_PROGRAM && transfer_) {
        bootLoader_.Record(static_cast<uint16_t>(address), bytes, count);
        out.Answer(Frame(CMD_ACK));
    } else {
        Ignore();
    }
}

void SimCommandHandler::FirmwareEnd(SimResponder& out)
{
    if (!transfer_) {
        Ignore();
        return;
    }
    // Closing the stream ends the transfer, so further program writes are ignored until the next
    // CMD_BEGIN.
    bootLoader_.End();
    transfer_ = false;
    out.Answer(Frame(CMD_ACK));
    // The new program greets the PC once it runs.
    out.Later(Frame(CMD_ACK), config_.firmwareReportDelay);
}

void SimCommandHandler::Telegram(const LinkPacket& request, SimResponder& out)
{
    // The request must be long enough to contain the telegram's command byte.
    if (request.length <= telegram::kCommand) {
        Ignore();
        return;
    }
    // The central acknowledges even when no device answers the telegram.
    out.Answer(Frame(CMD_ACK));
    SimTelegram t{};
    // A shorter request leaves the rest of the telegram zero; a longer one is cut to the
    // telegram's size.
    std::copy_n(request.data.begin(), std::min<std::size_t>(request.length, t.size()), t.begin());
    const SimRadioCode code = simtelegram::CodeOf(t);
    SimRadioPeer* peer = nullptr;
    // The sensor is asked first, so if both would answer a code, the sensor wins.
    if (sensor_.Answers(code))
        peer = &sensor_;
    else if (devices_.Answers(code))
        peer = &devices_;
    if (peer == nullptr)
        return; // nobody in reach: only the central's acknowledgement
    Milliseconds delay = config_.radioDelay;
    // Replies are spaced by kRadioGap. With radioDelay 50, three replies come 50, 70 and 90 ms
    // after the answer.
    for (const SimTelegram& reply : peer->Receive(t)) {
        out.Radio(reply, delay);
        delay += kRadioGap;
    }
}

void SimCommandHandler::Key(const LinkPacket& request, SimResponder& out)
{
    if (request.length < 1) {
        Ignore();
        return;
    }
    out.Answer(Frame(CMD_ACK));
    std::vector<uint8_t> result;
    // A configured result type forces a fixed result: the type, the key, the first device's code
    // from byte 2, and its channel at byte 5.
    if (config_.keyResultType) {
        result.assign(simkey::kResultLength, 0);
        result[0] = *config_.keyResultType;
        result[1] = request.data[0];
        if (!devices_.Devices().empty()) {
            const SimRadioDevice& first = devices_.Devices().front();
            std::copy(first.code.begin(), first.code.end(), result.begin() + 2);
            result[5] = first.channel;
        }
    } else {
        // Otherwise the teach-key logic decides, using the devices and the device table read from
        // memory.
        result = PressTeachKey(request.data[0], devices_, SimDeviceTable(memory_));
    }
    out.Later(Frame(CMD_KEY, result), config_.keyResultDelay);
}

} // namespace quillon
