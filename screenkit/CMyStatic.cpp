/*
 * Draws the control's own text string, kept apart from the QLabel text, fitted by FitText with the
 * fit mode from the format word and placed by the label's horizontal alignment; without the
 * paints-itself style bit QLabel paints as usual. Setters repaint only on a real change, and
 * Measure reports the fitted size for layout.
 */
#include "CMyStatic.h"

#include "FitText.h"
#include "Status.h"

#include <QApplication>
#include <QPainter>

#include <algorithm>

namespace quillon {

CMyStatic::CMyStatic(QWidget* parent) : QLabel(parent), CMyWnd(this)
{
    // The class defaults: vertical centring with the standard fit, and the text colour from the
    // application palette.
    CMyStatic::Reset();
    created = true;
}

void CMyStatic::Reset()
{
    formatWord = kDefaultStaticFormat;
    textColour = QApplication::palette().color(QPalette::WindowText);
    update();
}

void CMyStatic::SetText(const QString& text)
{
    if (text == text_)
        return;
    text_ = text;
    // Qt repaints the parent under a see-through child first, so the old text vanishes.
    update();
}

void CMyStatic::SetTextColour(const QColor& colour)
{
    if (colour == textColour)
        return;
    textColour = colour;
    update();
}

void CMyStatic::SetFormat(uint32_t word)
{
    if (word == formatWord)
        return;
    formatWord = word;
    update();
}

void CMyStatic::Enable(bool on)
{
    setEnabled(on);
    update();
}

int CMyStatic::Measure(QSize& size, int mode)
{
    if (mode < 0) {
        size = this->size();
        return kOk;
    }
    QString fitted = text_;
    // A limit of 0 is passed unless mode bit 0x20000000 asks for the client width.
    const int limit = (static_cast<uint32_t>(mode) & 0x20000000) ? width() : 0;
    if (FitText(font(), fitted, size, limit, FitMode()) < 0)
        size = QSize(0, 0);
    return kOk;
}

bool CMyStatic::event(QEvent* event)
{
    // Qt would accept any user event it does not know; control messages answer for themselves.
    if (IsControlMessage(event))
        return HandleControlEvent(event);
    return QLabel::event(event);
}

void CMyStatic::paintEvent(QPaintEvent* event)
{
    if (!PaintsItself()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QString fitted = text_;
    QSize size;
    if (FitText(font(), fitted, size, width(), FitMode()) < 0)
        return;

    // The fitted box is clipped to the client area before it is placed.
    QRect box(0, 0, std::min(size.width(), width()), std::min(size.height(), height()));
    if (formatWord & kStaticCentreVertically)
        box.moveTop((height() - box.height()) / 2);
    const Qt::Alignment horizontal = alignment() & Qt::AlignHorizontal_Mask;
    // Example: a client width of 100, a fitted width of 60 and AlignHCenter put the box at left
    // 20; AlignRight puts its last pixel on column 99.
    if (horizontal & Qt::AlignHCenter)
        box.moveLeft((width() - box.width()) / 2);
    else if (horizontal & Qt::AlignRight)
        box.moveRight(width() - 1);

    int flags = Qt::AlignTop;
    flags |= (horizontal & Qt::AlignHCenter) ? Qt::AlignHCenter
             : (horizontal & Qt::AlignRight) ? Qt::AlignRight
                                             : Qt::AlignLeft;
    // Without the multi-line bit, line breaks in the text are not honoured.
    if (!(formatWord & kStaticMultiLine))
        flags |= Qt::TextSingleLine;
    painter.setFont(font());
    // Disabled text takes the palette's disabled colour instead of textColour.
    painter.setPen(isEnabled() ? textColour : palette().color(QPalette::Disabled, QPalette::WindowText));
    painter.drawText(box, flags, fitted);
}

} // namespace quillon
