#pragma once

#include "CMyWnd.h"

#include <QColor>
#include <QProgressBar>
#include <QString>

#include <array>
#include <cstdint>

// The progress bar of the transfer screens: a gradient bar with the percentage drawn over it.
namespace quillon {

enum ProgressStyle : uint32_t {
    kProgressTextOnBar = 0x00200000,
    kProgressGradientOnBar = 0x01000000,
    kProgressVerticalGradient = 0x02000000,
    kProgressSolid = 0x08000000,
    kProgressText = 0x10000000,
    kProgressFromFarEnd = 0x40000000,
    kProgressBlock = 0x80000000,
};

// Indexes of SetColour.
enum ProgressColour : int {
    kProgressTextColour = 0,
    kProgressTextOverBar = 1,
    kProgressBackground = 2,
    kProgressBarFar = 3,
    kProgressBarOrigin = 4,
};

class CMyProgressCtrl : public QProgressBar, public CMyWnd {
    Q_OBJECT
public:
    explicit CMyProgressCtrl(QWidget* parent = nullptr);

    void SetColour(const QColor& colour, int index);
    [[nodiscard]] QColor Colour(int index) const;
    void SetInsets(int horizontal, int vertical);
    // "%a" = percentage, "%b" = position, "% " = "%".
    void SetTemplate(const QString& textTemplate);
    void SetBlockLength(int length);
    // The text the bar shows at its current position; empty when the range is empty.
    [[nodiscard]] QString ShownText() const;
    // The part of the inset client area the bar covers; empty when the range is empty.
    [[nodiscard]] QRect BarRectangle() const;

    int Measure(QSize& size, int mode) override;
    void Reset() override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    [[nodiscard]] QRect InsetArea() const;
    void PaintBar(QPainter& painter, const QRect& area, const QRect& bar);
    void PaintText(QPainter& painter, const QRect& bar);

    QString textTemplate;
    std::array<QColor, 5> colours;
    int insetLeft = 0;
    int insetTop = 0;
    int insetRight = 0;
    int insetBottom = 0;
    int blockLength = 40;
};

} // namespace quillon
