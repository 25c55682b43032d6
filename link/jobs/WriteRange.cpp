#include "CSpeicherManager.h"
#include "JobRun.h"
#include "LinkExchange.h"
#include "LinkJobs.h"
#include "LinkMessages.h"

#include <algorithm>
#include <array>

namespace quillon {
namespace {

using namespace std::chrono_literals;

constexpr uint32_t kBlock = 16;
constexpr uint32_t kMemoryEnd = 0x10000;
constexpr uint32_t kMaxRetries = 50;
constexpr uint32_t kKeptAddress = 0x10;
constexpr std::size_t kHeader = 3;

using Block = std::array<uint8_t, kBlock>;

// The 16 bytes a write sends for the block at `address`: the current image's, with the central's
// own address kept. False when the image cannot give them: sending anything else would put bytes
// into the central that nobody chose.
bool BlockBytes(uint32_t address, const CSpeicherManager& manager, const uint8_t* kept, Block& bytes)
{
    if (Failed(manager.ReadCurrent(address, kBlock, bytes.data())))
        return false;
    if (kept != nullptr) {
        for (uint32_t i = 0; i < 3; ++i) {
            const uint32_t at = kKeptAddress + i;
            if (at >= address && at < address + kBlock)
                bytes[at - address] = kept[i];
        }
    }
    return true;
}

// Builds the write frame of one block.
bool BuildBlock(uint32_t address, const CSpeicherManager& manager, const uint8_t* kept, LinkPacket& packet)
{
    Block bytes{};
    if (!BlockBytes(address, manager, kept, bytes))
        return false;
    packet.Clear();
    packet.command = CMD_WRITE_MEM;
    packet.length = static_cast<uint8_t>(kHeader + kBlock);
    packet.data[0] = static_cast<uint8_t>((address >> 8) & 0xFF);
    packet.data[1] = static_cast<uint8_t>(address & 0xFF);
    packet.data[2] = MEM_CONFIG;
    std::copy(bytes.begin(), bytes.end(), packet.data.begin() + kHeader);
    return true;
}

// Whether a range of whole blocks lies inside the memory.
bool FitsMemory(uint32_t start, uint32_t length)
{
    const uint32_t blocks = (length + kBlock - 1) / kBlock;
    return start < kMemoryEnd && blocks * kBlock <= kMemoryEnd - start;
}

// The central's bytes of one block, read with the read's own retries.
bool ReadBack(uint32_t address, LinkContext& context, Block& bytes)
{
    const auto block = static_cast<uint16_t>(address);
    context.retryCounter = 0;
    for (;;) {
        if (context.Cancelled())
            return false;
        LinkPacket packet = LinkPacket::Make(CMD_READ_MEM, {static_cast<uint8_t>(block >> 8),
                                                            static_cast<uint8_t>(block & 0xFF), MEM_CONFIG});
        const int status = Transact(context, packet, AnswerFilter::Memory(CMD_READ_MEM, block));
        if (Succeeded(status) && packet.length >= kHeader + kBlock) {
            std::copy_n(packet.data.begin() + kHeader, kBlock, bytes.begin());
            return true;
        }
        if (++context.retryCounter > kMaxRetries || IsPortFailure(status))
            return false;
        (void)JobPause(context, 200ms);
    }
}

} // namespace

bool VerifyRange(uint32_t start, uint32_t length, LinkContext& context, const CSpeicherManager& manager,
                 const uint8_t* keptAddress, std::vector<uint32_t>& differing)
{
    if (context.link == nullptr || !context.HasPort() || !FitsMemory(start, length))
        return false;
    for (uint32_t address = start; address < start + length; address += kBlock) {
        Block sent{};
        Block held{};
        if (!BlockBytes(address, manager, keptAddress, sent) || !ReadBack(address, context, held))
            return false;
        if (sent != held)
            differing.push_back(address);
        context.AddWork(kBlock);
    }
    return true;
}

bool WriteRange(uint32_t start, uint32_t length, LinkContext& context, const CSpeicherManager& manager,
                const uint8_t* keptAddress, JobRun& run)
{
    if (context.link == nullptr || context.owner == nullptr || !context.HasPort())
        return false;
    // The central takes exactly 16 bytes per write, so a range whose last block would run past
    // the end of memory cannot be written truly: it is refused before any of it is sent.
    if (!FitsMemory(start, length))
        return false;
    uint32_t address = start;
    while (address < start + length) {
        context.retryCounter = 0;
        for (;;) {
            if (context.Cancelled())
                return true; // the caller notices CANCEL itself
            LinkPacket packet;
            if (!BuildBlock(address, manager, keptAddress, packet))
                return false;
            const int status = Transact(context, packet, AnswerFilter::Command(CMD_ACK));
            if (Succeeded(status))
                break;
            if (++context.retryCounter > kMaxRetries || IsPortFailure(status)) {
                run.FailWith(ExchangeFault(status, "27", "28"));
                return false;
            }
            (void)JobPause(context, 200ms); // a CANCEL is seen at the top of the loop
        }
        address += kBlock;
        context.AddWork(kBlock);
        (void)JobPause(context, 10ms);
    }
    return true;
}

} // namespace quillon
