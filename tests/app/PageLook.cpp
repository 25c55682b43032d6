#include "PageLook.h"

#include "ButtonLayout.h"
#include "CMyButton.h"
#include "CMySliderCtrl.h"
#include "CMyStatic.h"
#include "CQuillonDlg.h"
#include "ControlPools.h"
#include "FitText.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTimeEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace quillon::test {

namespace {

constexpr int kTabRowTop = 516;

std::string Utf8(const QString& text)
{
    return text.toStdString();
}

} // namespace

std::vector<QWidget*> ShownControls(CQuillonDlg& dialog)
{
    std::vector<QWidget*> shown;
    ControlPools& pools = dialog.Pools();
    const auto add = [&shown](const auto& pool) {
        for (QWidget* control : pool.Elements())
            if (control->isVisible())
                shown.push_back(control);
    };
    add(pools.buttonsA), add(pools.buttonsB), add(pools.buttonsC), add(pools.edits), add(pools.texts);
    add(pools.lists), add(pools.tree), add(pools.combos), add(pools.dateTimes), add(pools.sliders);
    return shown;
}

void ExpectTidy(CQuillonDlg& dialog)
{
    const std::vector<QWidget*> shown = ShownControls(dialog);
    EXPECT_FALSE(shown.empty());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const QWidget* control = shown[i];
        const QRect rect = control->geometry();
        EXPECT_LE(rect.bottom(), kTabRowTop) << control->objectName().toStdString();
        EXPECT_GE(rect.left(), 0);
        EXPECT_LE(rect.right(), 800);
        if (const auto* text = qobject_cast<const CMyStatic*>(control)) {
            // A text wider than its box wraps at its blanks; all its lines must fit the box.
            QString fitted = text->Text();
            QSize size;
            const bool oneLine = QFontMetrics(text->font()).horizontalAdvance(text->Text()) <= rect.width();
            EXPECT_TRUE(oneLine || (FitText(text->font(), fitted, size, rect.width(), kFitStandard) >= 0 &&
                                    size.height() <= rect.height()))
                << "cut off: " << Utf8(text->Text());
        } else if (const auto* box = qobject_cast<const CMyButton*>(control); box && box->IsCheckBox()) {
            // Placed and fitted as the box paints its text: its face 2 pixels inside its edges, its
            // content 2 more, the text after the glyph.
            const QMargins margins(2, 2, 2, 2);
            const QRect face = QRect(QPoint(0, 0), rect.size()).adjusted(2, 2, -2, -2);
            const ButtonPlacement place =
                PlaceButtonContent(box->Layout(), face.marginsRemoved(margins), QSize(15, 15), margins);
            QString fitted = box->text();
            QSize size;
            EXPECT_GE(FitText(box->font(), fitted, size, place.textBox.width(), kFitStandard), 0);
            EXPECT_EQ(Utf8(fitted), Utf8(box->text())) << "cut off";
            // The line is centred on its box and may reach past it, but not past the button.
            const int top = place.textBox.center().y() - size.height() / 2;
            EXPECT_GE(top, 0) << "cut off above: " << Utf8(box->text());
            EXPECT_LE(top + size.height(), rect.height()) << "cut off below: " << Utf8(box->text());
        }
        for (std::size_t j = i + 1; j < shown.size(); ++j)
            EXPECT_FALSE(rect.intersects(shown[j]->geometry()))
                << "overlap at " << rect.x() << "," << rect.y() << " and " << shown[j]->geometry().x() << ","
                << shown[j]->geometry().y();
    }
}

} // namespace quillon::test
