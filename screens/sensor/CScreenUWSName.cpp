/*
 * Lists the sensor's threshold groups, then the receivers it knows, and lets the user rename the
 * selected row in the edit under the list. Names reach the sensor name list only through
 * CommitEdits, which writes every row's name under the 32-bit key parsed from that row's hidden
 * key column. UpdateContents refills the rows while the filling flag keeps edit and list notices
 * out, then commits at once. OnEditChange copies typed text into the selected row and sets
 * modified. A row whose hidden quality column says DeviceWords cannot be edited.
 */
#include "CScreenUWSName.h"

#include "CMyStatic.h"
#include "CSpeicherManager.h"
#include "DisplayText.h"
#include "ListRows.h"
#include "ScreenHost.h"
#include "SensorNameList.h"
#include "SensorReadings.h"
#include "SensorRecords.h"
#include "Status.h"
#include "TextHelpers.h"
#include "ThresholdGroupRadios.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace quillon {

namespace {

// Objects of the description.
constexpr int kListLabel = 0;
constexpr int kColumns = 1; // headings, and the list's tooltip
constexpr int kEditLabel = 2;
constexpr int kEditTooltip = 3;
constexpr int kGroupType = 4; // the type column of the group rows, and their default names

// Columns in the order AddRow receives them; kKey and kQuality are hidden in Layout and only carry
// data for CommitEdits and UpdateControls.
enum Column : int { kType = 0, kName = 1, kAddress = 2, kKey = 3, kQuality = 4 };
// The quality column holds the enum value as decimal text, so a row is compared against this
// string to tell whether its quality is DeviceWords.
const std::string kFromDeviceList = std::to_string(static_cast<int>(DescriptionQuality::DeviceWords));

} // namespace

CScreenUWSName::CScreenUWSName(ScreenHost* host) : PageScreen(host, 10) {}

std::vector<QWidget*> CScreenUWSName::ClaimScreenControls()
{
    edit = ClaimEdit();
    list = ClaimList(kColumns);
    listLabel = ClaimLine();
    editLabel = ClaimLine();
    return {list, edit};
}

void CScreenUWSName::FillTexts()
{
    SetLine(listLabel, Text(kListLabel, 0));
    SetLine(editLabel, Text(kEditLabel, 0));
    list->setToolTip(FromCp1252(description.GetTooltip(kColumns)));
    edit->setToolTip(FromCp1252(description.GetTooltip(kEditTooltip)));
}

void CScreenUWSName::UpdateContents()
{
    // filling stays set through the whole refill so the selection and text changes it causes are
    // ignored by OnEditChange and OnListClick.
    filling = true;
    ClearRows(list);
    // Without a sensor code the list stays empty and nothing is committed.
    if (!Context().sensorCode.empty()) {
        AddGroupRows();
        AddReceiverRows();
        // Row 0 is the first group row, so the edit starts on group A.
        SelectRow(list, 0);
        ShowSelectedName();
        // The names shown from the start become saved names.
        modified = true;
        // CommitEdits returns early unless modified is set and clears it afterwards, so a later
        // exit without typing writes nothing more.
        CommitEdits();
    }
    filling = false;
}

void CScreenUWSName::AddGroupRows()
{
    const std::string& sensor = Context().sensorCode;
    for (int group = 0; group < kThresholdGroupCount; ++group) {
        const char letter = static_cast<char>('A' + group);
        // The key is the sensor code, a space, a zero and the group letter; e.g. code "12AB" and
        // group 2 give "12AB 0C", which CommitEdits parses as hex.
        const std::string key = sensor + " 0" + letter;
        std::string name = SavedGroupName(*services, sensor, group);
        // An empty saved name counts as none: the row falls back to the group type text and the
        // letter, and its quality column gets "1" instead of SavedName.
        const bool saved = !name.empty();
        if (!saved)
            name = Text(kGroupType, 0) + " " + letter;
        AddRow(list, {Text(kGroupType, 0), name, sensor, key,
                      saved ? std::to_string(static_cast<int>(DescriptionQuality::SavedName)) : "1"});
    }
}

