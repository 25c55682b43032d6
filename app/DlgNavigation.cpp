#include "CQuillonDlg.h"

#include "CMyButton.h"
#include "CMyStatic.h"
#include "DisplayText.h"
#include "ScreenMessages.h"
#include "ScreenRegistry.h"

// Which screen is active, and how the user moves between screens and work areas.
namespace quillon {

int CQuillonDlg::SwitchToScreen(int number, Fallback fallback)
{
    int previous = number;
    if (activeScreen) {
        previous = activeScreen->ScreenNumber();
        if (previous == number)
            return 0;
    }
    // A number without a screen class leaves the active screen where it is.
    std::unique_ptr<CScreen> screen = screenFactory ? screenFactory(number, *this) : nullptr;
    if (!screen)
        return -1;
    if (activeScreen)
        activeScreen->SaveViewState();
    DestroyActiveScreen();
    activeScreen = std::move(screen);
    if (activeScreen->Create() < 0) {
        if (fallback == Fallback::Yes)
            return -1; // the failed screen stays, as the caller asked for no further fallback
        DestroyActiveScreen();
        HideAndDisablePools();
        return SwitchToScreen(previous, Fallback::Yes);
    }
    activeScreen->RestoreViewState();
    previousScreen = previous;
    if (fallback == Fallback::Yes)
        fallbackScreen = previous;
    Post(MSG_REDRAW, 1, 0);
    activeScreen->UpdateControls();
    ShowConfiguration();
    return 0;
}

void CQuillonDlg::DestroyActiveScreen()
{
    if (activeScreen) {
        for (int id = 0; id < kTimerCount; ++id)
            KillTimer(id);
        activeScreen.reset();
    }
    heading1->hide();
    ResetPoolControls();
}

int CQuillonDlg::EnterMode(int area, int screen)
{
    if (area < 0 || area >= kWorkAreaCount)
        return -1;
    for (CMyButton* button : languageButtons)
        button->hide();
    for (CMyButton* button : workAreaButtons)
        button->hide();
    backButton->show();
    nextButton->show();
    const int target = screen != 0 ? screen : FirstScreenOfArea(area);
    // A screen the area does not have yet gives way to the area's first.
    if (SwitchToScreen(target, Fallback::No) < 0 &&
        (target == FirstScreenOfArea(area) || SwitchToScreen(FirstScreenOfArea(area), Fallback::No) < 0)) {
        if (!activeScreen)
            ShowStartPage(); // no screen came up: the start page stays usable
        return -1;
    }
    DressTabs(area);
    return 0;
}

void CQuillonDlg::ShowStartPage()
{
    LayoutLanguageButtons();
    for (int k = 0; k < kWorkAreaCount; ++k)
        WorkAreaButton(k)->setVisible(true);
    backButton->hide();
    nextButton->hide();
    update();
}

void CQuillonDlg::OnTabButton(int k)
{
    for (int i = 0; i < kTabCount; ++i)
        TabButton(i)->SetCheck(i == k);
    int area = 0;
    if (activeScreen) {
        activeScreen->CommitEdits();
        area = WorkAreaOf(activeScreen->ScreenNumber());
    }
    if (SwitchToScreen(TabTarget(area, k), Fallback::No) == 0)
        return;
    // No screen there yet: the tab of the screen that stays is the pressed one.
    const ScreenInfo* row = activeScreen ? FindScreenInfo(activeScreen->ScreenNumber()) : nullptr;
    for (int i = 0; i < kTabCount; ++i)
        TabButton(i)->SetCheck(row != nullptr && i == row->tab);
}

void CQuillonDlg::OnLanguageButton(int k)
{
    for (int i = 0; i < kLanguageCount; ++i)
        LanguageButton(i)->SetCheck(i == k);
    SelectLanguage(k);
}

void CQuillonDlg::OnRouteButton(CMyButton* button)
{
    if (activeScreen) {
        activeScreen->OnButton(button);
        return;
    }
    for (int k = 0; k < kWorkAreaCount; ++k) {
        if (button == WorkAreaButton(k)) {
            // The language in use becomes the start language before the first screen appears.
            SaveStartLanguage();
            static_cast<void>(EnterMode(k, 0));
            return;
        }
    }
}

} // namespace quillon
