/*
 * Builds the fixed sets of child controls that screens borrow instead of creating their own.
 * CreatePools makes each pool once, every control hidden, sized zero and named by a consecutive
 * id, and sets the list, tree, slider and time-picker options that never change. ResetPoolControls
 * returns every control to its neutral look when the active screen is destroyed, while
 * HideAndDisablePools hides and disables them after a screen fails to come up. CreatePools must
 * run first, since the other two only walk what the pools hold.
 */
#include "CQuillonDlg.h"

#include "CMyButton.h"
#include "CMyProgressCtrl.h"
#include "CMySliderCtrl.h"
#include "CMyStatic.h"
#include "FontTable.h"
#include "Paths.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTimeEdit>
#include <QTreeWidget>

// The pools: created once, hidden, lent to the active screen and reset when it goes.
namespace quillon {

namespace {

// Each of the three button pools holds 20, so pool A takes ids 2001 to 2020 and leaves a gap
// before pool B at 2101.
constexpr int kButtonPoolSize = 20;
constexpr uint32_t kPoolTransparency = kDisabledKeyColour;
constexpr uint32_t kPoolImageFlags = kDrawAtNaturalSizeCentred;
// Check boxes and radio buttons: the glyph at the left, the text beside it.
constexpr uint32_t kGlyphLayout =
    kLayoutHighBits | kLayoutTextRightOfBitmap | BitmapAt(Place::NearEdge, Place::Half) | TextAt(Place::NearEdge, Place::Half);
// Routing buttons: the image in the middle, a caption along the bottom.
constexpr uint32_t kRouteLayout =
    kLayoutHighBits | kLayoutTextFromBitmapTop | BitmapAt(Place::Half, Place::Half) | TextAt(Place::NearEdge, Place::FarEdge);

// The control id becomes the object name, which names the control in traces and tests.
template <class Control>
void Fill(QWidget* parent, ControlPool<Control>& pool, int firstId, int count)
{
    for (int i = 0; i < count; ++i) {
        auto* control = new Control(parent);
        // For example firstId 2101 and i 3 give the name "2104".
        control->setObjectName(QString::number(firstId + i));
        control->hide();
        // A zero size means a screen must place the control before it can be seen.
        control->setGeometry(0, 0, 0, 0);
        pool.Add(control);
    }
}

// The reset every pool shares: hidden, zero size, default font, no tooltip.
void ResetCommon(QWidget* control)
{
    control->hide();
    control->setGeometry(0, 0, 0, 0);
    control->setFont(GetFont(kDefaultFontSlot));
    control->setToolTip({});
}

// Whether a reset button keeps the check it had: the routing and glyph pools keep theirs.
enum class KeepCheck { No, Yes };

void ResetButton(CMyButton* button, uint32_t style, uint32_t layout, KeepCheck keep)
{
    // Read before Reset so that a pool keeping its check can restore it afterwards.
    const bool checked = button->IsChecked();
    ResetCommon(button);
    button->Reset();
    button->setText({});
    // Tab moves the focus between the screen's buttons: the focused one shows a frame.
    button->SetStyle(style | kButtonFocusFrame);
    button->SetLayout(layout);
    button->SetTransparentColour(kPoolTransparency);
    button->SetImageDrawFlags(kPoolImageFlags);
    // With KeepCheck::No the check is cleared whatever it was.
    button->SetCheck(keep == KeepCheck::Yes && checked);
}

void ResetList(QTreeWidget* list)
{
    ResetCommon(list);
    list->clear();
    // Columns and header labels go too, so the next screen sets its own.
    list->setColumnCount(0);
    list->setHeaderLabels({});
}

} // namespace

void CQuillonDlg::CreatePools()
{
    Fill(this, pools.buttonsA, 2001, kButtonPoolSize);
    Fill(this, pools.buttonsB, 2101, kButtonPoolSize);
    Fill(this, pools.buttonsC, 2201, kButtonPoolSize);
    Fill(this, pools.edits, 2401, 10);
    Fill(this, pools.texts, 2501, 20);
    Fill(this, pools.lists, 2601, 3);
    Fill(this, pools.tree, 2701, 1);
    Fill(this, pools.combos, 2801, 10);
    Fill(this, pools.sliders, 3001, 5);
    Fill(this, pools.progressBars, 3201, 2);
    Fill(this, pools.dateTimes, 3301, 5);
    // Lists work as single-selection row tables with clickable headers, which ConnectPools turns
    // into column clicks; the tree hides its header.
    for (QTreeWidget* list : pools.lists.Elements()) {
        list->setRootIsDecorated(false);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setSelectionBehavior(QAbstractItemView::SelectRows);
        list->header()->setSectionsClickable(true);
    }
    for (QTreeWidget* tree : pools.tree.Elements()) {
        tree->setHeaderHidden(true);
        tree->setSelectionMode(QAbstractItemView::SingleSelection);
    }
    for (CMySliderCtrl* slider : pools.sliders.Elements())
        slider->setOrientation(Qt::Horizontal);
    for (QTimeEdit* picker : pools.dateTimes.Elements())
        picker->setDisplayFormat(QStringLiteral("H:mm"));
}

void CQuillonDlg::ResetPoolControls()
{
    for (CMyButton* button : pools.buttonsA.Elements())
        ResetButton(button, kTextCheckBoxStyle, kGlyphLayout, KeepCheck::No);
    for (CMyButton* button : pools.buttonsB.Elements())
        ResetButton(button, kImageButtonStyle, kRouteLayout, KeepCheck::Yes);
    // Six bitmap paths for pool C: layout entries 0, 1, 2 and then the same three again as 2, 0,
    // 1.
    const std::array<std::string, 6> poolC{LayoutPath(9, 0), LayoutPath(9, 1), LayoutPath(9, 2),
                                           LayoutPath(9, 2), LayoutPath(9, 0), LayoutPath(9, 1)};
    for (CMyButton* button : pools.buttonsC.Elements()) {
        ResetButton(button, kImageRadioStyle, kGlyphLayout, KeepCheck::Yes);
        // Every reset hands each button the same six images again; the result is ignored.
        static_cast<void>(button->SetBitmaps(poolC));
    }
    for (QLineEdit* edit : pools.edits.Elements()) {
        ResetCommon(edit);
        edit->clear();
    }
    for (CMyStatic* text : pools.texts.Elements()) {
        ResetCommon(text);
        text->Reset();
        text->SetText({});
        text->SetStyle(kTextPoolStyle);
    }
    for (QTreeWidget* list : pools.lists.Elements())
        ResetList(list);
    for (QTreeWidget* tree : pools.tree.Elements()) {
        ResetCommon(tree);
        tree->clear();
    }
    for (QComboBox* combo : pools.combos.Elements()) {
        ResetCommon(combo);
        combo->clear();
    }
    for (CMySliderCtrl* slider : pools.sliders.Elements()) {
        ResetCommon(slider);
        slider->Reset();
    }
    for (CMyProgressCtrl* bar : pools.progressBars.Elements()) {
        ResetCommon(bar);
        bar->Reset();
    }
    // Time pickers keep their time; only the shared reset applies to them.
    for (QTimeEdit* picker : pools.dateTimes.Elements())
        ResetCommon(picker);
}

void CQuillonDlg::HideAndDisablePools()
{
    // Controls are disabled after they vanish.
    const auto hide = [](const auto& pool) {
        for (QWidget* control : pool.Elements())
            control->setVisible(false);
    };
    // The comma operator runs the calls left to right, and every hide runs before any disable.
    hide(pools.buttonsA), hide(pools.buttonsB), hide(pools.buttonsC), hide(pools.edits);
    hide(pools.texts), hide(pools.lists), hide(pools.tree), hide(pools.combos);
    hide(pools.sliders), hide(pools.progressBars);
    const auto disable = [](const auto& pool) {
        for (QWidget* control : pool.Elements())
            control->setEnabled(false);
    };
    disable(pools.buttonsA), disable(pools.buttonsB), disable(pools.buttonsC), disable(pools.edits);
    // Text controls are disabled through their own Enable rather than setEnabled.
    for (CMyStatic* text : pools.texts.Elements())
        text->Enable(false);
    disable(pools.lists), disable(pools.tree), disable(pools.combos), disable(pools.sliders);
    disable(pools.progressBars), disable(pools.dateTimes);
}

} // namespace quillon
