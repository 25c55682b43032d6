#pragma once

#include <QEvent>

#include <cstdint>

// A private window message of the dialog as a queued Qt event. Posting is thread-safe, so worker
// threads and screens use the same road.
namespace quillon {

class DialogMessageEvent : public QEvent {
public:
    DialogMessageEvent(uint32_t message, uintptr_t wParam, intptr_t lParam);

    [[nodiscard]] static QEvent::Type EventType();

    [[nodiscard]] uint32_t Message() const { return message_; }
    [[nodiscard]] uintptr_t WParam() const { return wParam_; }
    [[nodiscard]] intptr_t LParam() const { return lParam_; }

private:
    uint32_t message_;
    uintptr_t wParam_;
    intptr_t lParam_;
};

} // namespace quillon
