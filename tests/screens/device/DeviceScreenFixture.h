#pragma once

#include "CentralPageFixture.h"
#include "DevicePage.h"
#include "SimRadioDevices.h"
#include "StatusTelegram.h"

#include <string>
#include <vector>

namespace quillon::test {

// The window on the simulated central after screen 19 has read its devices, for the device screens
// 20 to 24. Expectations come from the device catalogue and from what the simulated devices report
// and received.
class DeviceScreenFixture : public CentralPageFixture {
public:
    // Connects, reads the central through screen 19 and enters `screen`, in the language given
    // (0 German, 1 English, ...).
    void OpenOn(int screen, int language = 0);
    // Waits until what the window asked of the link is answered and handled.
    void Settle();

    [[nodiscard]] DevicePage& Page() const { return Active<DevicePage>(); }
    [[nodiscard]] SimRadioDevices& Radio() const { return central->Devices(); }
    // The list's row of the simulated device with `code`; -1 when it is not listed.
    [[nodiscard]] int RowOf(const SimRadioCode& code) const;
    // Chooses the device in the list as the user does, and waits for its status answer.
    void ChooseDevice(const SimRadioCode& code);

    // Screens 20 to 23: the status line, and the label and value field of row r.
    [[nodiscard]] std::string StatusText() const { return LineText(0); }
    [[nodiscard]] std::string ValueText(int row) const { return LineText(2 + 2 * row); }
    // The buttons in the order the page claims them: read status first, then the rows'.
    [[nodiscard]] CMyButton* ReadButton() const { return Button(0); }

    // Telegrams the simulated device with `code` received so far.
    [[nodiscard]] std::vector<SimTelegram> ReceivedBy(const SimRadioCode& code) const;
    // The same without the status requests: the commands.
    [[nodiscard]] std::vector<SimTelegram> CommandsReceivedBy(const SimRadioCode& code) const;
    // A status answer of the device on `channel` with the payload (telegram bytes 4 on) given.
    [[nodiscard]] static LinkPacket StatusFrame(const SimRadioCode& code, const StatusPayload& payload);
    [[nodiscard]] static StatusPayload PayloadOf(const SimTelegram& telegram);
    // Frames the central sends on its own reach the page.
    void Deliver(const LinkPacket& frame);
    // The value text the catalogue gives, as the page shows it (UTF-8; empty for none).
    [[nodiscard]] std::string CatalogueText(const ChosenDevice& device, int function, const StatusPayload& payload) const;
};

} // namespace quillon::test
