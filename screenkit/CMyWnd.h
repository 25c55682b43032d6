#pragma once

#include <QSize>

#include <cstdint>

class QEvent;
class QWidget;

// What every own control shares: the style word and the answers to the control messages. A control
// class derives from its Qt widget first and from this second.
namespace quillon {

// The style bits every own control reads; each class adds its own in the upper bits.
enum CommonStyle : uint32_t {
    kStylePaintsItself = 0x0001, // the control draws its face itself, not through Qt's style
    kStyleFrozen = 0x0002,       // state requests and the mouse leave the face as it is
    kStyleTransparent = 0x0008,  // no background erase: the parent shows through
    kStyleFlatFace = 0x4000,     // a button's face is not inset and does not move when pressed
};

class CMyWnd {
public:
    explicit CMyWnd(QWidget* owner);
    virtual ~CMyWnd() = default;
    CMyWnd(const CMyWnd&) = delete;
    CMyWnd& operator=(const CMyWnd&) = delete;

    [[nodiscard]] virtual uint32_t GetStyle() const { return styleWord; }
    virtual void SetStyle(uint32_t word);
    virtual uint32_t ModifyStyle(uint32_t remove, uint32_t add);
    [[nodiscard]] virtual bool IsCreated() const { return created; }
    [[nodiscard]] virtual bool PaintsItself() const { return styleWord & kStylePaintsItself; }
    [[nodiscard]] virtual bool IsTransparent() const { return styleWord & kStyleTransparent; }
    [[nodiscard]] virtual bool IsFrozen() const { return styleWord & kStyleFrozen; }
    // Preferred size of the content; each class reads the mode its own way.
    virtual int Measure(QSize& size, int mode) = 0;
    // Enable (65537) and show (65538); true when the message was one of them.
    virtual bool HandleControlMessage(uint32_t message, uintptr_t wParam, intptr_t lParam);
    // Back to the class defaults.
    virtual void Reset() {}

protected:
    [[nodiscard]] static bool IsControlMessage(const QEvent* event);
    // Answers a control message event; true when the message was handled.
    bool HandleControlEvent(QEvent* event);

    QWidget* owner;
    bool created = false;
    uint32_t styleWord = 0;
};

} // namespace quillon
