#pragma once

#include "SimHexFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quillon {

// The central's boot loader: keeps the firmware records in the order they arrive. A begin command
// makes the next record start a new stream, since an interrupted update starts again from the top.
class SimBootLoader {
public:
    void BeginSession() { newStream_ = true; }
    void Record(uint16_t address, const uint8_t* data, std::size_t count);
    void End();

    [[nodiscard]] const std::vector<SimHexRecord>& Records() const { return records_; }
    // The stream was closed by the end command.
    [[nodiscard]] bool Ended() const { return ended_; }
    [[nodiscard]] int StreamsCompleted() const { return streamsCompleted_; }
    // The received records as an Intel-HEX file.
    [[nodiscard]] bool SaveLog(const std::string& path) const { return SimHexFile::SaveRecords(path, records_); }

private:
    std::vector<SimHexRecord> records_;
    bool newStream_ = true;
    bool ended_ = false;
    int streamsCompleted_ = 0;
};

} // namespace quillon
