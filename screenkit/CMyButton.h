#pragma once

#include "ButtonLayout.h"
#include "CMyObjGroup.h"
#include "CMyWnd.h"
#include "ImageStrip.h"

#include <QAbstractButton>
#include <QMargins>
#include <QRect>

#include <array>
#include <cstdint>
#include <string>

// The program's one button: push button, toggle, check box or radio button showing one of six
// state bitmaps and a placed text. The state is turned into a frame index whenever it changes;
// painting only draws that frame.
namespace quillon {

enum ButtonStyle : uint32_t {
    kButtonKeepFrame = 0x00008000,   // the shown frame is never changed automatically
    kButton3D = 0x00080000,
    kButtonToggle = 0x00100000,
    kButtonRadio = 0x00200000,
    kButtonNoFocus = 0x00400000,
    kButtonCheckBox = 0x00800000,
    kButtonDrawText = 0x01000000,
    kButtonNoGlyph = 0x02000000,
    kButtonDrawBitmaps = 0x04000000,
    kButtonHoverTracking = 0x40000000,
    kButtonFocusFrame = 0x80000000,
};

// Requests of SetState.
enum ButtonRequest : int { kStateCheck = 1, kStateUncheck = 2, kStateHot = 8, kStateCold = 16 };

// The six frames of the state bitmaps.
enum ButtonFrame : int {
    kFramePressed = 0,
    kFrameHot = 1,
    kFrameDisabledChecked = 2,
    kFrameDisabled = 3,
    kFrameChecked = 4,
    kFrameNormal = 5,
};

// The kinds of button the window shows.
// An image button that lights up under the mouse: back, next, work areas, the routing buttons.
inline constexpr uint32_t kImageButtonStyle =
    kStylePaintsItself | kStyleTransparent | kStyleFlatFace | kButtonDrawBitmaps | kButtonHoverTracking;
// The same, staying pressed until another is pressed: languages and tabs.
inline constexpr uint32_t kImageToggleStyle = kImageButtonStyle | kButtonToggle;
// A check box with its text; it shows no bitmap frames, so the frame never changes.
inline constexpr uint32_t kTextCheckBoxStyle =
    kStylePaintsItself | kStyleTransparent | kButtonKeepFrame | kButtonCheckBox | kButtonDrawText;
// A radio button drawn by its bitmaps, with its text, lighting up under the mouse.
inline constexpr uint32_t kImageRadioStyle = kStylePaintsItself | kStyleTransparent | kButtonRadio | kButtonDrawText |
                                             kButtonDrawBitmaps | kButtonHoverTracking;

inline constexpr uint32_t kDefaultButtonLayout =
    kLayoutHighBits | kLayoutTextFromBitmapTop | BitmapAt(Place::Half, Place::Half) | TextAt(Place::Half, Place::Half);
inline constexpr uint32_t kDefaultButtonImageFlags = kDrawAtNaturalSizeCentred | kDrawSmoothFixed;

class CMyButton : public QAbstractButton, public CMyWnd {
    Q_OBJECT
public:
    explicit CMyButton(QWidget* parent = nullptr);
    ~CMyButton() override;

    // 1 check, 2 uncheck, 8 hot, 16 not hot; ignored while frozen.
    void SetState(int request);
    void SetCheck(bool on) { SetState(on ? kStateCheck : kStateUncheck); }
    [[nodiscard]] bool IsChecked() const;
    [[nodiscard]] bool IsHot() const { return status & kStatusHot; }
    [[nodiscard]] int CurrentFrame() const { return frame; }

    // Six files in frame order; all must load, otherwise the button is left without bitmaps.
    [[nodiscard]] int SetBitmaps(const std::array<std::string, 6>& paths);
    [[nodiscard]] ImageStrip& Images() { return images; }
    void SetLayout(uint32_t word);
    [[nodiscard]] uint32_t Layout() const { return layoutWord; }
    void SetImageDrawFlags(uint32_t flags);
    void SetTransparentColour(uint32_t colour);
    void SetFaceRect(const QRect& rect);
    void SetTextRect(const QRect& rect);
    void SetContentMargins(const QMargins& margins);

    // Joins the two buttons' radio groups into one; both must be radio buttons.
    [[nodiscard]] int LinkRadio(CMyButton* other);
    // Leaves `other`'s group, or every group when null.
    void UnlinkRadio(CMyButton* other = nullptr);
    [[nodiscard]] const CMyObjGroup& Group() const { return group; }

    [[nodiscard]] bool IsToggle() const { return styleWord & kButtonToggle; }
    [[nodiscard]] bool IsRadio() const { return styleWord & kButtonRadio; }
    [[nodiscard]] bool IsCheckBox() const { return styleWord & kButtonCheckBox; }

    void SetStyle(uint32_t word) override;
    int Measure(QSize& size, int mode) override;
    bool HandleControlMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    void Reset() override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    static constexpr uint32_t kStatusChecked = 0x1;
    static constexpr uint32_t kStatusHot = 0x8;
    static constexpr uint32_t kDrawPressed = 0x10000000;
    static constexpr uint32_t kDrawDisabled = 0x00010000;
    static constexpr uint32_t kDrawFocus = 0x00008000;

    void ApplyCreationDefaults();
    // Reads pressed, disabled and focus from the widget and re-selects the frame.
    void RefreshState();
    // What a completed click (mouse or Space) does to the check state.
    void TakeClick();
    [[nodiscard]] int FrameForState() const;
    void SelectFrame();
    void UncheckOtherRadios();
    [[nodiscard]] QSize BitmapSize();

    // Painting, in CMyButtonPaint.cpp.
    void PaintFrame(QPainter& painter, QRect& rect);
    void PaintContent(QPainter& painter, const QRect& rect);
    void PaintGlyph(QPainter& painter, const QRect& rect);
    void PaintEdge(QPainter& painter, const QRect& rect, bool sunken);

    uint32_t status = 0;
    uint32_t drawState = 0;
    uint32_t layoutWord = kDefaultButtonLayout;
    int frame = kFrameNormal;
    ImageStrip images;
    QRect faceRect;
    QRect textRect;
    QMargins contentMargins{2, 2, 2, 2};
    CMyObjGroup group;
};

} // namespace quillon
