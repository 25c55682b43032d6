/*
 * Turns Qt mouse, key, focus and enable events into two words: status (checked, hot) and drawState
 * (pressed, disabled, focus). Every change to either word re-selects the frame shown from the
 * image strip and schedules a repaint. SetState is the single path for check and hot changes and
 * does nothing while IsFrozen() holds. A radio that becomes checked unchecks the other radios of
 * its group. LinkRadio and UnlinkRadio keep the groups symmetric, so each member lists every other
 * member.
 */
#include "CMyButton.h"

#include "ControlMessageEvent.h"
#include "FontTable.h"
#include "Status.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

namespace quillon {

CMyButton::CMyButton(QWidget* parent) : QAbstractButton(parent), CMyWnd(this)
{
    // Mouse tracking delivers mouseMoveEvent without a held button, which hover lighting relies
    // on.
    setMouseTracking(true);
    // Reset clears every field first, then the creation defaults replace the layout word, draw
    // flags and key colour. In the other order the zeroed layout would remain.
    CMyButton::Reset();
    ApplyCreationDefaults();
}

CMyButton::~CMyButton()
{
    // Other members must not keep a dangling entry for this button.
    UnlinkRadio(nullptr);
}

void CMyButton::ApplyCreationDefaults()
{
    created = true;
    // drawState is zeroed so RefreshState compares against "nothing pressed, disabled or focused".
    // It only re-selects the frame when the widget differs from that.
    drawState = 0;
    layoutWord = kDefaultButtonLayout;
    status &= ~kStatusChecked;
    images.SetDrawFlags(kDefaultButtonImageFlags);
    images.SetTransparency(kDisabledKeyColour);
    RefreshState();
}

// Leaves no bitmaps, a zero layout word (bitmap and text at the near edges), no status, and no
// radio group. SelectFrame runs after status is cleared, so the frame matches the unchecked, cold
// state.
void CMyButton::Reset()
{
    drawState = 0;
    images.Clear();
    images.SetDrawFlags(0);
    images.SetTransparency(kDefaultKeyColour);
    faceRect = {};
    textRect = {};
    status = 0;
    layoutWord = 0;
    contentMargins = QMargins(2, 2, 2, 2);
    UnlinkRadio(nullptr);
    SelectFrame();
    update();
}

void CMyButton::SetStyle(uint32_t word)
{
    CMyWnd::SetStyle(word);
    // Check boxes and radio buttons always take the focus.
    const bool refuses = (word & kButtonNoFocus) && !(word & (kButtonCheckBox | kButtonRadio));
    setFocusPolicy(refuses ? Qt::NoFocus : Qt::StrongFocus);
    // The chosen frame depends on style bits (keep-frame, toggle, radio, check box), so it is
    // re-chosen after every style change.
    SelectFrame();
}

bool CMyButton::IsChecked() const
{
    // The checked bit only counts for toggles, radios and check boxes. On a plain push button the
    // bit reads as unchecked, so the checked frame never shows.
    return (status & kStatusChecked) && (styleWord & (kButtonToggle | kButtonRadio | kButtonCheckBox));
}

int CMyButton::FrameForState() const
{
    // The order sets priority: disabled over checked, checked over pressed, pressed over hot. E.g.
    // a checked toggle that is pressed and hot still shows kFrameChecked.
    if (styleWord & kButtonKeepFrame)
        return frame;
    const bool disabled = drawState & kDrawDisabled;
    if (disabled && IsChecked())
        return kFrameDisabledChecked;
    if (disabled)
        return kFrameDisabled;
    if (IsChecked())
        return kFrameChecked;
    if (drawState & kDrawPressed)
        return kFramePressed;
    if (status & kStatusHot)
        return kFrameHot;
    return kFrameNormal;
}

void CMyButton::SelectFrame()
{
    frame = FrameForState();
    images.SelectFrame(frame);
}

void CMyButton::RefreshState()
{
    uint32_t state = 0;
    if (isDown())
        state |= kDrawPressed;
    if (!isEnabled())
        state |= kDrawDisabled;
    if (hasFocus())
        state |= kDrawFocus;
    // Mouse moves call this constantly; returning when nothing changed avoids a repaint each time.
    if (state == drawState)
        return;
    drawState = state;
    SelectFrame();
    update();
}

void CMyButton::SetState(int request)
{
    if (IsFrozen())
        return;
    uint32_t next = status;
    if (request & kStateCheck)
        next |= kStatusChecked;
    // Uncheck is applied after check, so a request carrying both leaves the button unchecked;
    // likewise hot plus cold ends cold.
    if (request & kStateUncheck)
        next &= ~kStatusChecked;
    if (request & kStateHot)
        next |= kStatusHot;
    if (request & kStateCold)
        next &= ~kStatusHot;
    if (next == status)
        return;
    // Only an unchecked-to-checked change clears the rest of the group; re-checking a checked
    // radio already returned above.
    const bool nowChecked = !(status & kStatusChecked) && (next & kStatusChecked);
    status = next;
    if (nowChecked && IsRadio())
        UncheckOtherRadios();
    SelectFrame();
    update();
}

void CMyButton::UncheckOtherRadios()
{
    // The group never holds this button itself, because LinkRadio skips a == b. Each uncheck goes
    // through SetState, so a frozen member keeps its check. The broadcast that follows queues
    // kCtlCheck with 0 for every member, which HandleControlMessage turns into SetCheck(false).
    for (int i = 0; i < group.Count(); ++i)
        if (auto* other = qobject_cast<CMyButton*>(group.At(i)); other != nullptr && other->IsRadio())
            other->SetState(kStateUncheck);
    (void)group.Broadcast(kCtlCheck, nullptr, 0, 0);
}

int CMyButton::SetBitmaps(const std::array<std::string, 6>& paths)
{
    images.Clear();
    for (const std::string& path : paths)
        images.AddFrame(path);
    // Loading is checked only after all six frames are added, so one failed file empties the whole
    // strip and returns kFailed. A bitmap-drawn button then paints its outline instead.
    for (int i = 0; i < images.Count(); ++i) {
        if (!images.IsLoaded(i)) {
            images.Clear();
            update();
            return kFailed;
        }
    }
    SelectFrame();
    update();
    return kOk;
}

void CMyButton::SetLayout(uint32_t word)
{
    if (word == layoutWord)
        return;
    layoutWord = word;
    update();
}

void CMyButton::SetImageDrawFlags(uint32_t flags)
{
    images.SetDrawFlags(flags);
    update();
}

void CMyButton::SetTransparentColour(uint32_t colour)
{
    images.SetTransparency(colour);
    update();
}

void CMyButton::SetFaceRect(const QRect& rect)
{
    faceRect = rect;
    update();
}

void CMyButton::SetTextRect(const QRect& rect)
{
    textRect = rect;
    update();
}

void CMyButton::SetContentMargins(const QMargins& margins)
{
    contentMargins = margins;
    update();
}

int CMyButton::LinkRadio(CMyButton* other)
{
    if (other == nullptr || !IsRadio() || !other->IsRadio() || other == this)
        return kFailed;
    // Everyone of either group ends up linked with everyone else.
    std::vector<CMyButton*> all{this, other};
    // Collects both buttons plus both groups without duplicates, dropping members that are not
    // CMyButton. E.g. linking A (group {B}) with C (group {D}) gives {A, C, B, D}, and each ends
    // up linked to the other three.
    for (const CMyButton* source : {this, other})
        for (int i = 0; i < source->group.Count(); ++i)
            if (auto* member = qobject_cast<CMyButton*>(source->group.At(i)))
                if (std::find(all.begin(), all.end(), member) == all.end())
                    all.push_back(member);
    // Add ignores members already present, so existing links are left as they are.
    for (CMyButton* a : all)
        for (CMyButton* b : all)
            if (a != b)
                (void)a->group.Add(b);
    return kOk;
}

void CMyButton::UnlinkRadio(CMyButton* other)
{
    if (other != nullptr) {
        group.Remove(other);
        other->group.Remove(this);
        return;
    }
    // This button is taken out of every member's list before its own list is cleared, keeping the
    // groups symmetric. The remaining members stay linked to each other.
    for (int i = 0; i < group.Count(); ++i)
        if (auto* member = qobject_cast<CMyButton*>(group.At(i)))
            member->group.Remove(this);
    group.RemoveAll();
}

int CMyButton::Measure(QSize& size, int mode)
{
    // Mode bit 0x2000 reports the current widget size unchanged.
    if (mode & 0x2000) {
        size = this->size();
        return kOk;
    }
    const QFontMetrics metrics(font());
    // With mode bit 0x800 the text wraps at the current width; otherwise the 0x7FFF limit only
    // breaks lines at explicit line breaks.
    const int limit = (mode & 0x800) ? width() : 0x7FFF;
    const QRect box = metrics.boundingRect(QRect(0, 0, limit, 0x7FFF), Qt::TextWordWrap, text());
    // Adds 20 to the text width and never goes below 18 in height; e.g. text of 60×14 gives 80×18.
    size = QSize(box.width() + 20, std::max(box.height(), 18));
    return kOk;
}

QSize CMyButton::sizeHint() const
{
    // Measure is not const, hence the cast; mode 0 measures unwrapped text.
    QSize size;
    (void)const_cast<CMyButton*>(this)->Measure(size, 0);
    return size;
}

bool CMyButton::HandleControlMessage(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    // A nonzero wParam checks and zero unchecks; this is how the group broadcast from
    // UncheckOtherRadios reaches each member. Other messages go to CMyWnd, whose result is
    // returned.
    if (message == kCtlCheck) {
        SetCheck(wParam != 0);
    } else if (message == kCtlRedraw) {
        update();
    } else {
        return CMyWnd::HandleControlMessage(message, wParam, lParam);
    }
    return true;
}

bool CMyButton::event(QEvent* event)
{
    // Qt would accept any user event it does not know; control messages answer for themselves.
    if (IsControlMessage(event))
        return HandleControlEvent(event);
    return QAbstractButton::event(event);
}

void CMyButton::mousePressEvent(QMouseEvent* event)
{
    if (IsFrozen()) {
        event->accept(); // swallowed: a frozen button never goes down
        return;
    }
    QAbstractButton::mousePressEvent(event);
    // Runs after the base class has set the down state, so the pressed frame shows.
    RefreshState();
}

void CMyButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Quick repeated clicks each count as a click.
    mousePressEvent(event);
}

