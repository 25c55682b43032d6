/*
 * Draws a captioned group box with a screen's painter and gives the rectangles around it. The
 * frame is a polyline that starts and ends at the caption's sides, so the caption sits in a gap in
 * the top edge at its vertical middle. Without a caption a plain rectangle is drawn, and only the
 * captioned kind with a non-empty rectangle draws anything.
 */
#include "GroupFrame.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>

#include <algorithm>

namespace quillon {

QRect GroupFrame::GetInnerRectangle() const
{
    return rect_.adjusted(11, 11 + 6, -11, -11);
}

QRect GroupFrame::CaptionRectangle(const QPainter& painter) const
{
    // Measured with the painter's current font, so the font must be set on the painter before this
    // call or Draw.
    const QFontMetrics metrics(painter.font());
    const QSize text(metrics.horizontalAdvance(caption_), metrics.height());
    return QRect(rect_.left() + 5, rect_.top(), std::min(text.width(), rect_.width() - 10),
                 std::min(text.height(), rect_.height() / 2));
}

void GroupFrame::Draw(QPainter& painter) const
{
    if (kind_ != kGroupFrameCaptioned || rect_.isEmpty())
        return;
    const QPalette palette = QApplication::palette();
    // A disabled frame uses the palette's disabled window-text colour.
    const QColor colour = palette.color(enabled_ ? QPalette::Active : QPalette::Disabled, QPalette::WindowText);
    painter.save();
    painter.setPen(QPen(colour, 1));
    painter.setBrush(Qt::NoBrush);
    const int left = rect_.left();
    const int top = rect_.top();
    const int right = rect_.right();
    const int bottom = rect_.bottom();
    if (caption_.isEmpty()) {
        // Width and height are one less, so the 1-pixel pen stays inside the rectangle.
        painter.drawRect(QRect(left, top, rect_.width() - 1, rect_.height() - 1));
    } else {
        const QRect caption = CaptionRectangle(painter);
        painter.drawText(caption, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption_);
        const int middle = caption.top() + caption.height() / 2;
        // The line runs from the caption's left round the box to just past its right, leaving the
        // caption's span of the top edge open.
        const QPoint line[] = {{caption.left(), middle}, {left, middle}, {left, bottom},
                               {right, bottom}, {right, middle}, {caption.right() + 1, middle}};
        painter.drawPolyline(line, 6);
    }
    painter.restore();
}

} // namespace quillon
