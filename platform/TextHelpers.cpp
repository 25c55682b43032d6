/*
 * Small text routines for the data files: hex fields read after removing blanks, four-byte hex
 * output, placeholder substitution, printf formatting into fixed buffers, ASCII-only case
 * comparison and decimal prefixes. ParseHex32 and ReadHexField build on ParseHexField, which uses
 * RemoveBlanks and HexDigitValue.
 */
#include "TextHelpers.h"

#include <climits>
#include <cstdio>

namespace quillon {

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string RemoveBlanks(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != ' ')
            out.push_back(c);
    return out;
}

void ReplaceAll(std::string& text, std::string_view placeholder, std::string_view value)
{
    if (placeholder.empty())
        return;
    // The search resumes past the inserted value, so a value containing the placeholder never
    // loops.
    for (std::size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
}

std::string FillPlaceholders(std::string text,
                             std::initializer_list<std::pair<std::string_view, std::string_view>> values)
{
    // Pairs apply in order; a later placeholder is also replaced inside values already inserted.
    for (const auto& [placeholder, value] : values)
        ReplaceAll(text, placeholder, value);
    return text;
}

void ReplaceMarker(std::string& text, std::string_view marker, std::string_view value)
{
    if (const std::size_t at = text.find(marker); at != std::string::npos)
        text.replace(at, marker.size(), value);
}

std::string FormatInt(const char* format, int value)
{
    char buffer[32];
    // The 32-byte buffer truncates longer output; the format must take exactly one value of the
    // given type.
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

std::string FormatReal(const char* format, double value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

uint32_t ParseHexField(std::string_view text, std::size_t digits)
{
    const std::string compact = RemoveBlanks(text);
    uint32_t value = 0;
    // Reads at most `digits` hex digits: "1 2 3 4" with 2 digits gives 0x12, and "1G" gives 0x10.
    for (std::size_t i = 0; i < compact.size() && i < digits; ++i) {
        const int nibble = HexDigitValue(compact[i]);
        value = (value << 4) | static_cast<uint32_t>(nibble < 0 ? 0 : nibble);
    }
    return value;
}

bool ReadHexField(std::string_view text, std::size_t digits, uint32_t& value)
{
    const std::string compact = RemoveBlanks(text);
    // Only the first `digits` characters are checked, so "12ZZ" with 2 digits gives 0x12 and true.
    const std::string_view used = std::string_view(compact).substr(0, digits);
    if (used.empty() || !IsHexText(used))
        return false;
    value = ParseHexField(used, digits);
    return true;
}

bool IsHexText(std::string_view text)
{
    for (char c : text)
        if (c != ' ' && HexDigitValue(c) < 0)
            return false;
    return true;
}

uint32_t ParseHex32(std::string_view text)
{
    // "1A" is padded to "0000001A", giving 0x1A; "1122334455" keeps "11223344".
    std::string compact = RemoveBlanks(text);
    if (compact.size() > 8)
        compact.resize(8);
    compact.insert(0, 8 - compact.size(), '0');
    return ParseHexField(compact, 8);
}

std::string FormatHex32(uint32_t value)
{
    char buffer[16];
    // Most significant byte first: 2 gives "00 00 00 02".
    std::snprintf(buffer, sizeof buffer, "%02X %02X %02X %02X", (value >> 24) & 0xFFu, (value >> 16) & 0xFFu,
                  (value >> 8) & 0xFFu, value & 0xFFu);
    return buffer;
}

std::string FormatRadioCode(uint8_t type, uint8_t high, uint8_t low)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02X %02X %02X", type, high, low);
    return buffer;
}

std::string BytesToHex(const uint8_t* bytes, std::size_t count)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        out.push_back(kDigits[bytes[i] >> 4]);
        out.push_back(kDigits[bytes[i] & 0x0F]);
    }
    return out;
}

// ASCII only; bytes from 0x80 up compare exactly.
static char AsciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    return true;
}

// " -42abc" gives -42; "+" alone or "abc" gives 0.
long ParseDecimalPrefix(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (value > (LONG_MAX - 9) / 10)
            break; // keep the value in range; such numbers are out of every table anyway
        value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

} // namespace quillon
