/*
 * Wraps a message number and its two parameters in a Qt event whose type is registered once and
 * shared by every instance.
 */
#include "DialogMessageEvent.h"

namespace quillon {

DialogMessageEvent::DialogMessageEvent(uint32_t message, uintptr_t wParam, intptr_t lParam)
    : QEvent(EventType()), message_(message), wParam_(wParam), lParam_(lParam)
{
}

QEvent::Type DialogMessageEvent::EventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

} // namespace quillon
