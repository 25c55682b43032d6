#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <vector>

// An ordered set of control windows treated as one, such as the buttons of a radio group.
namespace quillon {

class CMyObjGroup : public QObject {
    Q_OBJECT
public:
    explicit CMyObjGroup(QObject* parent = nullptr);

    // Appends the control unless it is a member already; failure for null.
    [[nodiscard]] int Add(QWidget* control);
    [[nodiscard]] bool Contains(const QWidget* control) const;
    void Remove(const QWidget* control);
    void RemoveAll() { members_.clear(); }
    [[nodiscard]] int Count() const { return static_cast<int>(members_.size()); }
    [[nodiscard]] QWidget* At(int index) const;

    // Iteration in order; null after the last member.
    [[nodiscard]] QWidget* First();
    [[nodiscard]] QWidget* Next();

    // Sends a control message to every member, or only to `target`: enable, show and redraw act at
    // once, any other message is queued for the member. A member that no longer exists aborts the
    // broadcast with failure.
    [[nodiscard]] int Broadcast(uint32_t message, QWidget* target, uintptr_t wParam, intptr_t lParam);

private:
    std::vector<QPointer<QWidget>> members_;
    std::size_t cursor_ = 0;
};

} // namespace quillon
