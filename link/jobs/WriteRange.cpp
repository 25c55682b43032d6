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

// Builds the write frame of one block from the current image. False when the image cannot give
// the 16 bytes: sending anything else would put bytes into the central that nobody chose.
bool BuildBlock(uint32_t address, const CSpeicherManager& manager, const uint8_t* kept, LinkPacket& packet)
{
    std::array<uint8_t, kBlock> bytes{};
    if (Failed(manager.ReadCurrent(address, kBlock, bytes.data())))
        return false;
    if (kept != nullptr) {
        for (uint32_t i = 0; i < 3; ++i) {
            const uint32_t at = kKeptAddress + i;
            if (at >= address && at < address + kBlock)
                bytes[at - address] = kept[i];
        }
    }
    packet.Clear();
    packet.command = CMD_WRITE_MEM;
    packet.length = static_cast<uint8_t>(kHeader + kBlock);
    packet.data[0] = static_cast<uint8_t>((address >> 8) & 0xFF);
    packet.data[1] = static_cast<uint8_t>(address & 0xFF);
    packet.data[2] = MEM_CONFIG;
    std::copy(bytes.begin(), bytes.end(), packet.data.begin() + kHeader);
    return true;
}

} // namespace

bool WriteRange(uint32_t start, uint32_t length, LinkContext& context, const CSpeicherManager& manager,
                const uint8_t* keptAddress, JobRun& run)
{
    if (context.link == nullptr || context.owner == nullptr || !context.HasPort())
        return false;
    // The central takes exactly 16 bytes per write, so a range whose last block would run past
    // the end of memory cannot be written truly: it is refused before any of it is sent.
    const uint32_t blocks = (length + kBlock - 1) / kBlock;
    if (start >= kMemoryEnd || blocks * kBlock > kMemoryEnd - start)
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
                run.FailWith(status == kLinkWrongAnswer ? "Fehler bei Kommunikation.\n\nCode: 28"
                                                        : "Fehler bei Datenübertragung.\n\nCode: 27");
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
