#pragma once

#include <QEvent>

#include <cstdint>

// A private window message (its number and two parameters) as a queued Qt event. Each tag is an
// event type of its own, so the controls' messages and the dialog's never meet; posting is
// thread-safe, so worker threads and screens use the same road.
namespace quillon {

template <class Tag>
class MessageEvent : public QEvent {
public:
    MessageEvent(uint32_t message, uintptr_t wParam, intptr_t lParam)
        : QEvent(EventType()), message_(message), wParam_(wParam), lParam_(lParam)
    {
    }

    // Registered with Qt when first asked for.
    [[nodiscard]] static QEvent::Type EventType()
    {
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }

    [[nodiscard]] uint32_t Message() const { return message_; }
    [[nodiscard]] uintptr_t WParam() const { return wParam_; }
    [[nodiscard]] intptr_t LParam() const { return lParam_; }

private:
    uint32_t message_;
    uintptr_t wParam_;
    intptr_t lParam_;
};

} // namespace quillon
