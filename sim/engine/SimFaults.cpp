/*
 * Parses fault descriptions and keeps, for each fault kind, how many more frames it hits. States
 * are indexed by the FaultKind value. Set, SetPeriodic and SetAfter arm a kind, and callers ask
 * Take once per frame. Take counts that frame against the skip, the period and the remaining
 * count, in that order.
 */
#include "SimFaults.h"

#include <charconv>

namespace quillon {
namespace {

struct KindName {
    FaultKind kind;
    std::string_view name;
    bool needsValue;
};

// Entries follow the enum's order because FaultKindName indexes this array by the kind's value.
constexpr std::array<KindName, kFaultKindCount> kNames{{
    {FaultKind::Silence, "silence", false},
    {FaultKind::WrongCommand, "wrong-command", false},
    {FaultKind::BadCrc, "bad-crc", false},
    {FaultKind::Split, "split", true},
    {FaultKind::Late, "late", true},
    {FaultKind::Flood, "flood", true},
    {FaultKind::DropWrite, "drop-write", true},
}};

std::optional<int> ParseNumber(std::string_view text)
{
    int base = 10;
    // A bare "0x" leaves empty text and is rejected, and negative numbers are rejected.
    if (text.starts_with("0x") || text.starts_with("0X")) {
        text.remove_prefix(2);
        base = 16;
    }
    if (text.empty())
        return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc() || end != text.data() + text.size() || value < 0)
        return std::nullopt;
    return value;
}

} // namespace

std::string_view FaultKindName(FaultKind kind)
{
    return kNames[static_cast<std::size_t>(kind)].name;
}

std::optional<FaultSpec> ParseFaultSpec(std::string_view text)
{
    FaultSpec spec;
    // Suffixes come off from the right: "%" first, then "@", then ":". For example, "late:200@5"
    // gives Late with value 200 for five frames. When both "%" and "@" are given, Apply uses the
    // period and ignores the frame count.
    if (const auto percent = text.find('%'); percent != std::string_view::npos) {
        const auto every = ParseNumber(text.substr(percent + 1));
        if (!every || *every == 0)
            return std::nullopt;
        spec.every = *every;
        text = text.substr(0, percent);
    }
    if (const auto at = text.find('@'); at != std::string_view::npos) {
        const auto frames = ParseNumber(text.substr(at + 1));
        if (!frames || *frames == 0)
            return std::nullopt;
        spec.frames = *frames;
        text = text.substr(0, at);
    }
    std::string_view valueText;
    if (const auto colon = text.find(':'); colon != std::string_view::npos) {
        valueText = text.substr(colon + 1);
        text = text.substr(0, colon);
    }
    for (const KindName& entry : kNames) {
        if (entry.name != text)
            continue;
        // A value must be given exactly when the kind needs one: "silence:1" and a bare "late"
        // both fail.
        if (entry.needsValue != !valueText.empty())
            return std::nullopt;
        if (entry.needsValue) {
            const auto value = ParseNumber(valueText);
            if (!value)
                return std::nullopt;
            spec.value = *value;
        }
        spec.kind = entry.kind;
        return spec;
    }
    return std::nullopt;
}

void SimFaults::Set(FaultKind kind, int frames, int value)
{
    State& state = states_[static_cast<std::size_t>(kind)];
    // A frame count of 0 leaves the fault off.
    state.remaining = frames < 0 ? kAllFrames : frames;
    state.value = value;
}

void SimFaults::SetPeriodic(FaultKind kind, int every, int value)
{
    State& state = states_[static_cast<std::size_t>(kind)];
    state = State{};
    state.remaining = kAllFrames;
    state.value = value;
    // A period below 1 becomes 1, which hits every frame.
    state.every = every < 1 ? 1 : every;
}

void SimFaults::SetAfter(FaultKind kind, int skip, int value)
{
    State& state = states_[static_cast<std::size_t>(kind)];
    state = State{};
    state.remaining = kAllFrames;
    state.value = value;
    state.skip = skip < 0 ? 0 : skip;
}

void SimFaults::Clear(FaultKind kind)
{
    states_[static_cast<std::size_t>(kind)] = State{};
}

void SimFaults::ClearAll()
{
    states_.fill(State{});
}

bool SimFaults::IsActive(FaultKind kind) const
{
    return states_[static_cast<std::size_t>(kind)].remaining != 0;
}

int SimFaults::Value(FaultKind kind) const
{
    return states_[static_cast<std::size_t>(kind)].value;
}

std::optional<int> SimFaults::Take(FaultKind kind)
{
    State& state = states_[static_cast<std::size_t>(kind)];
    if (state.remaining == 0)
        return std::nullopt;
    // Spared frames are used up before the period is counted, so SetAfter's skip delays the first
    // hit.
    if (state.skip > 0) {
        --state.skip;
        return std::nullopt;
    }
    // With every 3, seen runs 1, 2, 3 and so on, and only the third, the sixth and every later
    // multiple of three are hit.
    if (state.every > 0 && ++state.seen % state.every != 0)
        return std::nullopt;
    // A count of -1 never runs down; a positive count that reaches 0 turns the fault off.
    if (state.remaining > 0)
        --state.remaining;
    return state.value;
}

} // namespace quillon
