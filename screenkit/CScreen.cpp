/*
 * Holds the state every screen shares: its number, its description, its flags and a 35-entry tab
 * order whose last two entries are the host's Next and Back buttons. A derived ClaimControls
 * brackets its work with BeginClaim and FinishClaim; the kScreenClaimed flag then makes later
 * claims return early. Tab and Shift+Tab walk the tab order, and the widths of the screen's list
 * columns go to and from the file its row names.
 */
#include "CScreen.h"

#include "CMyButton.h"
#include "ColumnWidths.h"
#include "ControlPools.h"
#include "ImageStrip.h"
#include "Paths.h"
#include "WidgetHost.h"
#include "ScreenInfo.h"
#include "Status.h"

#include <QTreeWidget>

namespace quillon {

namespace {

// The bitmap in the middle, the text beside it.
constexpr uint32_t kClaimButtonLayout =
    kLayoutHighBits | kLayoutTextRightOfBitmap | BitmapAt(Place::Half, Place::Half) | TextAt(Place::NearEdge, Place::Half);

} // namespace

CScreen::CScreen(WidgetHost* host) : dialog(host)
{
    if (dialog != nullptr) {
        // FinishClaim writes only entries 0 to 31, so these two stay as set here.
        tabOrder[kTabNext] = dialog->NextButton();
        tabOrder[kTabBack] = dialog->BackButton();
    }
}

CScreen::~CScreen()
{
    description.Release();
}

void CScreen::LoadDescription(int number, int objectCount)
{
    screenNumber = number;
    if (dialog != nullptr)
        (void)description.Load(dialog->LanguageFolder(), number, objectCount);
    // The claimed bit is cleared whatever the description says, so the first ClaimControls does
    // the full claim.
    screenFlags = description.GetScreenFlag() & ~kScreenClaimed;
}

void CScreen::UseRow(const ScreenInfo& screenRow)
{
    // Only the address is kept: the row must outlive the screen.
    row = &screenRow;
    screenNumber = screenRow.number;
    if (dialog != nullptr)
        (void)description.Load(dialog->LanguageFolder(), screenRow.descriptionFile, screenRow.number,
                               screenRow.objectCount);
    screenFlags = description.GetScreenFlag() & ~kScreenClaimed;
}

void CScreen::Paint(QPainter&)
{
    if (dialog == nullptr)
        return;
    // Screen 1 shows footer frame 0.
    if (ImageStrip* footer = dialog->FooterImage(); footer != nullptr)
        footer->SelectFrame(screenNumber - 1);
}

intptr_t CScreen::OnMessage(uint32_t, uintptr_t, intptr_t)
{
    return 0;
}

bool CScreen::BeginClaim(bool& claimed)
{
    claimed = false;
    if (dialog == nullptr)
        return false;
    // After an earlier claim the pools are left untouched and claimed comes back true.
    if (screenFlags & kScreenClaimed) {
        claimed = true;
        return true;
    }
    dialog->Pools().ClearInUse();
    return true;
}

void CScreen::FinishClaim(const std::vector<QWidget*>& tabStops)
{
    screenFlags |= kScreenClaimed;
    int index = 0;
    for (QWidget* stop : tabStops) {
        // At most 32 stops land in entries 0 to 31; entries past the last stop keep what they
        // held.
        if (index >= kTabNext - 1) // entries 32..34 are not the screen's
            break;
        tabOrder[static_cast<std::size_t>(index++)] = stop;
    }
}

bool CScreen::TryFocus(int index)
{
    // A QPointer reads null once its widget is destroyed, so deleted controls are skipped; index
    // must lie in 0 to 34.
    QWidget* entry = tabOrder[static_cast<std::size_t>(index)];
    if (entry == nullptr || !entry->isEnabled() || !entry->isVisible())
        return false;
    entry->setFocus(Qt::TabFocusReason);
    focusIndex = index;
    return true;
}

void CScreen::FocusNext()
{
    // Example: from entry 33, the Next button, it tries 34 and then wraps to 0 through 32; the
    // current entry is never retried.
    const int start = focusIndex + 1 < kTabOrderSize ? focusIndex + 1 : 0;
    for (int i = start; i < kTabOrderSize; ++i)
        if (TryFocus(i))
            return;
    // With no current entry the first loop already covered the whole order, and focusIndex stays
    // -1.
    if (focusIndex < 0 || focusIndex >= kTabOrderSize)
        return;
    for (int i = 0; i < focusIndex; ++i)
        if (TryFocus(i))
            return;
    focusIndex = -1;
}

void CScreen::FocusPrevious()
{
    // From entry 0, or with no entry, the walk starts at 34, the Back button.
    const int start = focusIndex >= 1 && focusIndex <= kTabOrderSize ? focusIndex - 1 : kTabOrderSize - 1;
    for (int i = start; i >= 0; --i)
        if (TryFocus(i))
            return;
    if (focusIndex < 0 || focusIndex >= kTabOrderSize)
        return;
    for (int i = kTabOrderSize - 1; i > focusIndex; --i)
        if (TryFocus(i))
            return;
    focusIndex = -1;
}

int CScreen::SetButtonBitmaps(CMyButton& button, int object)
{
    const std::string folder = dialog != nullptr ? dialog->ProgramFolder() : std::string();
    auto path = [&](int line) { return JoinPath(folder, description.GetBitmap(object, line)); };
    // Each path joins the program folder, empty without a host, with a bitmap line of the object;
    // the layout is set even when SetBitmaps fails.
    const int result = button.SetBitmaps({path(4), path(2), path(0), path(0), path(1), path(1)});
    button.SetLayout(kClaimButtonLayout);
    return result;
}

void CScreen::SaveColumnWidths(std::initializer_list<QTreeWidget*> lists) const
{
    const ScreenInfo* info = row;
    if (dialog == nullptr || info == nullptr)
        return;
    ColumnWidths widths;
    for (int i = 0; i < info->listsStored && i < static_cast<int>(lists.size()); ++i) {
        const QTreeWidget* list = lists.begin()[i];
        // A null list still adds an empty entry, so entry i always belongs to list i.
        auto& columns = widths.lists.emplace_back();
        for (int c = 0; list != nullptr && c < list->columnCount(); ++c)
            columns.push_back(list->columnWidth(c));
    }
    // The file is a convenience: a folder that cannot be written is no error for the user.
    (void)widths.Save(dialog->ColumnWidthFolder(), info->columnWidthFile);
}

void CScreen::RestoreColumnWidths(std::initializer_list<QTreeWidget*> lists) const
{
    const ScreenInfo* info = row;
    if (dialog == nullptr || info == nullptr || info->listsStored == 0)
        return;
    ColumnWidths widths;
    // The current widths are gathered first, in the same shape SaveColumnWidths writes, before
    // Restore reads the file.
    for (int i = 0; i < info->listsStored && i < static_cast<int>(lists.size()); ++i) {
        const QTreeWidget* list = lists.begin()[i];
        auto& columns = widths.lists.emplace_back();
        for (int c = 0; list != nullptr && c < list->columnCount(); ++c)
            columns.push_back(list->columnWidth(c));
    }
    // On failure every list keeps its widths.
    if (Failed(widths.Restore(dialog->ColumnWidthFolder(), dialog->ProgramFolder(), info->columnWidthFile)))
        return;
    for (std::size_t i = 0; i < widths.lists.size(); ++i) {
        QTreeWidget* list = lists.begin()[i];
        for (std::size_t c = 0; list != nullptr && c < widths.lists[i].size(); ++c)
            list->setColumnWidth(static_cast<int>(c), widths.lists[i][c]);
    }
}

} // namespace quillon
