#pragma once

#include "CMyWnd.h"

#include <QColor>
#include <QLabel>
#include <QString>

#include <cstdint>

// A text that paints itself over its parent's background: headings and the texts of every screen.
// Its horizontal alignment is the label's; the format word says how the text is fitted.
namespace quillon {

inline constexpr uint32_t kDefaultStaticFormat = 0x13D2;
inline constexpr uint32_t kStaticCentreVertically = 0x1000;
inline constexpr uint32_t kStaticMultiLine = 0x40;
inline constexpr uint32_t kTextPoolStyle = 0x19; // paints itself, transparent, colour background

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
    [[nodiscard]] int FitMode() const { return static_cast<int>((formatWord >> 6) & 0xF); }

    QString text_;
    QColor textColour;
    uint32_t formatWord = kDefaultStaticFormat;
};

} // namespace quillon
