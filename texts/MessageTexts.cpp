/*
 * Holds the message table as a function-local static; MessageText checks the index and answers
 * with a shared empty string outside the table.
 */
#include "MessageTexts.h"

namespace quillon {

std::array<std::string, kMessageTextCount>& MessageTexts()
{
    static std::array<std::string, kMessageTextCount> texts;
    return texts;
}

const std::string& MessageText(int entry)
{
    static const std::string empty;
    return entry >= 0 && entry < kMessageTextCount ? MessageTexts()[static_cast<std::size_t>(entry)] : empty;
}

} // namespace quillon
