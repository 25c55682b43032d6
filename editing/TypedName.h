#pragma once

#include <string>
#include <string_view>

// What a name typed for the central becomes: the letters a to z in upper case, the upper-case
// umlauts written out (Ä AE, Ö OE, Ü UE), at most 32 characters. Other characters, the lower-case
// umlauts among them, pass unchanged. Texts are Windows-1252 bytes.
namespace quillon {

inline constexpr std::size_t kNameLength = 32;

struct TypedName {
    std::string text;
    int umlauts = 0; // umlauts written out: each moves the caret one further
};

[[nodiscard]] TypedName NameFromTyping(std::string_view typed);

} // namespace quillon
