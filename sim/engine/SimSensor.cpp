/*
 * Simulates the environment sensor as a radio peer whose radio code and contents live in its own
 * memory. Receive sends memory-transfer telegrams to Transfer, which reads or writes that memory
 * and tracks write sessions. Every other telegram is recorded by Hear, and the clock, readings or
 * device-status requests among them get status replies. Generate builds the initial image, and
 * Code reads the identity back from it.
 */
#include "SimSensor.h"

#include <algorithm>

namespace quillon {

using namespace simtelegram;

// The default sensor lists three receivers, so the generated code list has four used entries.
SimSensor::SimSensor() : SimSensor(kDefaultCode, {{0x41, 0x1A, 0x01}, {0x43, 0x1A, 0x02}, {0x45, 0x1A, 0x03}})
{
}

SimSensor::SimSensor(const SimRadioCode& code, const std::vector<SimRadioCode>& receivers)
{
    memory_.Assign(Generate(code, receivers));
}

SimRadioCode SimSensor::Code() const
{
    // The code is read from memory on each call, so a transfer write or a loaded hex file at 0x310
    // changes which telegrams Answers accepts.
    return {memory_.At(kOwnCodeAddress), memory_.At(kOwnCodeAddress + 1), memory_.At(kOwnCodeAddress + 2)};
}

SimImage SimSensor::Generate(const SimRadioCode& code, const std::vector<SimRadioCode>& receivers)
{
    SimImage image{};
    image[0x30] = 0x01;
    image[kRevisionAddress] = 1;
    image[0x32] = 25; // general settings: two slider values
    image[0x33] = 150;
    image[0x100] = 0x1F;
    // Blocks start at 0x106, 0x11C and so on, 22 bytes apart. Block k holds 10*(k+1)+i, so block 1
    // starts with 20.
    for (int k = 0; k < 5; ++k) {
        const auto block = static_cast<std::size_t>(0x106 + 22 * k);
        for (std::size_t i = 0; i < 22; ++i)
            image[block + i] = static_cast<uint8_t>(10 * (k + 1) + i);
    }
    std::copy(code.begin(), code.end(), image.begin() + kOwnCodeAddress);
    image[0x313] = 0x02;
    // Bytes 0x4BB..0x4BF become 1, 2, 3, 4, 1.
    for (int k = 0; k < 5; ++k)
        image[static_cast<std::size_t>(0x4BB + k)] = static_cast<uint8_t>(1 + k % 4);
    // Five ranges of nine positions each, 0..44; the index list names the code list's receivers.
    for (int k = 0; k < 5; ++k) {
        // Each pair stores the first and last position of a range: 0..8, 9..17, up to 36..44.
        image[static_cast<std::size_t>(0x500 + 2 * k)] = static_cast<uint8_t>(9 * k);
        image[static_cast<std::size_t>(0x501 + 2 * k)] = static_cast<uint8_t>(9 * k + 8);
    }
    for (std::size_t i = 0; i < 45; ++i)
        image[0x50A + i] = i <= receivers.size() ? static_cast<uint8_t>(i) : 0xFF;
    std::fill(image.begin() + 0x537, image.begin() + 0x547, 0);
    image[0x545] = 0xFF;
    // Code list: entry 0 is the sensor itself, then its receivers, then empty entries.
    for (std::size_t i = 0; i < 45; ++i) {
        // Entries are 4 bytes each, so the 45 entries span 0x1200..0x12B3.
        const std::size_t entry = 0x1200 + 4 * i;
        if (i == 0) {
            std::copy(code.begin(), code.end(), image.begin() + entry);
        } else if (i - 1 < receivers.size()) {
            std::copy(receivers[i - 1].begin(), receivers[i - 1].end(), image.begin() + entry);
        } else {
            std::fill_n(image.begin() + entry, 4, 0xFF);
            // Skipping the zeroing below keeps empty entries at 0xFF in all four bytes.
            continue;
        }
        image[entry + 3] = 0;
    }
    return image;
}

std::vector<SimTelegram> SimSensor::Receive(const SimTelegram& request)
{
    const uint8_t group = request[telegram::kGroup];
    const uint8_t command = request[telegram::kCommand];
    // Memory transfers are not recorded by Hear, and Transfer sends its own acknowledgement.
    if (group == telegram::kSensorMemoryGroup)
        return Transfer(request);
    std::vector<SimTelegram> replies;
    // The acknowledgement goes before any status reply, as SimRadioPeer requires.
    if (request[telegram::kMode] == 1)
        replies.push_back(AcknowledgementOf(request));
    // Every non-transfer telegram is recorded, including ones that get no reply.
    Hear(request);
    if (group == kClockGroup && command == kSetClock) {
        SetClock(request);
    } else if (group == kClockGroup && command == kStatusRequest) {
        replies.push_back(ClockStatus());
    } else if (group == kReadingsGroup && command == kStatusRequest) {
        replies.push_back(Readings());
    } else if (group == kDeviceStatusGroup && command == kStatusRequest) {
        replies.push_back(DeviceStatus(request[telegram::kParameter]));
    }
    return replies;
}

std::vector<SimTelegram> SimSensor::Transfer(const SimTelegram& request)
{
    std::vector<SimTelegram> replies;
    const uint8_t command = request[telegram::kCommand];
    // Capping at 8 keeps the data in bytes 9..16 of the 18-byte telegram.
    const uint8_t count = std::min<uint8_t>(request[telegram::kParameter], 8);
    // The address is big-endian in bytes 7 and 8.
    const auto address = static_cast<uint32_t>((request[7] << 8) | request[8]);
    if (request[telegram::kMode] == 1)
        replies.push_back(AcknowledgementOf(request));
    switch (command) {
    case kReadRequest: {
        const std::vector<uint8_t> data = memory_.Read(address, count);
        // The parameter carries the number of bytes actually read. The address bytes are echoed so
        // the reader can match the reply.
        SimTelegram reply = Make(kDataReply, Code(), static_cast<uint8_t>(data.size()), telegram::kSensorMemoryGroup, kReadReply);
        reply[7] = request[7];
        reply[8] = request[8];
        std::copy(data.begin(), data.end(), reply.begin() + 9);
        replies.push_back(reply);
        break;
    }
    case kWriteBlock:
        // A write block gets no reply other than the optional acknowledgement.
        memory_.Write(address, request.data() + 9, count);
        break;
    case kBeginWrite:
        writeSession_ = true;
        break;
    case kEndWrite:
        // An end-write without a preceding begin-write does not count as a completed session.
        if (writeSession_)
            ++writeSessionsCompleted_;
        writeSession_ = false;
        break;
    default:
        break;
    }
    return replies;
}

SimTelegram SimSensor::DeviceStatus(uint8_t channel) const
{
    // One channel: it answers on the channel it is asked for, channel 1 for anything else.
    const uint8_t bit = channel >= 1 && channel <= 8 ? static_cast<uint8_t>(1u << (channel - 1)) : 1;
    // Channel 3 sets bit 0x04. Channel 0, or any channel above 8, sets 0x01.
    SimTelegram t = Make(kDataReply, Code(), bit, kDeviceStatusGroup, kStatusRequest | kReplyBit);
    t[telegram::kParameter + 4] = kVersion;
    return t;
}

} // namespace quillon
