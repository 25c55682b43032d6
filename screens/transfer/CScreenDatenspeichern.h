#pragma once

#include "TransferScreen.h"

#include "LinkPacket.h"

#include <cstdint>
#include <functional>

// Screen 8, the last of the central-unit area: the configuration leaves the program into an
// Intel-HEX file or into the connected central, with a firmware update when the central's
// program is older than this tool's.
namespace quillon {

class CScreenDatenspeichern : public TransferScreen {
public:
    explicit CScreenDatenspeichern(ScreenHost* host);

    void UpdateControls() override;
    void Layout() override;
    void OnOwnJobEnd(uint32_t message, uint32_t kind) override;
    void UpdateContents() override;
    void OnButton(QWidget* focus) override;

private:
    std::vector<QWidget*> ClaimScreenControls() override;
    void FillTexts() override;
    void OnFileButton();
    void OnWriteButton();
    // The central's header bytes 2, 3 and 14 into the read image, then `then`; "Error 8518" when
    // they cannot be had.
    void RefreshReadHeader(std::function<void()> then);
    [[nodiscard]] bool StoreHeader(const LinkPacket& answer);
    // What to write: decides from the programs of central and tool, asks, begins the transfer and
    // lets the user choose; starts the chain or says why not.
    void ChooseParts();
    void FinishChoice(uint32_t choice);
    // Starts the chain: the write job first, the firmware job after it.
    void StartChain(uint32_t choice);
    void StartFirmwareJob();
    // Ends the central's transfer mode, if this screen began one, then runs `then`.
    void Restart(std::function<void()> then = {});

    CMyButton* fileButton = nullptr;
    CMyButton* writeButton = nullptr;
    CMyButton* sensorButton = nullptr;
    CMyStatic* statusLine = nullptr;
    CMyStatic* resultLine = nullptr;
    // A begin command of this screen was answered and no job has taken over the central since.
    bool inTransfer = false;
};

} // namespace quillon
