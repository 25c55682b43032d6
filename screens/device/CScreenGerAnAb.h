#pragma once

#include "DeviceChoice.h"
#include "PageScreen.h"

#include <array>

class QLineEdit;
class QTreeWidget;

// Screen 24: teaching devices in and out. The three key buttons work the central's own teach
// keys (CMD_KEY), whose outcome the central reports later in a frame of its own; the three
// telegram buttons send the teach telegrams straight to the radio code typed (or taken from the
// device chosen in the list).
namespace quillon {

class CScreenGerAnAb : public PageScreen {
public:
    explicit CScreenGerAnAb(ScreenHost* host);

    void UpdateContents() override {}
    void UpdateControls() override;
    void Layout() override;
    void OnButton(QWidget* focus) override;
    void OnButtonA(QWidget* focus) override;
    void OnListItemChanged(const ControlNotice& notice, QTreeWidget* list) override;
    void OnFrame(const LinkPacket* frame) override;
    void SaveViewState() override;
    void RestoreViewState() override;

private:
    std::vector<QWidget*> ClaimScreenControls() override;
    void FillTexts() override;
    // The edit takes the chosen device's code: its address and channel.
    void TakeSelectedDevice();
    void PressKey(uint8_t action);
    void SendTeachTelegram(uint8_t action);
    void ReportKeyResult(const LinkPacket& frame);

    DeviceChoice devices;
    QTreeWidget* deviceList = nullptr;
    CMyButton* extendedBox = nullptr;
    CMyStatic* codeLabel = nullptr;
    QLineEdit* codeEdit = nullptr;
    CMyStatic* statusLine = nullptr;
    std::array<CMyButton*, 3> keyButtons{};
    std::array<CMyButton*, 3> telegramButtons{};
    int keyFrame = -1;
    int telegramFrame = -1;
};

} // namespace quillon