void CMyButton::mouseReleaseEvent(QMouseEvent* event)
{
    // Only a left-button release inside the widget counts, so pressing and then dragging off
    // before releasing leaves the check state unchanged.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        TakeClick();
    QAbstractButton::mouseReleaseEvent(event);
    RefreshState();
}

void CMyButton::TakeClick()
{
    // A radio only ever checks itself on a click; it is unchecked by another radio in its group.
    // Check boxes and toggles flip, and plain push buttons are unchanged.
    if (IsRadio())
        SetState(kStateCheck);
    else if (IsCheckBox() || IsToggle())
        SetState(IsChecked() ? kStateUncheck : kStateCheck);
}

void CMyButton::mouseMoveEvent(QMouseEvent* event)
{
    QAbstractButton::mouseMoveEvent(event);
    RefreshState();
    // While the left button is held over a button that is not hot, nothing changes, so a drag does
    // not light it up.
    if ((event->buttons() & Qt::LeftButton) && !IsHot())
        return;
    // Leaving the rectangle always clears hot; being inside only sets it when hover tracking is
    // on.
    if (!rect().contains(event->position().toPoint()))
        SetState(kStateCold);
    else if ((styleWord & kButtonHoverTracking) && !IsHot())
        SetState(kStateHot);
}

void CMyButton::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    if ((styleWord & kButtonHoverTracking) && !IsHot())
        SetState(kStateHot);
}

void CMyButton::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    // Hot is cleared on leave whatever the style.
    SetState(kStateCold);
}

void CMyButton::focusInEvent(QFocusEvent* event)
{
    QAbstractButton::focusInEvent(event);
    RefreshState();
}

void CMyButton::focusOutEvent(QFocusEvent* event)
{
    QAbstractButton::focusOutEvent(event);
    // Losing focus clears hot as well as the focus state.
    SetState(kStateCold);
    RefreshState();
}

void CMyButton::keyPressEvent(QKeyEvent* event)
{
    QAbstractButton::keyPressEvent(event);
    RefreshState();
}

void CMyButton::keyReleaseEvent(QKeyEvent* event)
{
    // Space presses the focused button as a click does, check boxes and radios included.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat() && isDown())
        TakeClick();
    // The base class runs after TakeClick because it releases the button; checking isDown after it
    // would no longer see the press.
    QAbstractButton::keyReleaseEvent(event);
    RefreshState();
}

void CMyButton::changeEvent(QEvent* event)
{
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        // A disabled button drops hot, so it does not come back lit when enabled again.
        if (!isEnabled())
            SetState(kStateCold);
        RefreshState();
    }
}

} // namespace quillon
