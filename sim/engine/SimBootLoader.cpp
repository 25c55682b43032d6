/*
 * Collects program records into streams; the first record after BeginSession or End discards the
 * previous stream.
 */
#include "SimBootLoader.h"

namespace quillon {

void SimBootLoader::Record(uint16_t address, const uint8_t* data, std::size_t count)
{
    if (newStream_) {
        records_.clear();
        ended_ = false;
        newStream_ = false;
    }
    records_.push_back({0, address, std::vector<uint8_t>(data, data + count)});
}

void SimBootLoader::End()
{
    ended_ = true;
    ++streamsCompleted_;
    newStream_ = true;
}

} // namespace quillon