void CScreenUWSName::AddReceiverRows()
{
    for (int j = 0; j < Memory().GetSensorCodeCount(); ++j) {
        const SensorCodeEntry entry = CodeEntryOf(Memory(), j);
        if (!entry.NamesReceiver())
            continue;
        // Only entries that NamesReceiver accepts and that DescribeDevice can describe get a row;
        // an Unknown quality skips the entry.
        const DeviceDescription found = services->DescribeDevice(entry.DeviceKey(), NameSource::AnySource);
        if (found.quality == DescriptionQuality::Unknown)
            continue;
        const std::string address = entry.AddressText();
        // Receiver keys are the address text plus " 00", where group keys end in a zero and a
        // letter.
        AddRow(list, {found.typeName, found.description, address, address + " 00",
                      std::to_string(static_cast<int>(found.quality))});
    }
}

void CScreenUWSName::ShowSelectedName()
{
    // The blocker keeps setText from raising a change notice, so showing a name never marks the
    // page modified.
    const QSignalBlocker quiet(edit);
    const int row = SelectedRow(list);
    // With no selection the edit is cleared.
    edit->setText(row >= 0 ? FromCp1252(CellText(list, row, kName)) : QString());
}

void CScreenUWSName::CommitEdits()
{
    if (!modified)
        return;
    SensorNameList* names = services->SensorNames();
    if (names != nullptr) {
        // Every row is written, changed or not.
        for (int row = 0; row < RowCount(list); ++row)
            static_cast<void>(names->SetSavedName(ParseHex32(CellText(list, row, kKey)), CellText(list, row, kName)));
        static_cast<void>(services->SaveSensorNames());
    }
    modified = false;
}

void CScreenUWSName::OnButton(QWidget* focus)
{
    // Other buttons do nothing here; back and next both commit first, so leaving in either
    // direction keeps the edits.
    if (focus != dialog->BackButton() && focus != dialog->NextButton())
        return;
    CommitEdits();
    GoToScreen(focus == dialog->BackButton() ? BackScreen() : NextScreen());
}

void CScreenUWSName::OnEditChange(QWidget* focus)
{
    const int row = SelectedRow(list);
    // Ignored while filling, for any other edit, or with no row selected.
    if (filling || focus != edit || row < 0)
        return;
    // Only the list cell changes here; the name reaches the sensor name list at the next
    // CommitEdits.
    list->topLevelItem(row)->setText(kName, edit->text());
    modified = true;
}

void CScreenUWSName::OnListClick(const ControlNotice&, QTreeWidget* clicked)
{
    if (filling || clicked != list)
        return;
    ShowSelectedName();
    PostUpdateControls();
}

void CScreenUWSName::OnListItemChanged(const ControlNotice& notice, QTreeWidget* changed)
{
    // A change of the current item is handled like a click.
    OnListClick(notice, changed);
}

void CScreenUWSName::UpdateControls()
{
    const int row = SelectedRow(list);
    for (QWidget* control : {static_cast<QWidget*>(list), static_cast<QWidget*>(listLabel),
                             static_cast<QWidget*>(editLabel), static_cast<QWidget*>(edit)}) {
        Enable(control, true);
        Show(control, true);
    }
    // This call comes after the loop, so it decides: the edit is off with no selection and for
    // rows whose quality is DeviceWords.
    Enable(edit, row >= 0 && CellText(list, row, kQuality) != kFromDeviceList);
    const bool free = !Busy();
    ShowArrows(free);
    EnableTabs(free);
}

void CScreenUWSName::Layout()
{
    listLabel->setGeometry(QRect(QPoint(120, 137), QPoint(640, 155)));
    list->setGeometry(QRect(QPoint(120, 160), QPoint(640, 440)));
    editLabel->setGeometry(QRect(QPoint(120, 450), QPoint(640, 468)));
    edit->setGeometry(QRect(QPoint(120, 473), QPoint(640, 495)));
    // The list's client width: inside its frame, beside the scroll bar it shows when full.
    const int width = list->contentsRect().width() - list->verticalScrollBar()->sizeHint().width();
    // Example: a client width of 500 gives type 150, name 250 and address 80; the hidden key and
    // quality columns take no room.
    list->setColumnWidth(kType, width / 2 - 100);
    list->setColumnWidth(kName, width / 2);
    list->setColumnWidth(kAddress, 80);
    list->setColumnHidden(kKey, true);
    list->setColumnHidden(kQuality, true);
}

void CScreenUWSName::SaveViewState()
{
    SaveColumnWidths({list});
}

void CScreenUWSName::RestoreViewState()
{
    RestoreColumnWidths({list});
}

} // namespace quillon
