/*
 * Shows Message values as Qt message boxes. The three helpers map the sink's icon, button and
 * answer enums to and from QMessageBox; Show chooses the thread and ShowHere builds and runs the
 * modal box. An icon without a match gives no icon, a button set without a match gives Ok alone,
 * and any result without a match reads as Cancel.
 */
#include "GuiMessageSink.h"

#include "DisplayText.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>

namespace quillon {

namespace {

QMessageBox::Icon ToIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ToButtons(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageButtons::RetryCancel:
        return QMessageBox::Retry | QMessageBox::Cancel;
    case MessageButtons::Ok:
        break;
    }
    return QMessageBox::Ok;
}

MessageAnswer ToAnswer(int button)
{
    switch (button) {
    case QMessageBox::Ok:
        return MessageAnswer::Ok;
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    case QMessageBox::Retry:
        return MessageAnswer::Retry;
    default:
        return MessageAnswer::Cancel;
    }
}

} // namespace

MessageAnswer GuiMessageSink::Show(const Message& message)
{
    QCoreApplication* application = QCoreApplication::instance();
    // With no application object, or on its thread, the box is shown at once; exec runs its own
    // event loop.
    if (application == nullptr || QThread::currentThread() == application->thread())
        return ShowHere(message);
    // The worker blocks until the UI thread has shown the box and has its answer.
    MessageAnswer answer = MessageAnswer::Cancel;
    // The lambda runs on the application's thread; capturing message and answer by reference holds
    // because this thread waits. Should the call never run, answer stays Cancel.
    QMetaObject::invokeMethod(
        application, [this, &message, &answer] { answer = ShowHere(message); }, Qt::BlockingQueuedConnection);
    return answer;
}

MessageAnswer GuiMessageSink::ShowHere(const Message& message) const
{
    // Caption and text are stored as Windows-1252 and converted to QString here.
    QMessageBox box(ToIcon(message.icon), FromCp1252(message.caption), FromCp1252(message.text),
                    ToButtons(message.buttons), parent_);
    if (message.topmost == Topmost::Yes)
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    // Every yes/no question here comes before something that cannot be undone (a write, a
    // replaced file, a quit): Return and Space take the safe answer.
    if (message.buttons == MessageButtons::YesNo || message.buttons == MessageButtons::YesNoCancel)
        box.setDefaultButton(QMessageBox::No);
    // exec returns the standard button that was pressed.
    return ToAnswer(box.exec());
}

} // namespace quillon
