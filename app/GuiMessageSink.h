#pragma once

#include "MessageSink.h"

class QWidget;

// Message boxes of the window. A box asked for by a worker thread is shown by the UI thread while
// the worker waits for the answer; workers never ask while they hold a lock.
namespace quillon {

class GuiMessageSink : public MessageSink {
public:
    MessageAnswer Show(const Message& message) override;

    // The window the boxes belong to; null shows them without a parent.
    void SetParentWindow(QWidget* window) { parent_ = window; }

private:
    [[nodiscard]] MessageAnswer ShowHere(const Message& message) const;

    QWidget* parent_ = nullptr;
};

} // namespace quillon
