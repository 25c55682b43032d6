#pragma once

#include "CMyWnd.h"
#include "FitText.h"

#include <QColor>
#include <QLabel>
#include <QString>

#include <cstdint>

// A text that paints itself over its parent's background: headings and the texts of every screen.
// Its horizontal alignment is the label's; the format word says how the text is fitted.
namespace quillon {

// The format word: bits 6..9 hold the fit mode FitText is given, bit 12 centres the text down the
// control. Bit 6, the fit mode's first bit, also lets the text break into lines.
inline constexpr int kStaticFitShift = 6;
inline constexpr uint32_t kStaticMultiLine = 0x40;
inline constexpr uint32_t kStaticCentreVertically = 0x1000;
inline constexpr uint32_t kDefaultStaticFormat =
    kStaticCentreVertically | static_cast<uint32_t>(kFitStandard) << kStaticFitShift;
// Every text of the window: drawn by the control over its parent's background.
inline constexpr uint32_t kTextPoolStyle = kStylePaintsItself | kStyleTransparent;

class CMyStatic : public QLabel, public CMyWnd {
    Q_OBJECT
public:
    explicit CMyStatic(QWidget* parent = nullptr);

    // The text the control draws; kept apart from the label's own text.
    void SetText(const QString& text);
    [[nodiscard]] const QString& Text() const { return text_; }
    void SetTextColour(const QColor& colour);
    [[nodiscard]] const QColor& TextColour() const { return textColour; }
    void SetFormat(uint32_t word);
    [[nodiscard]] uint32_t Format() const { return formatWord; }
    void Enable(bool on);

    // Negative mode: the client size. Otherwise the fitted size of the text, limited to the
    // client width with mode bit 0x20000000.
    int Measure(QSize& size, int mode) override;
    void Reset() override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    [[nodiscard]] int FitMode() const { return static_cast<int>((formatWord >> kStaticFitShift) & 0xF); }

    QString text_;
    QColor textColour;
    uint32_t formatWord = kDefaultStaticFormat;
};

} // namespace quillon
