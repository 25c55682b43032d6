/*
 * Wraps a text to a pixel width, line by line. The text is trimmed as the mode says and cut to its
 * first line unless all lines are kept, and the literal pair backslash-n is turned into breaks.
 * Each line is then split into pieces that FitPiece finds to fit the limit, each optionally pulled
 * back to its last space. The fitted lines replace the caller's text, and the returned size is the
 * widest shown piece plus 5 by the summed line heights plus 2. Measure wraps one QFontMetrics, so
 * every width in a call comes from the same font.
 */
#include "FitText.h"

#include <QFont>
#include <QFontMetrics>

#include <algorithm>

namespace quillon {

namespace {

// A character is trimmable only when the mode bit for its kind is set; with neither trim bit
// nothing is removed.
bool IsTrimmed(QChar c, int mode)
{
    if ((mode & kFitTrimSpaces) && c == QLatin1Char(' '))
        return true;
    return (mode & kFitTrimLineBreaks) && (c == QLatin1Char('\n') || c == QLatin1Char('\r'));
}

// Strips trimmable characters from both ends; an all-trimmable text gives an empty string because
// the two loops meet.
QString Trim(const QString& text, int mode)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && IsTrimmed(text[first], mode))
        ++first;
    while (last > first && IsTrimmed(text[last - 1], mode))
        --last;
    return text.mid(first, last - first);
}

class Measure {
public:
    explicit Measure(const QFont& font) : metrics_(font) {}
    // Width as the text is drawn, with the two pixels of slack every piece gets.
    [[nodiscard]] int PieceWidth(const QString& piece) const { return metrics_.horizontalAdvance(piece) + 2; }
    [[nodiscard]] int Width(const QString& text) const { return metrics_.horizontalAdvance(text); }
    // The width of 'R' stands for one character when FitPiece estimates how many to cut; it is at
    // least 1 so that division never divides by zero.
    [[nodiscard]] int CharWidth() const { return std::max(1, metrics_.horizontalAdvance(QLatin1Char('R'))); }
    [[nodiscard]] int LineHeight() const { return metrics_.height(); }

private:
    QFontMetrics metrics_;
};

// Longest prefix of `rest` that fits the limit, found from an estimate and corrected one character
// at a time. Empty when not even one character fits.
QString FitPiece(const Measure& measure, const QString& rest, int limit)
{
    QString piece = rest;
    const int excess = measure.PieceWidth(piece) - limit;
    if (excess <= 0)
        return piece;
    // Example: a piece 130 pixels wide (slack included) against a limit of 100, with 'R' 8 pixels
    // wide, gives excess 30 and cuts 30 / 8 + 1 = 4 characters before the one-character
    // correction.
    const qsizetype cut = excess / measure.CharWidth() + 1;
    // Cutting every character means nothing fits, and the empty piece tells the caller so.
    if (cut >= piece.size())
        return {};
    piece.chop(cut);
    // The estimate may cut too much or too little: grow while the next character still fits,
    // otherwise shrink until the piece fits or is empty.
    if (measure.PieceWidth(piece) <= limit) {
        while (piece.size() < rest.size()) {
            const QString longer = rest.left(piece.size() + 1);
            if (measure.PieceWidth(longer) > limit)
                break;
            piece = longer;
        }
    } else {
        while (!piece.isEmpty() && measure.PieceWidth(piece) > limit)
            piece.chop(1);
    }
    return piece;
}

} // namespace

int FitText(const QFont& font, QString& text, QSize& size, int limit, int mode)
{
    // Empty input leaves text and size untouched and returns kFitNoText; every other input returns
    // 0.
    if (text.isEmpty())
        return kFitNoText;
    const Measure measure(font);

    QString source = Trim(text, mode);
    // Without kFitAllLines only the text up to and including the first newline is laid out.
    if (!(mode & kFitAllLines)) {
        const qsizetype lineBreak = source.indexOf(QLatin1Char('\n'));
        if (lineBreak >= 0)
            source.truncate(lineBreak + 1);
    }
    // The pair is replaced after the first-line cut, so in first-line mode a pair inside that line
    // also ends the laid-out text, because the loop stops after its first segment.
    source.replace(QStringLiteral("\\n"), QStringLiteral("\n"));

    QString result;
    int totalHeight = 0;
    int widest = 0;
    qsizetype position = 0;
    while (position < source.size()) {
        const qsizetype lineBreak = source.indexOf(QLatin1Char('\n'), position);
        const qsizetype end = lineBreak < 0 ? source.size() : lineBreak + 1;
        // Each segment keeps its newline until trimmed; a segment that trims to nothing becomes a
        // lone newline so that it is kept below as an empty line.
        QString line = Trim(source.mid(position, end - position), mode);
        position = end;
        if (line.isEmpty())
            line = QStringLiteral("\n");
        else if (line.size() > 1 && line.endsWith(QLatin1Char('\n')))
            line.chop(1);

        while (!line.isEmpty()) {
            if (line == QStringLiteral("\n")) {
                // An empty line keeps its place and its height.
                if (mode & kFitAllLines)
                    result += QLatin1Char('\n');
                totalHeight += measure.LineHeight();
                break;
            }
            // With a limit of 0 or less the whole line is one piece, so nothing wraps.
            QString piece = limit > 0 ? FitPiece(measure, line, limit) : line;
            // Only a piece cut short mid-word is pulled back to its last space; a space at index 0
            // is ignored so the piece never becomes empty.
            if ((mode & kFitBreakAtSpaces) && piece.size() < line.size() && !piece.isEmpty() &&
                !piece.endsWith(QLatin1Char(' ')) && !piece.endsWith(QLatin1Char('\n'))) {
                const qsizetype space = piece.lastIndexOf(QLatin1Char(' '));
                if (space > 0)
                    piece.truncate(space);
            }
            // The untrimmed length is what leaves the line, so spaces trimmed at the cut are
            // consumed too.
            const qsizetype consumed = piece.size();
            const QString shown = Trim(piece, mode);
            totalHeight += measure.LineHeight();
            widest = std::max(widest, measure.Width(shown));
            // An empty shown piece, when not even one character fits, ends this line and leaves
            // the rest of it out.
            if (shown.isEmpty())
                break;
            result += shown;
            line.remove(0, consumed);
            // A newline goes between pieces and before any later line, never after the last one.
            const bool moreFollows = !line.isEmpty() || position < source.size();
            if (moreFollows && !shown.endsWith(QLatin1Char('\n')))
                result += QLatin1Char('\n');
        }
        if (!(mode & kFitAllLines))
            break;
    }
    text = result;
    // Example: a widest piece of 80 pixels and two lines of 16 give a box of 85 x 34.
    size = QSize(widest + 5, totalHeight + 2);
    return 0;
}

} // namespace quillon
