#pragma once

class QWidget;

// Whether the text an own control shows fits it at its size, laid out as the control paints it:
// a text field wraps at blanks and all its lines must fit the box; a check box's text sits after
// its glyph and must keep every character and stay inside the button. Other controls, and controls
// without text, always fit.
namespace quillon {

[[nodiscard]] bool ControlTextFits(const QWidget& control);

} // namespace quillon
