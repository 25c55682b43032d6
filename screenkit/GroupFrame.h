#pragma once

#include <QRect>
#include <QString>

class QPainter;

// A captioned box drawn by a screen around a group of controls; it is no window of its own.
namespace quillon {

inline constexpr int kGroupFrameCaptioned = 5; // the only kind that is drawn

class GroupFrame {
public:
    void SetKind(int kind) { kind_ = kind; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    void SetCaption(const QString& caption) { caption_ = caption; }
    void SetRectangle(const QRect& rect) { rect_ = rect; }
    [[nodiscard]] const QRect& Rectangle() const { return rect_; }

    // Where the framed controls go: 11 pixels in from every side, 6 more below the caption.
    [[nodiscard]] QRect GetInnerRectangle() const;
    // The caption's box: at left + 5 of the top edge, clipped to width - 10 and half the height.
    [[nodiscard]] QRect CaptionRectangle(const QPainter& painter) const;
    void Draw(QPainter& painter) const;

private:
    int kind_ = 0;
    bool enabled_ = true;
    QString caption_;
    QRect rect_;
};

} // namespace quillon
