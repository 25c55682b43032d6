#pragma once

#include "HexCoverage.h"

#include <span>
#include <vector>

// Which 16-byte blocks of a write would change what the central holds: a write that sends only
// those takes seconds where the whole ranges take most of a minute.
namespace quillon {

class CSpeicher;
class CSpeicherManager;

// The blocks of `spans` (whole 16-byte blocks from 0x40 on; the first 64 bytes the write always
// sends are left out) whose bytes in the manager's current image differ from `central`'s, joined
// into runs of neighbouring blocks, in address order.
[[nodiscard]] std::vector<AddressSpan> ChangedBlocks(const CSpeicher& central, const CSpeicherManager& manager,
                                                     std::span<const AddressSpan> spans);

} // namespace quillon
