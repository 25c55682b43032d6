/*
 * Draws a progress bar either itself or through QProgressBar, depending on the paints-itself
 * style. The bar rectangle comes from the clamped value, the range, the insets and the style bits.
 * It is filled solid or with a two-colour gradient. An optional text built from a template is then
 * drawn in two colours split at the bar's edge. Setters store their value and schedule a repaint,
 * while painting only reads the state.
 */
#include "CMyProgressCtrl.h"

#include "Colours.h"
#include "FitText.h"
#include "FontTable.h"
#include "Status.h"

#include <QApplication>
#include <QPainter>

#include <algorithm>

namespace quillon {

CMyProgressCtrl::CMyProgressCtrl(QWidget* parent) : QProgressBar(parent), CMyWnd(this)
{
    CMyProgressCtrl::Reset();
    created = true;
}

void CMyProgressCtrl::Reset()
{
    // Colours are copied from the application palette when Reset runs, so a later palette change
    // is not seen until Reset runs again.
    const QPalette palette = QApplication::palette();
    // %a becomes the percentage, so the default shows e.g. "42%".
    textTemplate = QStringLiteral("%a%");
    colours = {palette.color(QPalette::ButtonText), palette.color(QPalette::HighlightedText),
               palette.color(QPalette::Button), palette.color(QPalette::Highlight), ColourFromBgr(0xC0C0C0)};
    insetLeft = insetTop = insetRight = insetBottom = 0;
    // Used only in block mode, as the length of the moving block.
    blockLength = 40;
    update();
}

void CMyProgressCtrl::SetColour(const QColor& colour, int index)
{
    // An index out of range, or the colour already set, is ignored without a repaint.
    if (index < 0 || index >= static_cast<int>(colours.size()) || colours[static_cast<std::size_t>(index)] == colour)
        return;
    colours[static_cast<std::size_t>(index)] = colour;
    update();
}

QColor CMyProgressCtrl::Colour(int index) const
{
    // An invalid index gives a default-constructed QColor.
    if (index < 0 || index >= static_cast<int>(colours.size()))
        return {};
    return colours[static_cast<std::size_t>(index)];
}

void CMyProgressCtrl::SetInsets(int horizontal, int vertical)
{
    insetLeft = insetRight = horizontal;
    insetTop = insetBottom = vertical;
    update();
}

void CMyProgressCtrl::SetTemplate(const QString& text)
{
    if (text == textTemplate)
        return;
    textTemplate = text;
    update();
}

void CMyProgressCtrl::SetBlockLength(int length)
{
    blockLength = length;
    update();
}

int CMyProgressCtrl::Measure(QSize& size, int)
{
    // Reports the current size; the mode is ignored.
    size = this->size();
    return kOk;
}

bool CMyProgressCtrl::event(QEvent* event)
{
    // Qt would accept any user event it does not know; control messages answer for themselves.
    if (IsControlMessage(event))
        return HandleControlEvent(event);
    return QProgressBar::event(event);
}

QRect CMyProgressCtrl::InsetArea() const
{
    return rect().adjusted(insetLeft, insetTop, -insetRight, -insetBottom);
}

QString CMyProgressCtrl::ShownText() const
{
    // An empty or inverted range shows no text and avoids a division by zero below.
    if (minimum() >= maximum())
        return {};
    const int position = std::clamp(value(), minimum(), maximum());
    // The percentage comes from the clamped value, computed in 64 bits and truncated; e.g. range
    // 0..200 at 49 gives 24.
    const long long percent = (static_cast<long long>(position) - minimum()) * 100 / (maximum() - minimum());
    QString text = textTemplate;
    text.replace(QStringLiteral("%a"), QString::number(percent));
    // %b is the raw value, not clamped to the range.
    text.replace(QStringLiteral("%b"), QString::number(value()));
    // Runs after the substitutions, so "% a" in the template ends as the literal "%a".
    text.replace(QStringLiteral("% "), QStringLiteral("%"));
    return text;
}

QRect CMyProgressCtrl::BarRectangle() const
{
    const QRect area = InsetArea();
    if (minimum() >= maximum() || area.isEmpty())
        return {};
    const bool vertical = orientation() == Qt::Vertical;
    const bool fromFar = styleWord & kProgressFromFarEnd;
    const long long span = static_cast<long long>(maximum()) - minimum();
    const long long offset = static_cast<long long>(std::clamp(value(), minimum(), maximum())) - minimum();
    const int size = vertical ? area.height() : area.width();
    int begin = 0; // distance from the origin edge
    int end = 0;
    if (styleWord & kProgressBlock) {
        // The block's leading edge runs from 0 to size + blockLength over the range, so the block
        // enters and leaves whole. E.g. size 200, block 40, at halfway gives end 120 and begin 80.
        end = static_cast<int>(offset * (size + blockLength) / span);
        begin = end - blockLength;
    } else {
        // Filled length is proportional to the offset; e.g. 200 wide at a quarter of the range
        // gives 50.
        end = static_cast<int>(offset * size / span);
    }
    begin = std::clamp(begin, 0, size);
    end = std::clamp(end, 0, size);
    if (end <= begin)
        return {};
    // The origin is the left (bottom) edge, or the right (top) edge when the bar grows from there.
    const bool originAtStart = vertical ? fromFar : !fromFar;
    // When the origin is the far edge, the distances are mirrored. E.g. with size 200, begin 0 and
    // end 50 give first 150, while begin 80 and end 120 give 80 either way.
    const int first = originAtStart ? begin : size - end;
    return vertical ? QRect(area.left(), area.top() + first, area.width(), end - begin)
                    : QRect(area.left() + first, area.top(), end - begin, area.height());
}

void CMyProgressCtrl::paintEvent(QPaintEvent* event)
{
    if (!PaintsItself()) {
        QProgressBar::paintEvent(event);
        return;
    }
    QPainter painter(this);
    // The whole widget, insets included, is cleared to the background before the bar.
    painter.fillRect(rect(), colours[kProgressBackground]);
    if (minimum() >= maximum())
        return;
    const QRect bar = BarRectangle();
    PaintBar(painter, InsetArea(), bar);
    if (styleWord & kProgressText)
        PaintText(painter, bar);
}

void CMyProgressCtrl::PaintBar(QPainter& painter, const QRect& area, const QRect& bar)
{
    if (bar.isEmpty())
        return;
    painter.save();
    // Clipping to the bar lets a gradient that spans the whole area show only its filled share.
    painter.setClipRect(bar);
    if (styleWord & kProgressSolid) {
        painter.fillRect(bar, colours[kProgressBarFar]);
    } else {
        const bool barVertical = orientation() == Qt::Vertical;
        const Qt::Orientation axis = (styleWord & kProgressVerticalGradient) ? Qt::Vertical : Qt::Horizontal;
        const bool fromFar = styleWord & kProgressFromFarEnd;
        // The origin colour sits where the bar starts: left, bottom, or the far edge.
        bool originAtEnd = false;
        // The origin colour follows the bar's start only when the gradient axis matches the bar's
        // orientation; across it, the origin colour stays at the near edge.
        if ((axis == Qt::Vertical) == barVertical)
            originAtEnd = barVertical ? !fromFar : fromFar;
        // With kProgressGradientOnBar the full gradient stretches over the filled part; otherwise
        // it spans the inset area.
        const QRect span = (styleWord & kProgressGradientOnBar) ? bar : area;
        FillGradient(painter, span, colours[kProgressBarOrigin], colours[kProgressBarFar], axis,
                     originAtEnd ? GradientStart::Far : GradientStart::Near);
    }
    painter.restore();
}

void CMyProgressCtrl::PaintText(QPainter& painter, const QRect& bar)
{
    QString text = ShownText();
    const bool onBar = styleWord & kProgressTextOnBar;
    // The text is centred on the bar itself with kProgressTextOnBar, else on the whole widget.
    const QRect frame = onBar ? bar : rect();
    const QFont font = testAttribute(Qt::WA_SetFont) ? this->font() : GetFont(kDefaultFontSlot);
    QSize size;
    if (frame.isEmpty() || FitText(font, text, size, frame.width(), kFitStandard) < 0)
        return;
    // The box is the fitted text plus 4 pixels of width, capped to the frame and centred in it.
    const QSize boxSize(std::min(size.width() + 4, frame.width()), std::min(size.height(), frame.height()));
    const QRect box(frame.left() + (frame.width() - boxSize.width()) / 2,
                    frame.top() + (frame.height() - boxSize.height()) / 2, boxSize.width(), boxSize.height());
    // Where the text crosses the bar it takes the over-bar colour, so it stays readable.
    painter.setFont(font);
    painter.save();
    // First pass: the plain text colour everywhere in the box outside the bar.
    QRegion outside(box);
    outside -= QRegion(bar);
    painter.setClipRegion(outside);
    painter.setPen(colours[kProgressTextColour]);
    painter.drawText(box, Qt::AlignCenter, text);
    painter.setClipRect(box.intersected(bar));
    // A gradient fill can come close to the over-bar colour anywhere: a rim of the opposite
    // lightness keeps every glyph readable where the fill ends and beyond.
    painter.setPen(colours[kProgressTextOverBar].lightness() > 127 ? Qt::black : Qt::white);
    // Four one-pixel offsets draw the rim before the over-bar colour goes on top.
    for (const QPoint offset : {QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1)})
        painter.drawText(box.translated(offset), Qt::AlignCenter, text);
    painter.setPen(colours[kProgressTextOverBar]);
    painter.drawText(box, Qt::AlignCenter, text);
    // Restoring drops the clip set for the two passes.
    painter.restore();
}

} // namespace quillon
