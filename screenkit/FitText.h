#pragma once

#include <QSize>
#include <QString>

class QFont;

// Lays a text out within a width, the way every own control and heading measures its text.
namespace quillon {

enum FitMode : int {
    kFitAllLines = 1,       // keep all lines, otherwise only the first
    kFitBreakAtSpaces = 2,  // wrap at spaces rather than anywhere
    kFitTrimSpaces = 4,
    kFitTrimLineBreaks = 8,
    kFitStandard = 15,      // what every caller passes
};

inline constexpr int kFitNoText = -2;

// Replaces `text` by its fitted form (lines joined by "\n") and gives the size of the box that
// holds it. limit = 0: no width limit. The two characters backslash and n count as a line break.
[[nodiscard]] int FitText(const QFont& font, QString& text, QSize& size, int limit, int mode);

} // namespace quillon
