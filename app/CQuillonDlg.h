#pragma once

#include "CDeviceLink.h"
#include "CScreen.h"
#include "ConfigurationRecord.h"
#include "ControlPools.h"
#include "DeviceCatalogue.h"
#include "ImageStrip.h"
#include "LanguageCount.h"
#include "LinkRequests.h"
#include "ListenThreadRunner.h"
#include "QtTranslation.h"
#include "ScreenDescription.h"
#include "ScreenHost.h"
#include "SensorNameList.h"
#include "StateBits.h"
#include "UserChoices.h"
#include "WorkerThreads.h"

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
        CDeviceLink::PortOpener opener;             // empty: the POSIX serial port
        Clock* clock = nullptr;                     // null: real time
        std::unique_ptr<UserChoices> choices;       // null: the dialogs
        CSpeicherManager* memory = nullptr;         // the memory model; null: screens cannot be built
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
    [[nodiscard]] CSpeicherManager* Memory() override { return memory; }
    [[nodiscard]] ConfigurationRecord* Configuration() override { return &configuration; }
    [[nodiscard]] uint32_t AskLink(int asker, uint32_t topic, LinkWork work) override;
    [[nodiscard]] uint32_t StateFlags() const override { return stateFlags; }
    void SetStateFlags(uint32_t bits) override { stateFlags |= bits; }
    void ClearStateFlags(uint32_t bits) override { stateFlags &= ~bits; }
    [[nodiscard]] CMyButton* TabButton(int k) const override
    {
        return k >= 0 && k < kTabCount ? tabButtons[static_cast<std::size_t>(k)] : nullptr;
    }
    [[nodiscard]] LinkContext* Link() override { return &link.Context(); }
    [[nodiscard]] std::string PortName() const override { return link.PortName(); }
    bool StartWorker(std::function<void()> work, uint32_t busyBit, std::chrono::milliseconds settle) override;
    [[nodiscard]] UserChoices* Choices() override { return choices.get(); }
    [[nodiscard]] SensorNameList* SensorNames() override { return &sensorNames; }
    [[nodiscard]] int SaveSensorNames() override { return sensorNames.Save(sharedDataFolder); }
    [[nodiscard]] int CurrentThresholdGroup() const override { return currentThresholdGroup; }
    void SetCurrentThresholdGroup(int group) override
    {
        if (group >= 0 && group < 5)
            currentThresholdGroup = group;
    }
    [[nodiscard]] DeviceDescription DescribeDevice(uint32_t code, NameSource source) override;
    [[nodiscard]] const DeviceCatalogue& Catalogue() const override { return catalogue; }
    [[nodiscard]] std::string FormatFunctionValue(uint8_t typeCode, int channel, int function,
                                                  std::span<const uint8_t> payload) override;
    [[nodiscard]] int SelectedDeviceRow() const override { return selectedDevice; }
    void SetSelectedDeviceRow(int row) override { selectedDevice = row; }
    // Thread-safe: queues the message for the UI thread.
    void Post(uint32_t message, uintptr_t wParam, intptr_t lParam) override;

    [[nodiscard]] int SwitchToScreen(int number, Fallback fallback);
    [[nodiscard]] int EnterMode(int area, int screen);
    void DestroyActiveScreen();
    void SelectLanguage(int index);
    void LoadStartLanguage();
    void SaveStartLanguage();

    [[nodiscard]] CScreen* ActiveScreen() const { return activeScreen.get(); }
    [[nodiscard]] int PreviousScreen() const { return previousScreen; }
    [[nodiscard]] int LanguageIndex() const { return languageIndex; }
    [[nodiscard]] const std::string& SharedDataFolder() const { return sharedDataFolder; }
    [[nodiscard]] const ScreenDescription& CommonTexts() const { return commonTexts; }
    [[nodiscard]] const ScreenDescription& MainLayout() const { return mainLayout; }
    [[nodiscard]] CDeviceLink& DeviceLink() { return link; }
    [[nodiscard]] CMyButton* LanguageButton(int k) const { return languageButtons.at(static_cast<std::size_t>(k)); }
    [[nodiscard]] CMyButton* WorkAreaButton(int k) const { return workAreaButtons.at(static_cast<std::size_t>(k)); }
    [[nodiscard]] bool TimerActive(int id) const;
    // Job and reload threads that have not ended yet.
    [[nodiscard]] int RunningWorkers() const { return workers.RunningCount(); }
    // Exchanges asked of the link whose answer has not been posted yet.
    [[nodiscard]] int PendingLinkRequests() const { return requests.Pending(); }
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
    // Reads the device catalogue file of "LoaderDaten\Config"; without it the window runs with none.
    // In DlgCatalogue.cpp, with the operations that use it.
    int LoadDeviceCatalogue(std::string_view fileName);
    void SetUpFolders();
    void ApplySwitches();

    // Pools, in DlgPools.cpp.
    void CreatePools();
    void ConnectPools();
    void ResetPoolControls();
    // After a screen failed to build: none of its controls stays on view or usable.
    void HideAndDisablePools();

    // Fixed controls, in DlgFixedControls.cpp.
    void CreateFixedControls();
    void ConnectFixedControls();
    void LayoutFixedControls();
    void LayoutLanguageButtons();
    void RegisterStartTooltips();
    // The six tabs of a work area: their own glyphs, short captions and tooltips.
    void DressTabs(int area);
    // Which configuration the window holds and whether it has changes not kept, shown while the
    // central unit's area is.
    void ShowConfiguration();
    [[nodiscard]] bool HasUnkeptEdits();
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
    void OnLinkAnswer(uint32_t ticket);
    // The link is searched again: screens that need it give way to their row's link-lost screen.
    void LeaveScreenNeedingLink();
    void TakeQueuedFrames();
    [[nodiscard]] bool HandleKey(QEvent* event);
    void FinishClose();

    ScreenDescription commonTexts;
    QtTranslation qtTranslation;
    ScreenDescription mainLayout;
    std::unique_ptr<CScreen> activeScreen;
    int previousScreen = 0;
    int fallbackScreen = 0;
    uint32_t stateFlags = 0;
    CMyStatic* heading1 = nullptr;
    CMyStatic* heading2 = nullptr;
    CMyStatic* configurationLine = nullptr;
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
    int currentThresholdGroup = 0;
    std::array<QBasicTimer, kTimerCount> timers;
    ScreenFactory screenFactory;
    std::unique_ptr<UserChoices> choices;
    SensorNameList sensorNames;
    DeviceCatalogue catalogue;
    int selectedDevice = 0;
    CSpeicherManager* memory;
    ConfigurationRecord configuration;
    CDeviceLink link;
    // Declared after the link: they are stopped and joined before the link goes.
    ListenThreadRunner listener;
    WorkerThreads workers;
    LinkRequests requests;
    bool shutDown = false;
    bool closed = false;
};

} // namespace quillon
