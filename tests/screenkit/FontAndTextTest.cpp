/*
 * Checks the font table and text conversion. Each listed slot resolves to a Liberation family at a
 * fixed pixel size and weight. Reserved slot 6 and the unknown slot 99 come out as 12-pixel normal
 * sans. Slot 6 can also be built from a request, and slot 8 is narrowed. Bytes in Windows-1252
 * convert to Unicode and back.
 */
#include "DisplayText.h"
#include "FontTable.h"

#include <QFontInfo>

#include <gtest/gtest.h>

namespace quillon {
namespace {

struct SlotCase {
    int slot;
    const char* family;
    int pixelSize;
    QFont::Weight weight;
};

class FontSlots : public ::testing::TestWithParam<SlotCase> {};

TEST_P(FontSlots, UseTheMetricTwinsAtTheirPixelHeights)
{
    const SlotCase& c = GetParam();
    const QFont& font = GetFont(c.slot);
    // The family is read through QFontInfo, so it is the face actually resolved, not just the
    // requested name.
    EXPECT_EQ(QFontInfo(font).family(), QString::fromLatin1(c.family));
    EXPECT_EQ(font.pixelSize(), c.pixelSize);
    EXPECT_EQ(font.weight(), c.weight);
}

INSTANTIATE_TEST_SUITE_P(Table, FontSlots,
                         ::testing::Values(SlotCase{1, "Liberation Sans", 12, QFont::Normal},
                                           SlotCase{2, "Liberation Sans", 13, QFont::Bold},
                                           SlotCase{8, "Liberation Sans", 35, QFont::Medium},
                                           SlotCase{11, "Liberation Serif", 80, QFont::Bold},
                                           SlotCase{14, "Liberation Serif", 30, QFont::Normal},
                                           SlotCase{6, "Liberation Sans", 12, QFont::Normal}, // reserved
                                           SlotCase{99, "Liberation Sans", 12, QFont::Normal}));

TEST(FontTable, SlotSixIsMadeFromTheRequestAndFixedWidthsNarrowTheFace)
{
    // A height of -12 gives a pixel size of 12, and the requested family resolves to Liberation
    // Sans.
    const QFont& requested = FontTable::Instance().Font(6, QStringLiteral("Helvetica"), -12, 400);
    EXPECT_EQ(QFontInfo(requested).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(requested.pixelSize(), 12);
    // Slot 8 asks for 15-pixel characters at 35 pixels height: narrower than the face's own.
    EXPECT_LT(GetFont(8).stretch(), 100);
}

TEST(DisplayText, DescriptionBytesBecomeUnicodeAtTheScreen)
{
    // In Windows-1252, byte E4 is ä and byte 80 is the euro sign; FC is ü going the other way.
    EXPECT_EQ(FromCp1252("Ger\xE4te \x80"), QStringLiteral(u"Geräte €"));
    EXPECT_EQ(ToCp1252(QStringLiteral(u"zurück")), "zur\xFC" "ck");
}

} // namespace
} // namespace quillon
