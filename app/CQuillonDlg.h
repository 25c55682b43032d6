#pragma once

#include "CDeviceLink.h"
#include "CScreen.h"
#include "ControlPools.h"
#include "ImageStrip.h"
#include "ListenThreadRunner.h"
#include "ScreenDescription.h"
#include "ScreenHost.h"

#include <QBasicTimer>
#include <QDialog>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QTreeWidget;

// The program's one window: the start page with its language and work-area buttons, and the frame
// around the active screen. It owns the pools that screens borrow, routes every event of them to
// the screen, and turns the messages of screens and link threads into calls.
namespace quillon {

class CMyButton;
class CMyStatic;

// Bits of the state word besides the switch bits.
inline constexpr uint32_t kStateLinkReady = 0x1;
inline constexpr uint32_t kStateLinkBits = 0xF; // link ready and the transfer screens' data bits
inline constexpr uint32_t kStateCloseConfirmed = 0x00080000;
inline constexpr uint32_t kStateShiftDown = 0x00100000;

inline constexpr int kLanguageCount = 5;
inline constexpr int kNoLanguage = 5;
inline constexpr int kWorkAreaCount = 3;
inline constexpr int kTabCount = 6;
inline constexpr int kTimerCount = 10;

enum class Fallback { No, Yes };

class CQuillonDlg : public QDialog, public ScreenHost {
    Q_OBJECT
public:
    // Builds the screen of a number; null for a number without a screen class.
    using ScreenFactory = std::function<std::unique_ptr<CScreen>(int number, ScreenHost& host)>;

    struct Setup {
        std::string commandLine;
        std::string programFolder;                  // empty: the running program's folder
        ScreenFactory screens;                      // empty: no screen classes
        std::unique_ptr<AdapterDriver> adapters;    // null: the adapters of this machine
    };

    explicit CQuillonDlg(Setup setup, QWidget* parent = nullptr);
    ~CQuillonDlg() override;

    // ScreenHost
    ControlPools& Pools() override { return pools; }
    const std::string& ProgramFolder() const override { return programFolder; }
    const std::string& LanguageFolder() const override { return languageFolder; }
    const std::string& ColumnWidthFolder() const override { return columnWidthFolder; }
    QWidget* NextButton() override;
    QWidget* BackButton() override;
    CMyStatic* Heading(int which) override { return which == 0 ? heading1 : heading2; }
    ImageStrip* FooterImage() override { return &footerImage; }
    void SetTimer(int id, int periodMs) override;
    void KillTimer(int id) override;
    [[nodiscard]] std::unique_lock<std::timed_mutex> LockJobOrReportBusy() override;
    // Thread-safe: queues the message for the UI thread.
    void Post(uint32_t message, uintptr_t wParam, intptr_t lParam) override;

    [[nodiscard]] int SwitchToScreen(int number, Fallback fallback);
    [[nodiscard]] int EnterMode(int area, int screen);
    void DestroyActiveScreen();
    void SelectLanguage(int index);
    void LoadStartLanguage();
    void SaveStartLanguage();

    [[nodiscard]] uint32_t StateFlags() const { return stateFlags; }
    void SetStateFlags(uint32_t bits) { stateFlags |= bits; }
    void ClearStateFlags(uint32_t bits) { stateFlags &= ~bits; }
    [[nodiscard]] CScreen* ActiveScreen() const { return activeScreen.get(); }
    [[nodiscard]] int PreviousScreen() const { return previousScreen; }
    [[nodiscard]] int LanguageIndex() const { return languageIndex; }
    [[nodiscard]] const std::string& SharedDataFolder() const { return sharedDataFolder; }
    [[nodiscard]] const ScreenDescription& CommonTexts() const { return commonTexts; }
    [[nodiscard]] const ScreenDescription& MainLayout() const { return mainLayout; }
    [[nodiscard]] CDeviceLink& Link() { return link; }
    [[nodiscard]] CMyButton* LanguageButton(int k) const { return languageButtons.at(static_cast<std::size_t>(k)); }
    [[nodiscard]] CMyButton* WorkAreaButton(int k) const { return workAreaButtons.at(static_cast<std::size_t>(k)); }
    [[nodiscard]] CMyButton* TabButton(int k) const { return tabButtons.at(static_cast<std::size_t>(k)); }
    [[nodiscard]] bool TimerActive(int id) const;
    // True once the window has really closed (after the listen thread stopped).
    [[nodiscard]] bool HasClosed() const { return closed; }

    // Shows the about box.
    void ShowInfo();

signals:
    // The window has really closed; the program ends.
    void Closed();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Escape must never close the window.
    void reject() override {}

private:
    // Start-up, in CQuillonDlg.cpp.
    void OnInitDialog();
    void SetUpFolders();
    void ApplySwitches();

    // Pools, in DlgPools.cpp.
    void CreatePools();
    void ConnectPools();
    void ResetPoolControls();
    void SetPoolState(bool showFlag, bool enableFlag, bool show, bool enable);

    // Fixed controls, in DlgFixedControls.cpp.
    void CreateFixedControls();
    void ConnectFixedControls();
    void LayoutFixedControls();
    void LayoutLanguageButtons();
    void RegisterStartTooltips();
    [[nodiscard]] std::string LayoutPath(int object, int line) const;
    void SetFixedBitmaps(CMyButton& button, int object, const std::array<int, 6>& lines);

    // Navigation, in DlgNavigation.cpp.
    void ShowStartPage();
    void OnTabButton(int k);
    void OnLanguageButton(int k);
    void OnRouteButton(CMyButton* button);

    // Messages, in DlgMessages.cpp.
    void HandleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam);
    void OnLinkRestart();
    void TakeQueuedFrames();
    [[nodiscard]] bool HandleKey(QEvent* event);
    void FinishClose();

    ScreenDescription commonTexts;
    ScreenDescription mainLayout;
    std::unique_ptr<CScreen> activeScreen;
    int previousScreen = 0;
    int fallbackScreen = 0;
    uint32_t stateFlags = 0;
    CMyStatic* heading1 = nullptr;
    CMyStatic* heading2 = nullptr;
    CMyButton* backButton = nullptr;
    CMyButton* nextButton = nullptr;
    std::array<CMyButton*, kTabCount> tabButtons{};
    std::array<CMyButton*, kLanguageCount> languageButtons{};
    std::array<CMyButton*, kWorkAreaCount> workAreaButtons{};
    int languageIndex = kNoLanguage;
    ControlPools pools;
    ImageStrip logoImage;
    ImageStrip footerImage;
    std::string programFolder;
    std::string languageFolder;
    std::string sharedDataFolder;
    std::string columnWidthFolder;
    std::string commandLine;
    int selectedDevice = -1;
    std::array<QBasicTimer, kTimerCount> timers;
    ScreenFactory screenFactory;
    CDeviceLink link;
    // Declared after the link: it is stopped and joined before the link goes.
    ListenThreadRunner listener;
    bool shutDown = false;
    bool closed = false;
};

} // namespace quillon
