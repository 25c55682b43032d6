#include "CSpeicherManager.h"
#include "JobRun.h"
#include "LinkExchange.h"
#include "LinkJobs.h"

#include <algorithm>

namespace quillon {
namespace {

using namespace std::chrono_literals;

constexpr uint32_t kMemoryEnd = 0x10000;
constexpr uint32_t kTolerantBlock = 0xE2F0;
constexpr uint32_t kMaxRetries = 50;
constexpr std::size_t kAnswerHeader = 3; // address high, address low, selector
constexpr std::size_t kRevisionByte = 3;

enum class BlockResult { Stored, Retry, Fail };

// One exchange of one block; the caller counts retries.
BlockResult ReadBlock(uint32_t& address, LinkContext& context, CSpeicherManager& manager, JobRun& run)
{
    const bool tolerant = (address & 0xFFFF) == kTolerantBlock;
    const auto block = static_cast<uint16_t>(address & 0xFFFF);
    LinkPacket packet = LinkPacket::Make(CMD_READ_MEM, {static_cast<uint8_t>(block >> 8), static_cast<uint8_t>(block & 0xFF), MEM_CONFIG});
    // Only an answer that repeats this block's address holds this block's bytes: a late answer to an
    // earlier request must never be stored here. The tolerant block takes whatever answer comes.
    const AnswerFilter filter = tolerant ? AnswerFilter::Any() : AnswerFilter::Memory(CMD_READ_MEM, block);
    if (const int status = Transact(context, packet, filter); Failed(status))
        return IsPortFailure(status) ? BlockResult::Fail : BlockResult::Retry;
    // An answer without memory bytes would never move the address on: count it as a failed
    // exchange, so the block is repeated and, at worst, the range fails.
    if (packet.length <= kAnswerHeader)
        return BlockResult::Retry;
    const uint32_t k = packet.length - kAnswerHeader;
    const uint8_t* bytes = packet.data.data() + kAnswerHeader;
    if (address == 0) {
        if (k <= kRevisionByte)
            return BlockResult::Retry; // the revision byte is not in this answer
        if (Failed(manager.CreateReadImage(bytes[kRevisionByte])))
            return BlockResult::Fail;
    }
    // Bytes the central sends beyond the end of memory have no place: they are dropped.
    const uint32_t storable = std::min(k, kMemoryEnd - std::min(address, kMemoryEnd));
    if (storable > 0 && Failed(manager.StoreReadData(address, storable, bytes))) {
        if (!tolerant)
            return BlockResult::Fail;
        run.Box(JobInfoBox(Report{ReportText::DataNotTaken, {"24"}}));
    }
    address += k;
    context.AddWork(storable);
    return BlockResult::Stored;
}

} // namespace

bool ReadRange(uint32_t start, uint32_t length, LinkContext& context, CSpeicherManager& manager, JobRun& run)
{
    if (context.link == nullptr || context.owner == nullptr || !context.HasPort())
        return false;
    uint32_t address = start;
    while (address < start + length) {
        context.retryCounter = 0;
        for (;;) {
            if (context.Cancelled())
                return true; // the caller notices CANCEL itself
            const BlockResult result = ReadBlock(address, context, manager, run);
            if (result == BlockResult::Stored)
                break;
            if (result == BlockResult::Fail) {
                ++context.retryCounter; // this attempt counts in the report of the failure
                return false;
            }
            if (++context.retryCounter > kMaxRetries) {
                if ((address & 0xFFFF) == kTolerantBlock)
                    run.Box(JobInfoBox(Report{ReportText::LastDataNotSent, {"21"}}));
                return false;
            }
            // A CANCEL during the pause is seen at the top of the loop.
            (void)JobPause(context, 200ms);
        }
    }
    return true;
}

} // namespace quillon
