#pragma once

#include "Clock.h"
#include "LinkPacket.h"
#include "SimCentral.h"

#include <cstdint>
#include <vector>

namespace quillon::test {

using Bytes = std::vector<uint8_t>;

// A byte that reached the PC, and when.
struct ArrivedByte {
    Milliseconds at;
    uint8_t value;
};

// A simulated central on a virtual clock, driven the way a link drives it.
class SimHarness {
public:
    explicit SimHarness(SimConfig config = {}) : central(clock, config) {}

    void Send(const LinkPacket& frame);
    void SendBytes(const Bytes& bytes) { central.OnBytesFromPc(bytes.data(), bytes.size()); }
    // Moves the clock on in steps of 1 ms for `duration`, taking every byte as it becomes due.
    std::vector<ArrivedByte> Run(Milliseconds duration);
    // The bytes that arrive within `duration` (default: long enough for every answer and reply).
    Bytes Collect(Milliseconds duration = Milliseconds(300));
    // Sends a frame and returns what arrives within `duration`.
    Bytes Exchange(const LinkPacket& frame, Milliseconds duration = Milliseconds(300));

    VirtualClock clock;
    SimCentral central;
};

[[nodiscard]] Bytes Encoded(uint8_t command, const Bytes& data = {});
[[nodiscard]] Bytes Concat(const std::vector<Bytes>& parts);
[[nodiscard]] LinkPacket Request(uint8_t command, const Bytes& data = {});
// Splits a byte stream into frames by their length bytes; every frame must carry a valid CRC.
// A trailing piece that is not a whole frame, or a bad CRC, makes the result empty and sets `ok`.
[[nodiscard]] std::vector<Bytes> SplitFrames(const Bytes& stream, bool* ok = nullptr);
// The 18 bytes of a telegram request.
[[nodiscard]] Bytes Telegram(uint8_t mode, const std::array<uint8_t, 3>& code, uint8_t parameter, uint8_t group,
                             uint8_t command, const Bytes& extension = {});

} // namespace quillon::test
