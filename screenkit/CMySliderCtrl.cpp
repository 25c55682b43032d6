#include "CMySliderCtrl.h"

#include "Status.h"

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
    update();
}

bool CMySliderCtrl::event(QEvent* event)
{
    // Qt would accept any user event it does not know; control messages answer for themselves.
    if (IsControlMessage(event))
        return HandleControlEvent(event);
    return QSlider::event(event);
}

} // namespace quillon
