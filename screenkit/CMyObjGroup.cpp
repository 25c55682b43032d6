/*
 * Keeps an ordered list of widgets held by QPointer, so a destroyed member reads as null instead
 * of dangling, and sends control messages to them. Add refuses null and duplicates, so the list
 * acts as a set in insertion order. First and Next share one cursor, so only one walk at a time is
 * meaningful. Broadcast acts directly on show, enable and redraw and queues every other message
 * through PostControlMessage.
 */
#include "CMyObjGroup.h"

#include "ControlMessageEvent.h"
#include "Status.h"

#include <algorithm>

namespace quillon {

namespace {

int Deliver(QWidget* member, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    // A null member, such as a destroyed widget, gives kFailed, which stops Broadcast.
    if (member == nullptr)
        return kFailed;
    switch (message) {
    case kCtlShow:
        member->setVisible(wParam != 0);
        break;
    case kCtlEnable:
        member->setEnabled(wParam != 0);
        break;
    case kCtlRedraw:
        member->update();
        break;
    default:
        PostControlMessage(member, message, wParam, lParam);
        break;
    }
    return kOk;
}

} // namespace

CMyObjGroup::CMyObjGroup(QObject* parent) : QObject(parent) {}

int CMyObjGroup::Add(QWidget* control)
{
    if (control == nullptr)
        return kFailed;
    if (!Contains(control))
        members_.emplace_back(control);
    return kOk;
}

bool CMyObjGroup::Contains(const QWidget* control) const
{
    return control != nullptr && std::any_of(members_.begin(), members_.end(),
                                             [control](const QPointer<QWidget>& m) { return m == control; });
}

void CMyObjGroup::Remove(const QWidget* control)
{
    // Removing a widget that is not a member does nothing.
    std::erase_if(members_, [control](const QPointer<QWidget>& m) { return m == control; });
}

QWidget* CMyObjGroup::At(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return members_[static_cast<std::size_t>(index)];
}

QWidget* CMyObjGroup::First()
{
    cursor_ = 0;
    return Next();
}

QWidget* CMyObjGroup::Next()
{
    // Past the end, Next keeps returning null until First resets the cursor.
    if (cursor_ >= members_.size())
        return nullptr;
    return members_[cursor_++];
}

int CMyObjGroup::Broadcast(uint32_t message, QWidget* target, uintptr_t wParam, intptr_t lParam)
{
    // With a target, only that widget receives the message, whether or not it is a member.
    if (target != nullptr)
        return Deliver(target, message, wParam, lParam);
    // A copy: a member may leave the group while it handles the message.
    const auto members = members_;
    for (const QPointer<QWidget>& member : members)
        if (Deliver(member, message, wParam, lParam) < 0)
            return kFailed;
    return kOk;
}

} // namespace quillon
