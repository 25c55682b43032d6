#pragma once

#include "LinkPacket.h"

#include <array>
#include <cstddef>

// The frames the central sent on its own, oldest first, at most 100. Not synchronised itself:
// the link reaches it only under a lock of its own.
namespace quillon {

class FrameQueue {
public:
    static constexpr std::size_t kCapacity = 100;

    // False (frame dropped) when the queue is full.
    [[nodiscard]] bool Push(const LinkPacket& packet);
    // False when the queue is empty.
    [[nodiscard]] bool Pop(LinkPacket& packet);
    [[nodiscard]] std::size_t Size() const;

private:
    // Indices stay below kCapacity: they only ever move by Advance.
    static std::size_t Advance(std::size_t index) { return index + 1 == kCapacity ? 0 : index + 1; }

    std::array<LinkPacket, kCapacity> slots_{};
    std::size_t readIndex_ = 0;
    std::size_t writeIndex_ = 0;
    bool full_ = false;
};

} // namespace quillon
