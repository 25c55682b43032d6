/*
 * Drives FitText, which cleans text, splits it into lines and measures it, optionally wrapping
 * within a width limit. With a limit of 0, the parameterised cases show trimming, escaped and real
 * newlines, kept empty lines and the effect of clearing single mode bits. The other tests cover
 * empty input failing, the size formula (widest line + 5, lines × height + 2), wrapping at spaces
 * or anywhere, and text too narrow for one character.
 */
#include "FitText.h"
#include "FontTable.h"

#include <QFontMetrics>
#include <QStringList>

#include <gtest/gtest.h>

namespace quillon {
namespace {

struct FitCase {
    const char* text;
    int mode;
    const char* fitted;
    int lines;
};

class FitTextUnlimited : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitTextUnlimited, TrimsAndSplitsLinesWithoutWrapping)
{
    const FitCase& c = GetParam();
    const QFont& font = GetFont(kDefaultFontSlot);
    QString text = QString::fromUtf8(c.text);
    QSize size;
    // A limit of 0 means no wrapping, so the line count depends only on the newlines left after
    // cleaning.
    ASSERT_EQ(FitText(font, text, size, 0, c.mode), 0);
    EXPECT_EQ(text.toStdString(), c.fitted);
    const QFontMetrics metrics(font);
    EXPECT_EQ(size.height(), c.lines * metrics.height() + 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FitTextUnlimited,
    ::testing::Values(FitCase{"  Laden  ", 15, "Laden", 1},
                      FitCase{"\n\nLaden\n", 15, "Laden", 1},
                      FitCase{"a\\nb", 15, "a\nb", 2},                   // backslash-n from a description
                      FitCase{"a\nb", 15, "a\nb", 2},
                      FitCase{"a\n\nb", 15, "a\n\nb", 3},                // an empty line keeps its place
                      FitCase{"eine lange Zeile", 15, "eine lange Zeile", 1}, // no limit, no wrap
                      FitCase{"a\nb", 14, "a", 1},                       // without bit 1 the first line only
                      FitCase{"  a  ", 11, "  a  ", 1},                  // without bit 4 spaces stay
                      FitCase{" a \n b ", 15, "a\nb", 2}));              // each line trimmed

TEST(FitText, EmptyTextFails)
{
    QString text;
    QSize size;
    // Empty text reports kFitNoText instead of producing a 0 x 0 size.
    EXPECT_EQ(FitText(GetFont(kDefaultFontSlot), text, size, 100, kFitStandard), kFitNoText);
}

TEST(FitText, SizeIsWidestLinePlusFiveAndHeightPlusTwo)
{
    const QFont& font = GetFont(kDefaultFontSlot);
    const QFontMetrics metrics(font);
    QString text = QStringLiteral("kurz\nviel breiter");
    QSize size;
    ASSERT_EQ(FitText(font, text, size, 0, kFitStandard), 0);
    EXPECT_EQ(size, QSize(metrics.horizontalAdvance(QStringLiteral("viel breiter")) + 5, 2 * metrics.height() + 2));
}

TEST(FitText, WrapsAtSpacesWithinTheLimitOrAnywhereWithoutBit2)
{
    const QFont& font = GetFont(kDefaultFontSlot);
    const QFontMetrics metrics(font);
    // Room for "alpha be" (plus the two pixels of slack) but not for "alpha bet".
    const int limit = metrics.horizontalAdvance(QStringLiteral("alpha be")) + 2;

    QString atSpaces = QStringLiteral("alpha beta gamma");
    QSize size;
    ASSERT_EQ(FitText(font, atSpaces, size, limit, kFitStandard), 0);
    const QStringList lines = atSpaces.split(QLatin1Char('\n'));
    EXPECT_EQ(lines.value(0), QStringLiteral("alpha"));
    // Joining the lines with spaces gives back the original, so the wrapping only replaced spaces
    // with newlines and dropped no words.
    EXPECT_EQ(lines.join(QLatin1Char(' ')), QStringLiteral("alpha beta gamma"));
    for (const QString& line : lines)
        EXPECT_LE(metrics.horizontalAdvance(line) + 2, limit) << line.toStdString();
    // The width may reach limit + 5 because the measured size adds 5 to the widest line.
    EXPECT_LE(size.width(), limit + 5);

    QString anywhere = QStringLiteral("alpha beta gamma");
    ASSERT_EQ(FitText(font, anywhere, size, limit, kFitStandard & ~kFitBreakAtSpaces), 0);
    // Without breaking at spaces, the first line is filled up to the limit in the middle of
    // "beta".
    EXPECT_EQ(anywhere.split(QLatin1Char('\n')).value(0), QStringLiteral("alpha be"));
}

TEST(FitText, TextNarrowerThanOneCharacterIsDropped)
{
    QString text = QStringLiteral("W");
    QSize size;
    // A 1-pixel limit cannot hold even one "W". The text is emptied, yet the call still succeeds
    // with 0.
    ASSERT_EQ(FitText(GetFont(kDefaultFontSlot), text, size, 1, kFitStandard), 0);
    EXPECT_TRUE(text.isEmpty());
}

} // namespace
} // namespace quillon
