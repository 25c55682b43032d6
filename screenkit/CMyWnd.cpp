/*
 * Keeps the style word of one control, applies it to the owning widget, and answers the enable and
 * show control messages arriving as ControlMessageEvent.
 */
#include "CMyWnd.h"

#include "ControlMessageEvent.h"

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
    // Removal comes first, so a bit in both masks ends set: style 0x9 with remove 0x8 and add 0x2
    // gives 0x3.
    SetStyle((styleWord & ~remove) | add);
    return styleWord;
}

bool CMyWnd::HandleControlMessage(uint32_t message, uintptr_t wParam, intptr_t)
{
    // Check, redraw and any other message, or a control without an owner, return false here.
    if (owner == nullptr || (message != kCtlEnable && message != kCtlShow))
        return false;
    if (message == kCtlEnable)
        owner->setEnabled(wParam != 0);
    else
        owner->setVisible(wParam != 0);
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
    const bool handled = HandleControlMessage(message->Message(), message->WParam(), message->LParam());
    // The event's accepted flag follows the answer.
    event->setAccepted(handled);
    return handled;
}

} // namespace quillon
