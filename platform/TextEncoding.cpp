/*
 * Converts between Windows-1252 bytes and UTF-8. Bytes 0x80..0x9F go through kHighControlBlock,
 * and every other byte is its own code point. The way back decodes each UTF-8 sequence with
 * DecodeUtf8 and keeps bytes that form none as they are, so mixed text survives. IsValidUtf8 uses
 * the same decoder; FoldCaseUtf8 lowers ASCII and Latin-1 capitals in place.
 */
#include "TextEncoding.h"

#include <array>
#include <cstdint>

namespace quillon {
namespace {

// Code points of 0x80..0x9F; 0 marks the five bytes the code page leaves undefined.
constexpr std::array<char16_t, 32> kHighControlBlock = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char32_t CodePointOf(uint8_t byte)
{
    if (byte >= 0x80 && byte <= 0x9F) {
        const char16_t mapped = kHighControlBlock[byte - 0x80];
        return mapped != 0 ? mapped : byte; // undefined bytes pass through as C1 controls
    }
    // Outside 0x80..0x9F, Windows-1252 bytes equal their Latin-1 code points.
    return byte;
}

// Encodes by range in 1 to 4 bytes; U+00E4 gives 0xC0|(0xE4>>6) = 0xC3, then 0x80|(0xE4&0x3F) =
// 0xA4.
void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Decodes one UTF-8 sequence at text[i]; returns its length, 0 when it is not valid UTF-8.
std::size_t DecodeUtf8(std::string_view text, std::size_t i, char32_t& cp)
{
    const auto lead = static_cast<uint8_t>(text[i]);
    std::size_t length = 0;
    if (lead < 0x80) {
        cp = lead;
        return 1;
    }
    // 110xxxxx starts two bytes, 1110xxxx three, 11110xxx four; a continuation byte or 0xF8 and
    // above cannot start a sequence.
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off at the end of the text is invalid.
    if (i + length > text.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<uint8_t>(text[i + k]);
        if ((next & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (next & 0x3F);
    }
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms (C0 80 decodes to 0, below 0x80), values above U+10FFFF and
    // surrogates.
    if (cp < kSmallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

std::string Windows1252ToUtf8(std::string_view bytes)
{
    std::string out;
    // Reserves room on the guess that a quarter of the bytes need a second byte.
    out.reserve(bytes.size() + bytes.size() / 4);
    for (char c : bytes)
        AppendUtf8(out, CodePointOf(static_cast<uint8_t>(c)));
    return out;
}

std::string Utf8ToWindows1252(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t cp = 0;
        const std::size_t length = DecodeUtf8(utf8, i, cp);
        if (length == 0) { // not UTF-8: keep the byte as it is
            out.push_back(utf8[i++]);
            continue;
        }
        i += length;
        // ASCII and U+00A0..U+00FF are the same single byte in Windows-1252.
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            out.push_back(static_cast<char>(cp));
            continue;
        }
        // Searches the table; an undefined slot matches its own C1 code point, so the pass-through
        // in CodePointOf comes back to the same byte. Any code point found nowhere becomes '?'.
        char mapped = '?';
        for (std::size_t k = 0; k < kHighControlBlock.size(); ++k)
            if (kHighControlBlock[k] == cp || (kHighControlBlock[k] == 0 && cp == 0x80 + k))
                mapped = static_cast<char>(0x80 + k);
        out.push_back(mapped);
    }
    return out;
}

bool IsValidUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        const std::size_t length = DecodeUtf8(text, i, cp);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

std::string Windows1252ToUtf8IfNotUtf8(std::string_view text)
{
    // Pure ASCII is valid UTF-8 and is copied unchanged.
    return IsValidUtf8(text) ? std::string(text) : Windows1252ToUtf8(text);
}

std::string FoldCaseUtf8(std::string_view utf8)
{
    std::string out(utf8);
    // Works on bytes: after lead 0xC3, second bytes 0x80..0x9E are U+00C0..U+00DE, and adding 0x20
    // gives the small letter under the same lead; "Ä" C3 84 becomes C3 A4 "ä". Other non-ASCII
    // text is left alone.
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto c = static_cast<uint8_t>(out[i]);
        if (c >= 'A' && c <= 'Z') {
            out[i] = static_cast<char>(c + 32);
        } else if (c == 0xC3 && i + 1 < out.size()) {
            // U+00C0..U+00DE (but U+00D7, the multiplication sign) have their small letter 0x20 above.
            const auto next = static_cast<uint8_t>(out[i + 1]);
            if (next >= 0x80 && next <= 0x9E && next != 0x97)
                out[i + 1] = static_cast<char>(next + 0x20);
            // Only a continuation byte belongs to the letter; in text that is no UTF-8 the next
            // byte may be an ASCII letter of its own.
            if ((next & 0xC0) == 0x80)
                ++i;
        }
    }
    return out;
}

} // namespace quillon
