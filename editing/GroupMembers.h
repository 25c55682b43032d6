#pragma once

#include "CSpeicher.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// A group record as the group screens read its 11 bytes: byte 0 the name number, byte 1 the
// flags, bytes 2..10 nine member slots, each 9 + the device word index of a member or 0xFF.
namespace quillon {

class CSpeicherManager;

inline constexpr int kGroupMemberSlots = 9;
inline constexpr uint8_t kNoMember = 0xFF;
inline constexpr uint8_t kFirstMemberValue = 9;

inline constexpr uint8_t kGroupHasMembers = 0x80; // of the flags
inline constexpr uint8_t kGroupOptionA = 0x40;
inline constexpr uint8_t kGroupOptionB = 0x20;

struct GroupMembers {
    uint8_t nameNumber = 0;
    uint8_t flags = 0;
    std::array<uint8_t, kGroupMemberSlots> members{};
};

[[nodiscard]] GroupMembers ReadGroupMembers(const GroupRecord& record);
[[nodiscard]] GroupRecord ToGroupRecord(const GroupMembers& group);

// The device word index a member slot's value names; none for an empty slot or a value below 9.
[[nodiscard]] std::optional<int> MemberWordIndex(uint8_t value);
[[nodiscard]] constexpr uint8_t MemberValue(int wordIndex) { return static_cast<uint8_t>(kFirstMemberValue + wordIndex); }

// The label of group g (0..8): its own name for name numbers from 2 below the name count, else
// name 1 followed by the group number g + 1.
[[nodiscard]] std::string GroupLabel(const CSpeicherManager& memory, int g, uint8_t nameNumber);

} // namespace quillon
