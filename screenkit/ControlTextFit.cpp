#include "ControlTextFit.h"

#include "ButtonLayout.h"
#include "CMyButton.h"
#include "CMyStatic.h"
#include "FitText.h"

#include <QFontMetrics>

namespace quillon {
namespace {

// The square glyph of a check box, in pixels.
constexpr int kCheckGlyph = 15;

bool StaticTextFits(const CMyStatic& text)
{
    const QRect box = text.geometry();
    if (QFontMetrics(text.font()).horizontalAdvance(text.Text()) <= box.width())
        return true;
    QString fitted = text.Text();
    QSize size;
    return FitText(text.font(), fitted, size, box.width(), kFitStandard) >= 0 && size.height() <= box.height();
}

bool CheckBoxTextFits(const CMyButton& box)
{
    // Placed and fitted as the box paints its text: its face 2 pixels inside its edges, its content
    // 2 more, the text after the glyph; the line is centred on its box and may reach past it, but
    // not past the button.
    const QRect rect = box.geometry();
    const QMargins margins(2, 2, 2, 2);
    const QRect face = QRect(QPoint(0, 0), rect.size()).adjusted(2, 2, -2, -2);
    const ButtonPlacement place = PlaceButtonContent(box.Layout(), face.marginsRemoved(margins),
                                                     QSize(kCheckGlyph, kCheckGlyph), margins);
    QString fitted = box.text();
    QSize size;
    if (FitText(box.font(), fitted, size, place.textBox.width(), kFitStandard) < 0 || fitted != box.text())
        return false;
    const int top = place.textBox.center().y() - size.height() / 2;
    return top >= 0 && top + size.height() <= rect.height();
}

} // namespace

bool ControlTextFits(const QWidget& control)
{
    if (const auto* text = qobject_cast<const CMyStatic*>(&control))
        return text->Text().isEmpty() || StaticTextFits(*text);
    if (const auto* box = qobject_cast<const CMyButton*>(&control); box != nullptr && box->IsCheckBox())
        return box->text().isEmpty() || CheckBoxTextFits(*box);
    return true;
}

} // namespace quillon
