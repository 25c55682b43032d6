// The drawing half of CMyButton: it reads the state and the selected frame, and changes neither.
#include "ButtonLayout.h"
#include "CMyButton.h"
#include "Colours.h"
#include "FitText.h"
#include "FontTable.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace quillon {

namespace {

constexpr uint32_t kOutlineColour = 0x011001; // frames a button that has nothing else to show
// Glyph sizes used to place a check box or radio indicator when no bitmap is loaded; see
// BitmapSize.
constexpr QSize kCheckGlyph(15, 15);
constexpr QSize kRadioGlyph(12, 12);

} // namespace

void CMyButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // A non-empty faceRect replaces the widget rectangle as the area drawn and outlined.
    const QRect item = faceRect.isEmpty() ? rect() : faceRect;

    QRect face = item;
    const bool glyphButton = IsCheckBox() || IsRadio();
    // A non-flat face is inset by 2 on each side, and a pressed or checked push or toggle button
    // shifts 2 right and down. E.g. a 100×30 widget gives a face at (2,2) of 96×26, moved to
    // (4,4).
    if (!(styleWord & kStyleFlatFace)) {
        face.adjust(2, 2, -2, -2);
        if (((drawState & kDrawPressed) || IsChecked()) && !glyphButton)
            face.translate(2, 2);
    }
    // Check boxes and radios get no frame; their indicator is drawn in PaintContent.
    if (!glyphButton)
        PaintFrame(painter, face);
    PaintContent(painter, face);

    // The outline is drawn when bitmaps are expected but the current one is not loaded, or when
    // none of the text, no-glyph or bitmap styles is set.
    const bool nothingToShow = !(styleWord & (kButtonDrawText | kButtonNoGlyph | kButtonDrawBitmaps));
    if (((styleWord & kButtonDrawBitmaps) && !images.IsCurrentLoaded()) || nothingToShow) {
        painter.setPen(QPen(ColourFromBgr(kOutlineColour), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(item.adjusted(0, 0, -1, -1));
    }
}

void CMyButton::PaintFrame(QPainter& painter, QRect& rect)
{
    const bool pressed = drawState & kDrawPressed;
    // rect is shrunk in place: by 1 for the focus frame and by 2 for the 3D edge. paintEvent then
    // hands what is left to PaintContent.
    if ((drawState & kDrawFocus) && (styleWord & kButtonFocusFrame)) {
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
        rect.adjust(1, 1, -1, -1);
    }
    if (!(styleWord & kButton3D))
        return;
    // A hot button gets the hand-drawn two-ring edge; otherwise the style's command panel is used,
    // sunken when pressed or checked.
    if (IsHot()) {
        PaintEdge(painter, rect, pressed);
    } else {
        QStyleOptionButton option;
        option.initFrom(this);
        option.rect = rect;
        option.state = (pressed || IsChecked()) ? QStyle::State_Sunken : QStyle::State_Raised;
        if (!(drawState & kDrawDisabled))
            option.state |= QStyle::State_Enabled;
        style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter, this);
    }
    rect.adjust(2, 2, -2, -2);
}

void CMyButton::PaintEdge(QPainter& painter, const QRect& rect, bool sunken)
{
    // Two-pixel raised edge; pressing swaps light and shadow.
    const QPalette& colours = palette();
    const QColor outerLight = colours.color(sunken ? QPalette::Shadow : QPalette::Light);
    const QColor outerDark = colours.color(sunken ? QPalette::Light : QPalette::Shadow);
    const QColor innerLight = colours.color(sunken ? QPalette::Dark : QPalette::Midlight);
    const QColor innerDark = colours.color(sunken ? QPalette::Midlight : QPalette::Dark);
    // Top and left take the light colour, bottom and right the dark one; the inner ring is drawn
    // one pixel in.
    auto ring = [&painter](const QRect& r, const QColor& light, const QColor& dark) {
        painter.setPen(light);
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(dark);
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    };
    ring(rect, outerLight, outerDark);
    ring(rect.adjusted(1, 1, -1, -1), innerLight, innerDark);
}

