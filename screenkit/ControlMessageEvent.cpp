/*
 * Wraps a control message in a ControlMessageEvent and delivers it queued or at once; a null
 * target is ignored.
 */
#include "ControlMessageEvent.h"

#include <QCoreApplication>
#include <QWidget>

#include <memory>

namespace quillon {

void PostControlMessage(QWidget* target, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    if (target == nullptr)
        return;
    auto event = std::make_unique<ControlMessageEvent>(message, wParam, lParam);
    QCoreApplication::postEvent(target, event.release()); // the queue owns it from here
}

bool SendControlMessage(QWidget* target, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    if (target == nullptr)
        return false;
    ControlMessageEvent event(message, wParam, lParam);
    // The event lives on the stack, since sendEvent returns only after the widget has answered.
    return QCoreApplication::sendEvent(target, &event);
}

} // namespace quillon
