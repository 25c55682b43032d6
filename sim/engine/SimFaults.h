#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quillon {

enum class FaultKind {
    Silence,      // requests go unheard: no answer, no effect
    WrongCommand, // answers carry another command (CMD_ACK <-> CMD_BEGIN_OK)
    BadCrc,       // answers carry a corrupted CRC
    Split,        // answers come in pieces, value = gap in ms between pieces
    Late,         // answers come value ms later than usual
    Flood,        // each answer is followed by value unsolicited telegrams
    DropWrite,    // the write of the memory block at address value is acknowledged but not stored
};
inline constexpr std::size_t kFaultKindCount = 7;

// A fault as given on a command line: kind, value and how many frames it hits.
struct FaultSpec {
    FaultKind kind = FaultKind::Silence;
    int value = 0;
    int frames = -1; // -1: all frames from now on
    int every = 0;   // above 0: only every n-th frame is hit, for ever
};

// Parses "silence", "wrong-command", "bad-crc", "split:GAP", "late:MS", "flood:N",
// "drop-write:ADDRESS" (numbers decimal, or hexadecimal after "0x"), each optionally
// followed by "@N" to hit only the next N frames, or by "%N" to hit every N-th frame for ever.
[[nodiscard]] std::optional<FaultSpec> ParseFaultSpec(std::string_view text);
[[nodiscard]] std::string_view FaultKindName(FaultKind kind);

// Faults on request. Silence and DropWrite count requests (DropWrite only the writes of its block);
// the others count the frames the central sends in answer to requests (its answers and the radio
// frames that follow them).
class SimFaults {
public:
    static constexpr int kAllFrames = -1;

    void Set(FaultKind kind, int frames = kAllFrames, int value = 0);
    // Hits every n-th frame from now on (the n-th, the 2n-th, ...).
    void SetPeriodic(FaultKind kind, int every, int value = 0);
    // Spares the next `skip` frames, then hits every frame for ever: a central that answers one
    // exchange rightly and then goes wrong.
    void SetAfter(FaultKind kind, int skip, int value = 0);
    void Apply(const FaultSpec& spec)
    {
        if (spec.every > 0)
            SetPeriodic(spec.kind, spec.every, spec.value);
        else
            Set(spec.kind, spec.frames, spec.value);
    }
    void Clear(FaultKind kind);
    void ClearAll();
    [[nodiscard]] bool IsActive(FaultKind kind) const;
    [[nodiscard]] int Value(FaultKind kind) const;
    // The fault's value when it hits the frame at hand (one of its frames is used up), else none.
    [[nodiscard]] std::optional<int> Take(FaultKind kind);

    // Bytes per piece of a split answer.
    void SetSplitPieceBytes(std::size_t bytes) { splitPieceBytes_ = bytes == 0 ? 1 : bytes; }
    [[nodiscard]] std::size_t SplitPieceBytes() const { return splitPieceBytes_; }

private:
    struct State {
        int remaining = 0; // 0 off, -1 all, else frames left
        int value = 0;
        int every = 0; // periodic faults: period, and frames seen so far
        int seen = 0;
        int skip = 0; // frames still spared
    };
    std::array<State, kFaultKindCount> states_{};
    std::size_t splitPieceBytes_ = 3;
};

} // namespace quillon
