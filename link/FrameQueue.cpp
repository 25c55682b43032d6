/*
 * A fixed ring of slots in which equal indices mean either empty or full; full_ tells which.
 */
#include "FrameQueue.h"

namespace quillon {

bool FrameQueue::Push(const LinkPacket& packet)
{
    if (full_)
        return false;
    slots_[writeIndex_] = packet;
    writeIndex_ = Advance(writeIndex_);
    full_ = writeIndex_ == readIndex_;
    return true;
}

bool FrameQueue::Pop(LinkPacket& packet)
{
    if (!full_ && readIndex_ == writeIndex_)
        return false;
    packet = slots_[readIndex_];
    readIndex_ = Advance(readIndex_);
    full_ = false;
    return true;
}

std::size_t FrameQueue::Size() const
{
    if (full_)
        return kCapacity;
    // Adding kCapacity before subtracting keeps the unsigned difference from wrapping: write 2 and
    // read 98 give 4.
    return (writeIndex_ + kCapacity - readIndex_) % kCapacity;
}

} // namespace quillon
