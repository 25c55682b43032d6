/*
 * Compares each 16-byte block of the requested spans between the central's image and the manager's
 * current image. Blocks that differ, or that either side cannot read, go into an ordered set, so
 * overlapping spans count a block once. The set's blocks are then merged into runs.
 */
#include "ChangedBlocks.h"

#include "CSpeicher.h"
#include "CSpeicherManager.h"
#include "Status.h"

#include <algorithm>
#include <cstdint>
#include <array>
#include <set>

namespace quillon {
namespace {

constexpr uint32_t kBlock = 16;
constexpr uint32_t kFirstBlock = 64;

} // namespace

std::vector<AddressSpan> ChangedBlocks(const CSpeicher& central, const CSpeicherManager& manager,
                                       std::span<const AddressSpan> spans)
{
    std::set<uint32_t> blocks;
    for (const AddressSpan& span : spans) {
        // The start is raised to 0x40 and rounded down to a whole block, so a span at 0x45 of 3
        // bytes gives the block 0x40..0x4F.
        const uint32_t first = std::max(span.start, kFirstBlock) / kBlock * kBlock;
        // The sum is taken in 64 bits so it cannot wrap, and it is capped at the end of the hex
        // image.
        const uint64_t end = std::min<uint64_t>(uint64_t{span.start} + span.count, kHexImageSize);
        for (uint64_t address = first; address < end; address += kBlock) {
            const auto at = static_cast<uint32_t>(address);
            std::array<uint8_t, kBlock> wanted{};
            std::array<uint8_t, kBlock> held{};
            // A block either side cannot give is sent: only a block known equal is left out.
            if (Failed(central.Read(held.data(), at, kBlock)) || Failed(manager.ReadCurrent(at, kBlock, wanted.data())) ||
                wanted != held)
                blocks.insert(at);
        }
    }
    std::vector<AddressSpan> runs;
    for (const uint32_t block : blocks) {
        // The set yields blocks in ascending order, so a block extends the last run exactly when
        // it starts where that run ends: blocks 0x40, 0x50 and 0x70 give {0x40, 32} and {0x70,
        // 16}.
        if (!runs.empty() && runs.back().start + runs.back().count == block)
            runs.back().count += kBlock;
        else
            runs.push_back({block, kBlock});
    }
    return runs;
}

} // namespace quillon
