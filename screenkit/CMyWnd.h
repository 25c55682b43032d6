#pragma once

#include "ImageStrip.h"

#include <QMargins>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <vector>

class QEvent;
class QPainter;
class QWidget;

// What every own control shares: the style word, the background decoration and the answers to the
// control messages. A control class derives from its Qt widget first and from this second.
namespace quillon {

enum CommonStyle : uint32_t {
    kStylePaintsItself = 0x0001,
    kStyleFrozen = 0x0002,
    kStyleBit2 = 0x0004,
    kStyleTransparent = 0x0008,
    kStyleColourBackground = 0x0010,
    kStyleVerticalGradient = 0x0020,
    kStyleImageBackground = 0x0040,
    kStyleImageArea = 0x0080,
    kStyleImageMargins = 0x0100,
    kStyleColourArea = 0x0200,
    kStyleColourMargins = 0x0400,
    kStyleBit11 = 0x0800,
    kStyleTileHorizontally = 0x1000,
    kStyleTileVertically = 0x2000,
    kStyleFlatFace = 0x4000,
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
    [[nodiscard]] virtual bool HasColourBackground() const { return styleWord & kStyleColourBackground; }
    [[nodiscard]] virtual bool IsVerticalGradient() const { return styleWord & kStyleVerticalGradient; }
    [[nodiscard]] virtual bool UsesColourArea() const;
    [[nodiscard]] virtual bool UsesColourMargins() const;
    [[nodiscard]] virtual bool HasImageBackground();
    [[nodiscard]] virtual bool UsesImageArea() const;
    [[nodiscard]] virtual bool UsesImageMargins() const;
    [[nodiscard]] virtual bool TilesHorizontally() const { return styleWord & kStyleTileHorizontally; }
    [[nodiscard]] virtual bool TilesVertically() const { return styleWord & kStyleTileVertically; }
    [[nodiscard]] virtual bool IsFrozen() const { return styleWord & kStyleFrozen; }
    // Preferred size of the content; each class reads the mode its own way.
    virtual int Measure(QSize& size, int mode) = 0;
    [[nodiscard]] virtual bool ErasesBackground() const { return !IsTransparent(); }
    // Enable (65537) and show (65538); true when the message was one of them.
    virtual bool HandleControlMessage(uint32_t message, uintptr_t wParam, intptr_t lParam, intptr_t* result);
    // Back to the class defaults.
    virtual void Reset();

    // Background decoration, configured by the screens.
    void AddBackgroundColour(uint32_t bgr) { backgroundColours.push_back(bgr); }
    void ClearBackgroundColours() { backgroundColours.clear(); }
    [[nodiscard]] ImageStrip& BackgroundImage() { return backgroundImage; }
    void SetImageArea(const QRect& area) { imageArea = area; }
    void SetImageMargins(const QMargins& margins) { imageMargins = margins; }
    void SetColourArea(const QRect& area) { colourArea = area; }
    void SetColourMargins(const QMargins& margins) { colourMargins = margins; }

    // Colour and image background into the client rectangle; transparent controls leave the
    // parent's pixels, which Qt has already painted beneath.
    void PaintBackground(QPainter& painter, const QRect& client);

protected:
    // The CMyWnd part of every class's Reset: no decoration left.
    void ResetBackground();
    [[nodiscard]] static bool IsControlMessage(const QEvent* event);
    // Answers a control message event; true when the message was handled.
    bool HandleControlEvent(QEvent* event);

    QWidget* owner;
    bool created = false;
    uint32_t styleWord = 0;
    std::vector<uint32_t> backgroundColours;
    ImageStrip backgroundImage;
    QRect imageArea;
    QMargins imageMargins;
    QRect colourArea;
    QMargins colourMargins;

private:
    void PaintColours(QPainter& painter, const QRect& client);
    void PaintImage(QPainter& painter, const QRect& client);
};

} // namespace quillon
