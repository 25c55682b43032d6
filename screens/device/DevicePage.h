#pragma once

#include "DeviceChoice.h"
#include "PageScreen.h"
#include "StatusPoll.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLineEdit;
class QTreeWidget;

// What screens 20 to 23 share: the type filter and the device list, the status line with the
// device's main position and version, one row per catalogue function with its value field and
// its buttons, and the read-status button. The selected device is polled every 30 s; every
// telegram goes through the link's request worker and a failed one is said in the status line.
namespace quillon {

struct DeviceDescription;
struct DeviceTypeRecord;

// How a row of a device page works its function.
enum class DeviceRowKind {
    Pair,      // command 0 and command 1
    Single,    // command 0
    Set,       // an edit and a set button sending command 0 with the edit's value
    OptionSet, // a choice, an edit and a set button
    Choice,    // a choice naming the command, and a button
};

struct DeviceRowInput {
    std::string edit; // Windows-1252
    int option = -1;  // the chosen entry, -1 for none
};

// Puts the row's value into the command's data bytes; false when nothing is to be sent.
using DeviceRowPatch = bool (*)(const DeviceRowInput& input, CommandBytes& command);

struct DeviceRow {
    int function = 0;
    DeviceRowKind kind = DeviceRowKind::Pair;
    int placeholderObject = 3;         // its value field's text while it has no value
    const char* initialEdit = nullptr; // none: the placeholder
    DeviceRowPatch patch = nullptr;
    int captionLine = 0; // first caption of its buttons among the lines of the caption object
};

// Objects of a device page's description that differ between the pages.
struct DevicePageObjects {
    int statusTemplate = 7;
    int statusEmpty = 3; // stands for an empty value in the status line
    int choices = 12;    // entries of a row's choice
};

class DevicePage : public PageScreen {
public:
    using RowKind = DeviceRowKind;
    using RowInput = DeviceRowInput;
    using Patch = DeviceRowPatch;
    using Row = DeviceRow;
    using Objects = DevicePageObjects;

    static constexpr int kAllTypesObject = 0;
    static constexpr int kListHeaderObject = 1;
    static constexpr int kReadButtonObject = 2;
    static constexpr int kPlaceholderObject = 3;
    static constexpr int kLabelObject = 4;
    static constexpr int kCaptionObject = 5;

    void UpdateContents() override {}
    void UpdateControls() override;
    void Layout() override;
    void OnButton(QWidget* focus) override;
    void OnComboSelChange(QWidget* focus) override;
    void OnListClick(const ControlNotice& notice, QTreeWidget* list) override;
    void OnListItemChanged(const ControlNotice& notice, QTreeWidget* list) override;
    void OnTimer(int timerId) override;
    void OnFrame(const LinkPacket* frame) override;
    void SaveViewState() override;
    void RestoreViewState() override;

    // What the page shows, for those that look at it.
    [[nodiscard]] std::optional<ChosenDevice> SelectedDevice() const { return devices.Selected(); }

protected:
    DevicePage(ScreenHost* host, int number, std::vector<Row> rows, Objects objects = Objects());

    // The version as the status line shows it; empty when the device gave none.
    [[nodiscard]] virtual std::string VersionText(const std::string& value) const;
    // A set button's value may be refused before anything is sent (with a box saying why).
    [[nodiscard]] virtual bool AcceptsValue(const Row& /*row*/, const RowInput& /*input*/,
                                            const DeviceTypeRecord* /*record*/)
    {
        return true;
    }
    // A command may need the user's yes first.
    [[nodiscard]] virtual bool Confirms(const Row& /*row*/) { return true; }
    // A status-sized frame came while no device is selected.
    virtual void OnFrameWithoutDevice(const LinkPacket& /*frame*/) {}

    // The catalogue record of the selected device, none without one.
    [[nodiscard]] const DeviceTypeRecord* SelectedRecord() const;
    [[nodiscard]] std::string Placeholder(int object) const { return Text(object, 0); }

private:
    struct RowControls {
        CMyStatic* label = nullptr;
        CMyStatic* value = nullptr;
        QComboBox* choice = nullptr;
        QLineEdit* edit = nullptr;
        std::vector<CMyButton*> buttons; // in the order of their command indexes
    };
    struct ButtonRef {
        int row = 0;
        int command = 0;
    };

    std::vector<QWidget*> ClaimScreenControls() override;
    void FillTexts() override;
    [[nodiscard]] CMyButton* ClaimTextButton(int captionLine);

    // The user chose a device (or asked for its status again): placeholders until it answers.
    void WatchSelected();
    void ShowPlaceholders();
    void ShowStatus(const StatusPayload& payload);
    void SetStatusLine(const std::string& mainPosition, const std::string& version);
    void SendCommand(const ButtonRef& ref);
    void ReportFailure();

    std::vector<Row> rows;
    Objects objects;
    DeviceChoice devices;
    StatusPoll poll;

    QComboBox* typeFilter = nullptr;
    QTreeWidget* deviceList = nullptr;
    CMyStatic* statusLine = nullptr;
    CMyButton* readButton = nullptr;
    std::vector<RowControls> controls;
    std::map<const QWidget*, ButtonRef> buttonRefs;
};

} // namespace quillon
