/*
 * Tests conversion between Windows-1252 and UTF-8, the UTF-8 validity check, the helper that
 * converts only when needed, and the case folding used for name matching. The round trip must be
 * lossless for every non-zero byte, including the bytes the code page leaves undefined. Characters
 * outside the code page become '?'.
 */
#include "TextEncoding.h"

#include <gtest/gtest.h>

#include <string>

namespace quillon {
namespace {

// The same text in both encodings; FoldCaseTest reuses this pair for its input and expected
// output, both UTF-8.
struct ConversionCase {
    const char* cp1252;
    const char* utf8;
};

class Windows1252Test : public ::testing::TestWithParam<ConversionCase> {};

// Each case is checked in both directions, so the mapping must be one-to-one on these texts.
TEST_P(Windows1252Test, ConvertsBothWays)
{
    EXPECT_EQ(Windows1252ToUtf8(GetParam().cp1252), GetParam().utf8);
    EXPECT_EQ(Utf8ToWindows1252(GetParam().utf8), GetParam().cp1252);
}

INSTANTIATE_TEST_SUITE_P(Texts, Windows1252Test,
                         ::testing::Values(ConversionCase{"", ""}, ConversionCase{"Load.cfg", "Load.cfg"},
                                           ConversionCase{"Ger\xE4te", "Geräte"},
                                           ConversionCase{"Elementgr\xF6\xDF" "e", "Elementgröße"},
                                           ConversionCase{"\x80 \x8A\x9F", "€ ŠŸ"},
                                           ConversionCase{"\x93\x84\x94", "“„”"},
                                           ConversionCase{"\xA0\xFF", "\xC2\xA0ÿ"},
                                           // Bytes the code page leaves undefined pass as C1 controls.
                                           ConversionCase{"\x81\x8D\x8F\x90\x9D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"}));

// All bytes from 1 to 255 are converted together: the result must be valid UTF-8 and must convert
// back to the same bytes.
TEST(Windows1252Test, EveryByteSurvivesTheRoundTrip)
{
    std::string all;
    for (int byte = 1; byte < 256; ++byte)
        all.push_back(static_cast<char>(byte));
    const std::string utf8 = Windows1252ToUtf8(all);
    EXPECT_TRUE(IsValidUtf8(utf8));
    EXPECT_EQ(Utf8ToWindows1252(utf8), all);
}

// Each code point that has no byte becomes a single '?', even when it takes three or four UTF-8
// bytes, so the three characters in the second case give three question marks.
TEST(Windows1252Test, UnmappableCharactersBecomeQuestionMarks)
{
    EXPECT_EQ(Utf8ToWindows1252("a→b"), "a?b");
    EXPECT_EQ(Utf8ToWindows1252("日本😀"), "???");
    EXPECT_EQ(Utf8ToWindows1252("\xC2\x80"), "?") << "U+0080 has no byte; 0x80 is the euro sign";
}

// A byte that starts no valid UTF-8 sequence is copied unchanged, and the valid sequences around
// it are still converted.
TEST(Windows1252Test, BytesThatAreNoUtf8AreKept)
{
    EXPECT_EQ(Utf8ToWindows1252("Ger\xE4te ä"), "Ger\xE4te \xE4");
}

struct Utf8Case {
    const char* text;
    bool valid;
};

class IsValidUtf8Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(IsValidUtf8Test, ChecksEverySequence)
{
    // PrintToString shows the failing text with escapes, so the case that failed can be identified
    // even when its bytes are not printable.
    EXPECT_EQ(IsValidUtf8(GetParam().text), GetParam().valid) << ::testing::PrintToString(GetParam().text);
}

// The invalid cases cover a Windows-1252 byte inside text, sequences cut short, a lone
// continuation byte, overlong forms, an encoded surrogate, a code point beyond the Unicode range,
// and lead bytes that UTF-8 never uses.
INSTANTIATE_TEST_SUITE_P(Texts, IsValidUtf8Test,
                         ::testing::Values(Utf8Case{"", true}, Utf8Case{"plain", true}, Utf8Case{"Geräte", true},
                                           Utf8Case{"€", true}, Utf8Case{"😀", true},
                                           Utf8Case{"\xF4\x8F\xBF\xBF", true}, Utf8Case{"Ger\xE4te", false},
                                           Utf8Case{"\xC3", false}, Utf8Case{"\xE2\x82", false},
                                           Utf8Case{"\x80", false}, Utf8Case{"\xC0\x80", false},
                                           Utf8Case{"\xE0\x80\xAF", false}, Utf8Case{"\xED\xA0\x80", false},
                                           Utf8Case{"\xF4\x90\x80\x80", false}, Utf8Case{"\xF8\x88\x80\x80\x80", false},
                                           Utf8Case{"\xFF", false}));

// Text that is already valid UTF-8 is returned unchanged, so a name converted once is not
// converted again.
TEST(Windows1252ToUtf8IfNotUtf8Test, ConvertsOnlyWhatIsNotUtf8Yet)
{
    EXPECT_EQ(Windows1252ToUtf8IfNotUtf8("Geräte.cfg"), "Geräte.cfg");
    EXPECT_EQ(Windows1252ToUtf8IfNotUtf8("Ger\xE4te.cfg"), "Geräte.cfg");
    EXPECT_EQ(Windows1252ToUtf8IfNotUtf8("Load.cfg"), "Load.cfg");
}

class FoldCaseTest : public ::testing::TestWithParam<ConversionCase> {};

// Only ASCII letters and Latin-1 upper-case letters are lowered. ß, × and ÷, non-Latin letters,
// and the punctuation next to the ASCII letter ranges pass unchanged. A broken sequence is copied
// byte by byte, so the letters after it are still folded.
TEST_P(FoldCaseTest, LowersAsciiAndLatin1Letters)
{
    EXPECT_EQ(FoldCaseUtf8(GetParam().cp1252), GetParam().utf8) << ::testing::PrintToString(GetParam().cp1252);
}

// Input and expected result, both UTF-8 (or, in the last cases, bytes that are no UTF-8).
INSTANTIATE_TEST_SUITE_P(Texts, FoldCaseTest,
                         ::testing::Values(ConversionCase{"LoaderDaten\\LOAD.CFG", "loaderdaten\\load.cfg"},
                                           ConversionCase{"GERÄTE.CFG", "geräte.cfg"},
                                           ConversionCase{"ÀÉÎÕÜÝÞ", "àéîõüýþ"}, ConversionCase{"àß×÷", "àß×÷"},
                                           ConversionCase{"€Ω日", "€Ω日"}, ConversionCase{"[]@`{", "[]@`{"},
                                           // A lone lead byte must not swallow the letter after it.
                                           ConversionCase{"\xC3" "AB", "\xC3" "ab"},
                                           ConversionCase{"X\xC3", "x\xC3"}));

} // namespace
} // namespace quillon
