#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

// Text helpers shared by every data file: numbers in the program's own files are four hex bytes,
// most significant first ("00 00 00 02").
namespace quillon {

// Blanks removed, the first 8 characters used, shorter text padded on the left with '0'.
[[nodiscard]] uint32_t ParseHex32(std::string_view text);
[[nodiscard]] std::string FormatHex32(uint32_t value);
// A radio code of three bytes, type code first, as the pages and files show it ("69 0A 1B").
[[nodiscard]] std::string FormatRadioCode(uint8_t type, uint8_t high, uint8_t low);

// Value of one hex digit, or -1.
[[nodiscard]] int HexDigitValue(char c);
// Hex field of at most `digits` digits after removing blanks; characters that are not hex digits
// count as 0. Data files are read with ReadHexField, which refuses them.
[[nodiscard]] uint32_t ParseHexField(std::string_view text, std::size_t digits);
// The same field, false when it has no digit or one of its `digits` characters is no hex digit:
// such a field must not become a number the program then relies on.
[[nodiscard]] bool ReadHexField(std::string_view text, std::size_t digits, uint32_t& value);
// True when every character but the blanks is a hex digit (also for text of blanks only).
[[nodiscard]] bool IsHexText(std::string_view text);
// Text with every blank removed.
[[nodiscard]] std::string RemoveBlanks(std::string_view text);
// Every occurrence of a placeholder ("%d", "%s"...) replaced by the value; a value holding the
// placeholder is not replaced again.
void ReplaceAll(std::string& text, std::string_view placeholder, std::string_view value);
// The text with each pair's placeholder replaced everywhere by its value, pair after pair.
[[nodiscard]] std::string FillPlaceholders(
    std::string text, std::initializer_list<std::pair<std::string_view, std::string_view>> values);
// Only the first `marker` replaced: a description text names each of its markers once.
void ReplaceMarker(std::string& text, std::string_view marker, std::string_view value);
// printf-style formatting of one value, as the description texts ask for it ("%1.2f").
[[nodiscard]] std::string FormatInt(const char* format, int value);
[[nodiscard]] std::string FormatReal(const char* format, double value);
// Upper-case hex of bytes, two digits a byte, no separators.
[[nodiscard]] std::string BytesToHex(const uint8_t* bytes, std::size_t count);

[[nodiscard]] bool EqualsIgnoringCase(std::string_view a, std::string_view b);
// Leading blanks and a sign allowed, digits up to the first non-digit, 0 if none.
[[nodiscard]] long ParseDecimalPrefix(std::string_view text);

} // namespace quillon
