/*
 * Turns messages posted to the window into actions. event() unpacks each DialogMessageEvent and
 * hands its three values to HandleMessage, which updates the link bits of stateFlags, moves
 * between screens or passes the message on to the active screen. Link changes and failed jobs post
 * MSG_STATE_CHANGED instead of refreshing at once, so the screen's contents, its controls and the
 * configuration display are redrawn later in one place. Queued link frames are drained only when
 * MSG_FRAMES_QUEUED arrives. Key events of any widget in this window reach HandleKey through
 * eventFilter, which tracks Shift in stateFlags.
 */
#include "CQuillonDlg.h"

#include "DialogMessageEvent.h"
#include "LinkMessages.h"
#include "LinkPacket.h"
#include "ScreenMessages.h"
#include "ScreenRegistry.h"
#include "Switches.h"

#include <QKeyEvent>


// The private messages of screens and link threads, and the keyboard rules of the window.
namespace quillon {

namespace {

// Status telegrams of two kinds that no screen wants to see.
bool IsFilteredFrame(const LinkPacket& frame)
{
    // Only bytes 1 and 6 decide; every other frame reaches the screen.
    const uint8_t kind = frame.data[1];
    const uint8_t detail = frame.data[6];
    return (kind == 0x42 && detail == 0x26) || (kind == 0x49 && detail == 0x2C);
}

} // namespace

bool CQuillonDlg::event(QEvent* event)
{
    // The custom event is consumed by returning true; every other event type goes to QDialog
    // unchanged.
    if (event->type() == DialogMessageEvent::EventType()) {
        const auto* message = static_cast<DialogMessageEvent*>(event);
        HandleMessage(message->Message(), message->WParam(), message->LParam());
        return true;
    }
    return QDialog::event(event);
}

void CQuillonDlg::HandleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    // Forwards the current message unchanged and ignores the screen's result; with no active
    // screen the message is dropped.
    const auto toScreen = [&] {
        if (activeScreen)
            static_cast<void>(activeScreen->OnMessage(message, wParam, lParam));
    };
    switch (message) {
    case MSG_UPDATE_CONTROLS:
        if (activeScreen)
            activeScreen->UpdateControls();
        break;
    case MSG_REDRAW:
        update();
        break;
    case MSG_LINK_SEARCHING:
        // kStateLinkLost is set only if the link had been ready before, so a search that follows
        // no ready link is not marked as a loss.
        if (stateFlags & kStateLinkReady)
            stateFlags |= kStateLinkLost;
        stateFlags &= ~kStateLinkBits;
        Post(MSG_STATE_CHANGED, 0, 0);
        break;
    case MSG_LINK_FOUND:
        // A found link counts as ready only when the context has a port; otherwise the link bits
        // are cleared just as in a search.
        if (link.Context().HasPort())
            stateFlags = (stateFlags | kStateLinkReady) & ~kStateLinkLost;
        else
            stateFlags &= ~kStateLinkBits;
        Post(MSG_STATE_CHANGED, 0, 0);
        toScreen();
        break;
    case MSG_JOB_FAILED:
        toScreen();
        // The screen sees the failure first, then timer 0 is stopped.
        KillTimer(0);
        Post(MSG_STATE_CHANGED, 0, 0);
        break;
    case MSG_STATE_CHANGED:
        if (activeScreen) {
            activeScreen->UpdateContents();
            activeScreen->UpdateControls();
        }
        ShowConfiguration();
        break;
    case MSG_GOTO_SCREEN:
        // wParam carries the screen number; a number without a screen class leaves the current
        // screen in place.
        static_cast<void>(SwitchToScreen(static_cast<int>(wParam), Fallback::No));
        break;
    case MSG_FRAMES_QUEUED:
        TakeQueuedFrames();
        break;
    case MSG_LINK_RESTART:
        OnLinkRestart();
        break;
    case MSG_LINK_STOPPED:
        close();
        break;
    case MSG_LINK_ANSWER:
        OnLinkAnswer(static_cast<uint32_t>(wParam));
        break;
    case MSG_ENTER_MODE:
        // wParam is the work area and lParam the screen, 0 meaning the area's first screen.
        static_cast<void>(EnterMode(static_cast<int>(wParam), static_cast<int>(lParam)));
        break;
    default: // job done, sensor job done and every other message
        toScreen();
        break;
    }
}

void CQuillonDlg::OnLinkRestart()
{
    listener.Start();
    LeaveScreenNeedingLink();
}

void CQuillonDlg::OnLinkAnswer(uint32_t ticket)
{
    LinkAnswer answer;
    // A ticket for which TakeAnswer yields nothing ends here.
    if (!requests.TakeAnswer(ticket, answer))
        return;
    // An answer for a screen that has gone is dropped: that screen kept the window's controls
    // disabled while it waited, so only a lost link can have taken the user elsewhere.
    if (activeScreen && activeScreen->ScreenNumber() == answer.asker)
        activeScreen->OnLinkAnswer(answer);
}

void CQuillonDlg::LeaveScreenNeedingLink()
{
    // With kSwitchEW set, the screen stays even though the link is gone.
    if (!activeScreen || (stateFlags & kSwitchEW))
        return;
    const ScreenInfo* row = FindScreenInfo(activeScreen->ScreenNumber());
    // The switch is posted, not done here, so it runs after the current message has been handled;
    // an unknown screen or one with kNoScreen stays.
    if (row != nullptr && row->linkLostScreen != kNoScreen)
        Post(MSG_GOTO_SCREEN, static_cast<uintptr_t>(row->linkLostScreen), 0);
}

void CQuillonDlg::TakeQueuedFrames()
{
    LinkPacket frame;
    // Loops until PopFrame returns a negative value, so the queue is emptied even while no screen
    // is active.
    while (link.PopFrame(frame) >= 0) {
        // Frames of no screen are taken and dropped.
        if (activeScreen && !IsFilteredFrame(frame))
            activeScreen->OnFrame(&frame);
    }
}

bool CQuillonDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Returning false lets Qt deliver the event normally.
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // Keys aimed at another top-level window, such as a message box, are left to that window.
    if (widget == nullptr || widget->window() != this)
        return false;
    return HandleKey(event);
}

bool CQuillonDlg::HandleKey(QEvent* event)
{
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool shift = key->key() == Qt::Key_Shift;
    // On release only Shift is consumed, clearing its flag.
    if (event->type() == QEvent::KeyRelease) {
        if (!shift)
            return false;
        stateFlags &= ~kStateShiftDown;
        return true;
    }
    switch (key->key()) {
    case Qt::Key_Shift:
        stateFlags |= kStateShiftDown;
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (activeScreen) {
            // Qt reports Shift+Tab as Backtab; the Shift flag covers a plain Tab seen while Shift
            // is held.
            if ((stateFlags & kStateShiftDown) || key->key() == Qt::Key_Backtab)
                activeScreen->FocusPrevious();
            else
                activeScreen->FocusNext();
        }
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return true; // the window never closes by keyboard
    case Qt::Key_F1:
        ShowInfo();
        return true;
    default:
        // Any other key is delivered normally.
        return false;
    }
}

} // namespace quillon
