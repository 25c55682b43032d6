#include "CMySliderCtrl.h"

#include "Status.h"

#include <QPainter>

namespace quillon {

CMySliderCtrl::CMySliderCtrl(QWidget* parent) : QSlider(Qt::Horizontal, parent), CMyWnd(this)
{
    created = true;
}

int CMySliderCtrl::Measure(QSize& size, int)
{
    size = this->size();
    return kOk;
}

void CMySliderCtrl::Reset()
{
    ResetBackground();
    update();
}

bool CMySliderCtrl::event(QEvent* event)
{
    // Qt would accept any user event it does not know; control messages answer for themselves.
    if (IsControlMessage(event))
        return HandleControlEvent(event);
    return QSlider::event(event);
}

void CMySliderCtrl::paintEvent(QPaintEvent* event)
{
    if (PaintsItself()) {
        // The background stops 2 pixels short across the slider, as under the standard channel.
        QPainter painter(this);
        const QRect area = orientation() == Qt::Horizontal ? rect().adjusted(0, 0, 0, -2) : rect().adjusted(0, 0, -2, 0);
        PaintBackground(painter, area);
    }
    QSlider::paintEvent(event);
}

} // namespace quillon