void CMyButton::PaintGlyph(QPainter& painter, const QRect& rect)
{
    QStyleOptionButton option;
    option.initFrom(this);
    option.rect = rect;
    option.state = IsChecked() ? QStyle::State_On : QStyle::State_Off;
    // Pressed and disabled both show the inactive look.
    if (!(drawState & (kDrawPressed | kDrawDisabled)))
        option.state |= QStyle::State_Enabled;
    // The indicator kind follows the radio style; any other glyph button gets a check box.
    const auto element = IsRadio() ? QStyle::PE_IndicatorRadioButton : QStyle::PE_IndicatorCheckBox;
    style()->drawPrimitive(element, &option, &painter, this);
}

QSize CMyButton::BitmapSize()
{
    // Gives the size used to place the bitmap. That is the first frame's size when bitmaps are
    // drawn and loaded, else 15×15 for check boxes or 12×12 for radios. Otherwise it is zero,
    // which yields an empty bitmap rectangle that draws nothing.
    if ((styleWord & kButtonDrawBitmaps) && images.IsLoaded(0))
        return images.FrameSize(0);
    if (IsCheckBox())
        return kCheckGlyph;
    if (IsRadio())
        return kRadioGlyph;
    return {0, 0};
}

void CMyButton::PaintContent(QPainter& painter, const QRect& rect)
{
    const bool disabled = drawState & kDrawDisabled;
    const bool glyphButton = IsCheckBox() || IsRadio();
    // Margins come off the face before placing, and the same margins also space the text from the
    // bitmap inside PlaceButtonContent.
    const QRect content = rect.marginsRemoved(contentMargins);
    ButtonPlacement place = PlaceButtonContent(layoutWord, content, BitmapSize(), contentMargins);
    // An explicit text rectangle overrides the computed text box, including any move next to the
    // bitmap.
    if (!textRect.isEmpty())
        place.textBox = textRect;

    if ((styleWord & kButtonDrawBitmaps) && images.IsCurrentLoaded() && !place.bitmap.isEmpty()) {
        // A disabled bitmap draws translucent only on a face that is not flat.
        const bool translucent = disabled && !(styleWord & kStyleFlatFace);
        (void)images.Draw(images.Transparency(), place.bitmap, {}, painter,
                          images.DrawFlags() | (translucent ? kDrawTranslucent : 0u));
    }
    // A check box or radio indicator is drawn in the placed bitmap rectangle.
    if (glyphButton && !place.bitmap.isEmpty())
        PaintGlyph(painter, place.bitmap);

    // Push buttons show text only with kButtonDrawText; check boxes and radios always show it.
    if (!(styleWord & kButtonDrawText) && !glyphButton)
        return;
    QString fitted = text();
    QSize size;
    // A font set on the widget itself wins; otherwise the default font slot is used.
    const QFont font = testAttribute(Qt::WA_SetFont) ? this->font() : GetFont(kDefaultFontSlot);
    // FitText works on `fitted` and `size` for the box width. A negative result, or an empty box,
    // ends painting before any text is drawn.
    if (place.textBox.isEmpty() || FitText(font, fitted, size, place.textBox.width(), kFitStandard) < 0)
        return;
    // The text nibbles (bits 8 to 15) place the fitted size inside the box.
    const QRect box = PlaceButtonText(layoutWord, place.textBox, size);
    painter.setFont(font);
    // A pressed toggle shows its text on the filled face of its checked bitmap.
    const bool onFill = !disabled && IsToggle() && IsChecked() && (styleWord & kButtonDrawBitmaps);
    painter.setPen(palette().color(disabled ? QPalette::Disabled : QPalette::Active,
                                   disabled ? QPalette::WindowText
                                            : (onFill ? QPalette::HighlightedText : QPalette::ButtonText)));
    painter.drawText(box, Qt::AlignCenter, fitted);

    const bool hot = IsHot();
    const bool focused = drawState & kDrawFocus;
    // The dotted rectangle marks a hot or focused check box or radio, or a hot 3D or toggle
    // button. It sits one pixel outside the text's top-left corner.
    if ((glyphButton && (hot || focused)) || (((styleWord & kButton3D) || IsToggle()) && hot)) {
        painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box.adjusted(-1, -1, 0, 0));
    }
}

} // namespace quillon
