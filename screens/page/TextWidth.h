#pragma once

#include <QFontMetrics>
#include <QString>
#include <QWidget>

// How wide a control must be for its text in its own font, plus what the control draws besides
// the text (a check box's glyph, a label's margin).
namespace quillon {

[[nodiscard]] inline int TextWidth(const QWidget* control, const QString& text, int extra)
{
    return QFontMetrics(control->font()).horizontalAdvance(text) + extra;
}

} // namespace quillon
