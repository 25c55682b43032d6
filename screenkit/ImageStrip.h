#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class QPainter;

// A short list of bitmap frames loaded from files on first use: button states, control
// backgrounds, the logo and the footer.
namespace quillon {

enum ImageDrawFlag : uint32_t {
    kDrawTranslucent = 0x0001,  // blend with the opacity of the transparency colour's top byte
    kDrawColourKey = 0x0002,    // pixels of the key colour are not drawn
    kDrawFit = 0x0004,          // keep the aspect ratio inside the target
    kDrawCover = 0x0008,        // with kDrawFit: cover the target and crop
    kDrawNaturalSize = 0x0010,
    kDrawCentreX = 0x0020,
    kDrawCentreY = 0x0040,
    kDrawRight = 0x0080,
    kDrawBottom = 0x0100,
    kDrawSmoothFixed = 0x0400,
    kDrawSmoothFloat = 0x0800,
};

// A frame drawn dimmed stands for something that cannot be used now.
enum class Dimmed { No, Yes };

// A frame at its own size in the middle of its target, the key colour left out.
inline constexpr uint32_t kDrawAtNaturalSizeCentred = kDrawColourKey | kDrawNaturalSize | kDrawCentreX | kDrawCentreY;

inline constexpr uint32_t kDefaultKeyColour = 0xFF00FF;  // magenta, 0x00BBGGRR
inline constexpr uint32_t kDisabledKeyColour = 0x50FF00FF; // magenta at 80/255 opacity

// Results of Draw; 0 = drawn.
inline constexpr int kDrawNoFrame = -1;
inline constexpr int kDrawEmptyTarget = -2;
inline constexpr int kDrawEmptySource = -3;
inline constexpr int kDrawScaleFailed = -4; // grows one way and shrinks the other, or no memory

class ImageStrip {
public:
    void Clear();
    // Appends a frame named by a program path; the file is read when the frame is first needed.
    void AddFrame(std::string_view fileName);
    void SelectFrame(int index);
    [[nodiscard]] int Count() const { return static_cast<int>(frames_.size()); }
    [[nodiscard]] int Current() const { return current_; }
    // 0 x 0 when the frame does not exist or cannot be loaded.
    [[nodiscard]] QSize FrameSize(int index);
    [[nodiscard]] bool IsLoaded(int index);
    [[nodiscard]] bool IsCurrentLoaded() { return IsLoaded(current_); }

    // Draws the current frame's `source` part (an empty source = the whole frame) into `target`.
    [[nodiscard]] int Draw(uint32_t transparency, const QRect& target, const QRect& source, QPainter& painter,
                           uint32_t flags);
    // Draws the current frame into the stored target with the stored flags, translucent when
    // dimmed; nothing when there is no loaded frame or no target.
    void DrawCurrent(QPainter& painter, Dimmed dimmed);

    void SetDrawFlags(uint32_t flags) { drawFlags_ = flags; }
    [[nodiscard]] uint32_t DrawFlags() const { return drawFlags_; }
    void SetTransparency(uint32_t colour) { transparency_ = colour; }
    [[nodiscard]] uint32_t Transparency() const { return transparency_; }
    void SetTarget(const QRect& target) { target_ = target; }
    [[nodiscard]] const QRect& Target() const { return target_; }
    void SetSource(const QRect& source) { source_ = source; }

private:
    struct Frame {
        std::string fileName;
        bool tried = false;
        QImage image; // ARGB32; null when the file could not be read or decoded
    };
    const QImage* Loaded(int index);

    std::vector<Frame> frames_;
    int current_ = -1;
    uint32_t drawFlags_ = 0;
    uint32_t transparency_ = kDefaultKeyColour;
    QRect target_;
    QRect source_;
};

} // namespace quillon
