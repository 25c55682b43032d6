/*
 * Turns typed text into a central name in one pass, folding a to z to upper case and writing out
 * the three upper-case umlauts, then cutting the result to kNameLength.
 */
#include "TypedName.h"

namespace quillon {

namespace {

constexpr char kUpperA = static_cast<char>(0xC4);
constexpr char kUpperO = static_cast<char>(0xD6);
constexpr char kUpperU = static_cast<char>(0xDC);

} // namespace

TypedName NameFromTyping(std::string_view typed)
{
    TypedName name;
    for (const char c : typed) {
        if (c >= 'a' && c <= 'z') {
            name.text += static_cast<char>(c - 'a' + 'A');
        } else if (c == kUpperA || c == kUpperO || c == kUpperU) {
            name.text += c == kUpperA ? "AE" : c == kUpperO ? "OE" : "UE";
            ++name.umlauts;
        } else {
            name.text += c;
        }
    }
    // The cut counts the written-out letters, so an AE that starts at the 32nd character keeps
    // only its A.
    if (name.text.size() > kNameLength)
        name.text.resize(kNameLength);
    return name;
}

} // namespace quillon
