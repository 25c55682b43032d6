#include "CMyWnd.h"

#include "Colours.h"
#include "ControlMessageEvent.h"

#include <QPainter>
#include <QWidget>

namespace quillon {

CMyWnd::CMyWnd(QWidget* owner) : owner(owner) {}

void CMyWnd::SetStyle(uint32_t word)
{
    styleWord = word;
    // A transparent control skips the background erase, so the parent shows through.
    if (owner != nullptr) {
        owner->setAutoFillBackground(!IsTransparent());
        owner->update();
    }
}

uint32_t CMyWnd::ModifyStyle(uint32_t remove, uint32_t add)
{
    SetStyle((styleWord & ~remove) | add);
    return styleWord;
}

bool CMyWnd::UsesColourArea() const
{
    return (styleWord & kStyleColourArea) && !colourArea.isEmpty();
}

bool CMyWnd::UsesColourMargins() const
{
    return (styleWord & kStyleColourMargins) && !colourMargins.isNull();
}

bool CMyWnd::HasImageBackground()
{
    return (styleWord & kStyleImageBackground) && backgroundImage.IsCurrentLoaded();
}

bool CMyWnd::UsesImageArea() const
{
    return (styleWord & kStyleImageArea) && !imageArea.isEmpty();
}

bool CMyWnd::UsesImageMargins() const
{
    return (styleWord & kStyleImageMargins) && !imageMargins.isNull();
}

bool CMyWnd::HandleControlMessage(uint32_t message, uintptr_t wParam, intptr_t, intptr_t* result)
{
    if (owner == nullptr || (message != kCtlEnable && message != kCtlShow))
        return false;
    if (message == kCtlEnable)
        owner->setEnabled(wParam != 0);
    else
        owner->setVisible(wParam != 0);
    if (result != nullptr)
        *result = 0;
    return true;
}

bool CMyWnd::IsControlMessage(const QEvent* event)
{
    return event->type() == ControlMessageEvent::EventType();
}

bool CMyWnd::HandleControlEvent(QEvent* event)
{
    if (!IsControlMessage(event))
        return false;
    const auto* message = static_cast<ControlMessageEvent*>(event);
    intptr_t result = 0;
    const bool handled = HandleControlMessage(message->Message(), message->WParam(), message->LParam(), &result);
    event->setAccepted(handled);
    return handled;
}

void CMyWnd::Reset()
{
    ResetBackground();
}

void CMyWnd::ResetBackground()
{
    backgroundColours.clear();
    backgroundImage.Clear();
    imageArea = {};
    imageMargins = {};
    colourArea = {};
    colourMargins = {};
}

void CMyWnd::PaintBackground(QPainter& painter, const QRect& client)
{
    if (styleWord & (kStyleColourBackground | kStyleVerticalGradient))
        PaintColours(painter, client);
    if (HasImageBackground())
        PaintImage(painter, client);
}

void CMyWnd::PaintColours(QPainter& painter, const QRect& client)
{
    QRect area = UsesColourArea() ? colourArea : client;
    if (UsesColourMargins())
        area = area.marginsRemoved(colourMargins);
    if (area.isEmpty() || backgroundColours.empty())
        return;
    if (backgroundColours.size() == 1) {
        painter.fillRect(area, ColourFromBgr(backgroundColours.front()));
        return;
    }
    // n colours make n - 1 equal bands, each a gradient between neighbours.
    const bool vertical = IsVerticalGradient();
    const int bands = static_cast<int>(backgroundColours.size()) - 1;
    const int length = vertical ? area.height() : area.width();
    for (int i = 0; i < bands; ++i) {
        const int begin = i * length / bands;
        const int end = (i + 1) * length / bands;
        const QRect band = vertical ? QRect(area.left(), area.top() + begin, area.width(), end - begin)
                                    : QRect(area.left() + begin, area.top(), end - begin, area.height());
        FillGradient(painter, band, ColourFromBgr(backgroundColours[static_cast<std::size_t>(i)]),
                     ColourFromBgr(backgroundColours[static_cast<std::size_t>(i) + 1]),
                     vertical ? Qt::Vertical : Qt::Horizontal);
    }
}

void CMyWnd::PaintImage(QPainter& painter, const QRect& client)
{
    QRect area = UsesImageArea() ? imageArea : client;
    if (UsesImageMargins())
        area = area.marginsRemoved(imageMargins);
    if (area.isEmpty())
        return;
    const QSize frame = backgroundImage.FrameSize(backgroundImage.Current());
    const int tileWidth = TilesHorizontally() && frame.width() > 0 ? frame.width() : area.width();
    const int tileHeight = TilesVertically() && frame.height() > 0 ? frame.height() : area.height();
    painter.save();
    painter.setClipRect(area, Qt::IntersectClip);
    for (int y = area.top(); y <= area.bottom(); y += tileHeight)
        for (int x = area.left(); x <= area.right(); x += tileWidth)
            (void)backgroundImage.Draw(backgroundImage.Transparency(), QRect(x, y, tileWidth, tileHeight), {},
                                       painter, backgroundImage.DrawFlags());
    painter.restore();
}

} // namespace quillon
