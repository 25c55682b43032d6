/*
 * Gathers the controls a page currently shows and checks the page's layout with them.
 * ShownControls walks every control pool of the dialog in a fixed order and keeps only the visible
 * widgets. ExpectTidy takes that list and checks each control for its edges, for text that fits
 * and for overlap with every later control. The caller sets up the page first, and neither
 * function changes the dialog.
 */
#include "PageLook.h"

#include "CMyButton.h"
#include "CMySliderCtrl.h"
#include "CMyStatic.h"
#include "CQuillonDlg.h"
#include "ControlPools.h"
#include "ControlTextFit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTimeEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace quillon::test {

namespace {

// This is the lowest y a shown control's bottom edge may reach, so a control whose bottom lies at
// 517 fails.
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
    // The generic lambda takes any pool whose Elements() yields widgets, so every pool type shares
    // one loop.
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
    // Each pair is compared once, because j starts past i: five controls give 10 overlap checks.
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const QWidget* control = shown[i];
        const QRect rect = control->geometry();
        EXPECT_LE(rect.bottom(), kTabRowTop) << control->objectName().toStdString();
        EXPECT_GE(rect.left(), 0);
        EXPECT_LE(rect.right(), 800);
        // Texts are laid out as their controls paint them: a field wraps at its blanks, a check
        // box's text follows its glyph; all of it must fit.
        const auto* text = qobject_cast<const CMyStatic*>(control);
        // The static or button text is used only to label a failure, and other controls give an
        // empty label.
        const auto* button = qobject_cast<const CMyButton*>(control);
        EXPECT_TRUE(ControlTextFits(*control))
            << "cut off: " << Utf8(text != nullptr ? text->Text() : button != nullptr ? button->text() : QString());
        for (std::size_t j = i + 1; j < shown.size(); ++j)
            EXPECT_FALSE(rect.intersects(shown[j]->geometry()))
                << "overlap at " << rect.x() << "," << rect.y() << " and " << shown[j]->geometry().x() << ","
                << shown[j]->geometry().y();
    }
}

} // namespace quillon::test
