/*
 * Connects every pool control's Qt signals to the matching handler of the active screen. route
 * wraps a handler so that it runs only while a screen is active and refreshes the configuration
 * display afterwards in every case. Pool B alone bypasses route and goes to OnRouteButton, which
 * also serves the start page's work-area buttons while no screen exists. ConnectPools must run
 * once after CreatePools, since a second call would connect each signal again.
 */
#include "CQuillonDlg.h"

#include "CMyButton.h"
#include "CMySliderCtrl.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTimeEdit>
#include <QTreeWidget>

// Every signal of a pool control becomes one call of the active screen. The control that sent the
// signal stands for the focus window: clicking a control focuses it, and controls that refuse the
// focus would otherwise report another window.
namespace quillon {

namespace {

constexpr int kScrollThumbTrack = 5;
constexpr int kScrollEnd = 8;

} // namespace

void CQuillonDlg::ConnectPools()
{
    // Calls `call` with the screen, only while one is active.
    const auto route = [this](auto call) {
        // The returned lambda keeps its own copy of call and passes the signal's arguments on
        // after the screen.
        return [this, call](auto&&... args) {
            if (activeScreen)
                call(*activeScreen, args...);
            // Runs even when no screen is active.
            ShowConfiguration();
        };
    };

    for (CMyButton* button : pools.buttonsA.Elements())
        connect(button, &CMyButton::clicked, this, route([button](CScreen& s, bool) { s.OnButtonA(button); }));
    for (CMyButton* button : pools.buttonsB.Elements())
        connect(button, &CMyButton::clicked, this, [this, button] { OnRouteButton(button); });
    for (CMyButton* button : pools.buttonsC.Elements())
        connect(button, &CMyButton::clicked, this, route([button](CScreen& s, bool) { s.OnButtonC(button); }));
    for (QLineEdit* edit : pools.edits.Elements())
        connect(edit, &QLineEdit::textChanged, this,
                route([edit](CScreen& s, const QString&) { s.OnEditChange(edit); }));
    for (QComboBox* combo : pools.combos.Elements())
        connect(combo, &QComboBox::activated, this, route([combo](CScreen& s, int) { s.OnComboSelChange(combo); }));

    for (QTreeWidget* list : pools.lists.Elements()) {
        connect(list, &QTreeWidget::itemClicked, this, route([list](CScreen& s, QTreeWidgetItem* item, int column) {
                    // The notice carries the list, the clicked item and its column.
                    s.OnListClick({list, item, column}, list);
                }));
        connect(list->header(), &QHeaderView::sectionClicked, this, route([list](CScreen& s, int column) {
                    // A header click has no item, only the column.
                    s.OnListColumnClick({list, nullptr, column}, list);
                }));
        // The selection moving away from a row, then arriving at another.
        connect(list, &QTreeWidget::currentItemChanged, this,
                route([list](CScreen& s, QTreeWidgetItem* current, QTreeWidgetItem* previous) {
                    // previous is null for the first selection and current is null once the list
                    // is cleared; clears made by ResetPoolControls arrive after the screen has
                    // been reset, so route drops them.
                    if (previous != nullptr)
                        s.OnListItemChanging({list, previous, 0}, list);
                    if (current != nullptr)
                        s.OnListItemChanged({list, current, 0}, list);
                }));
    }

    for (QTreeWidget* tree : pools.tree.Elements()) {
        const auto notice = [tree](QTreeWidgetItem* item) { return ControlNotice{tree, item, 0}; };
        connect(tree, &QTreeWidget::itemClicked, this, route([tree, notice](CScreen& s, QTreeWidgetItem* item, int) {
                    s.OnTreeClick(notice(item), tree);
                }));
        connect(tree, &QTreeWidget::itemDoubleClicked, this,
                route([tree, notice](CScreen& s, QTreeWidgetItem* item, int) {
                    s.OnTreeDoubleClick(notice(item), tree);
                }));
        connect(tree, &QTreeWidget::currentItemChanged, this,
                route([tree, notice](CScreen& s, QTreeWidgetItem* item, QTreeWidgetItem*) {
                    s.OnTreeSelChanged(notice(item), tree);
                }));
    }

    for (CMySliderCtrl* slider : pools.sliders.Elements()) {
        connect(slider, &CMySliderCtrl::valueChanged, this, route([slider](CScreen& s, int value) {
                    // While the thumb moves each new value is reported as kScrollThumbTrack;
                    // valueChanged also fires when code sets the value.
                    s.OnHScroll(kScrollThumbTrack, value, slider, slider);
                }));
        connect(slider, &CMySliderCtrl::sliderReleased, this,
                route([slider](CScreen& s) { s.OnHScroll(kScrollEnd, slider->value(), slider, slider); }));
    }
    for (QTimeEdit* picker : pools.dateTimes.Elements())
        connect(picker, &QTimeEdit::timeChanged, this, route([picker](CScreen& s, QTime) {
                    // A column of -1 marks a notice that has no column.
                    s.OnDateTimeChange({picker, nullptr, -1}, picker);
                }));
}

} // namespace quillon
