/*
 * Tests ChangedBlocks. It compares a central copy of the image with the manager's current image
 * and returns the 16-byte blocks inside given spans that differ, merged into address-ordered runs.
 * Blocks in the first 64 bytes are never listed.
 */
#include "ChangedBlocks.h"

#include "CSpeicher.h"
#include "ImageTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillon {
namespace {

// The central holds a copy of the current image; each case changes some bytes of the current image
// and asks which blocks of the given spans a write must send.
class ChangedBlocksTest : public test::LoadedManagerTest {};

TEST_F(ChangedBlocksTest, OnlyBlocksThatDifferInsideTheSpansJoinedIntoRuns)
{
    struct Case {
        const char* name;
        std::vector<uint32_t> changedBytes;
        std::vector<AddressSpan> spans;
        std::vector<AddressSpan> expected;
    };
    // Example: the span {0x1000, 0x101} ends at 0x1100, so a change at 0x1108 yields the whole
    // block 0x1100 to 0x110F.
    const std::vector<Case> cases{
        {"nothing changed", {}, {{0, 0x10000}}, {}},
        {"one byte: its block", {0x1234}, {{0, 0x10000}}, {{0x1230, 16}}},
        {"neighbouring blocks: one run", {0x1230, 0x124F, 0x1250}, {{0, 0x10000}}, {{0x1230, 0x30}}},
        {"apart: two runs, in address order", {0x9000, 0x1230}, {{0, 0x10000}}, {{0x1230, 16}, {0x9000, 16}}},
        {"the first 64 bytes are always sent: never listed", {0x05, 0x3F}, {{0, 0x10000}}, {}},
        {"outside the spans: not written at all", {0x5000}, {{0x1000, 0x100}}, {}},
        {"span end not on a block: the whole last block", {0x1108}, {{0x1000, 0x101}}, {{0x1100, 16}}},
        {"overlapping spans: the block once", {0x2004}, {{0x2000, 0x20}, {0x1FF0, 0x20}}, {{0x2000, 16}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The central copy is built fresh for each case and filled from a snapshot of the current
        // image, so the two start byte-equal.
        std::unique_ptr<CSpeicher> central = CreateSpeicher(CSpeicherManager::kProgramRevision);
        ASSERT_NE(central, nullptr);
        const test::Bytes bytes = test::Snapshot(manager_.currentImage());
        ASSERT_EQ(central->Write(bytes.data(), 0, static_cast<uint32_t>(bytes.size())), 0);
        for (const uint32_t address : c.changedBytes) {
            // XOR with 0xFF makes sure each chosen byte really differs from the snapshot.
            const uint8_t other = static_cast<uint8_t>(bytes[address] ^ 0xFF);
            ASSERT_EQ(manager_.currentImage()->Write(&other, address, 1), 0);
        }

        EXPECT_EQ(ChangedBlocks(*central, manager_, c.spans), c.expected);

        // Writing the snapshot back restores the current image, so the next case starts with no
        // differences.
        ASSERT_EQ(manager_.currentImage()->Write(bytes.data(), 0, static_cast<uint32_t>(bytes.size())), 0);
    }
}

} // namespace
} // namespace quillon
