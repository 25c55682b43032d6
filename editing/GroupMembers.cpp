#include "GroupMembers.h"

#include "CSpeicherManager.h"

namespace quillon {

GroupMembers ReadGroupMembers(const GroupRecord& record)
{
    GroupMembers group;
    group.nameNumber = record.field[0];
    group.flags = record.field[1];
    for (std::size_t j = 0; j < 6; ++j)
        group.members[j] = record.field[j + 2];
    group.members[6] = static_cast<uint8_t>(record.word & 0xFF);
    group.members[7] = static_cast<uint8_t>(record.word >> 8);
    group.members[8] = record.flags;
    return group;
}

GroupRecord ToGroupRecord(const GroupMembers& group)
{
    GroupRecord record;
    record.field[0] = group.nameNumber;
    record.field[1] = group.flags;
    for (std::size_t j = 0; j < 6; ++j)
        record.field[j + 2] = group.members[j];
    record.word = static_cast<uint16_t>(group.members[6] | group.members[7] << 8);
    record.flags = group.members[8];
    return record;
}

std::optional<int> MemberWordIndex(uint8_t value)
{
    if (value == kNoMember || value < kFirstMemberValue)
        return std::nullopt;
    return value - kFirstMemberValue;
}

std::string GroupLabel(const CSpeicherManager& memory, int g, uint8_t nameNumber)
{
    if (nameNumber >= 2 && nameNumber < memory.GetNameCount(false))
        return memory.GetName(nameNumber, false);
    return memory.GetName(1, false) + std::to_string(g + 1);
}

} // namespace quillon
