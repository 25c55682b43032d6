/*
 * Assigns the receivers in the sensor's code list to threshold groups on screen 11. ShowImage
 * names the group radios from saved device names and lists every named receiver with its group,
 * sorted by group. Clicking a radio changes the group of the selected row in the list only.
 * StoreEdits later walks the rows and writes each changed assignment into memory. Rows of the
 * sensor itself or of type 0x6F receivers carry group -1, and their radios stay disabled.
 */
#include "CScreenUWSGruppe.h"

#include "CMyButton.h"
#include "CMyStatic.h"
#include "CSpeicherManager.h"
#include "DisplayText.h"
#include "LinkContext.h"
#include "ListRows.h"
#include "MessageTexts.h"
#include "RowSort.h"
#include "ScreenHost.h"
#include "SensorOverview.h"
#include "SensorRecords.h"
#include "Status.h"
#include "TextHelpers.h"
#include "ThresholdGroups.h"

#include <QTreeWidget>

#include <cstdio>
#include <initializer_list>

namespace quillon {

namespace {

constexpr int kRadioObject = 0;
constexpr int kListObject = 1;
constexpr int kHintObject = 2;
// Radio k's own caption is text k + 1 of its object; the radio for "no group" has text 0.
constexpr int kNoGroupText = 0;

constexpr int kGroupColumn = 0;
constexpr int kGroupNameColumn = 1;
constexpr int kCodeColumn = 2;
constexpr int kDescriptionColumn = 3;
constexpr int kTypeColumn = 4;

// Receivers of this type are switched by the sensor on their own terms: they are in no group.
constexpr uint8_t kUngroupedType = 0x6F;

int CaptionLine(int radio)
{
    // Example: radio 2 takes text 3, and radio kThresholdGroupCount takes text 0.
    return radio < kThresholdGroupCount ? radio + 1 : kNoGroupText;
}

} // namespace

CScreenUWSGruppe::CScreenUWSGruppe(ScreenHost* host) : ImageEditScreen(host, 11) {}

std::vector<QWidget*> CScreenUWSGruppe::ClaimScreenControls()
{
    std::vector<QWidget*> stops;
    for (int k = 0; k < kRadios; ++k) {
        radios[static_cast<std::size_t>(k)] = ClaimRadio(kRadioObject, CaptionLine(k));
        stops.push_back(radios[static_cast<std::size_t>(k)]);
    }
    // All radios join the group of radio 0, so checking one unchecks the others.
    for (CMyButton* radio : radios)
        if (radios[0] != nullptr && radio != nullptr && radio != radios[0])
            static_cast<void>(radios[0]->LinkRadio(radio));
    for (CMyButton* radio : radios)
        if (radio != nullptr)
            radio->setToolTip(FromCp1252(description.GetTooltip(kRadioObject)));
    list = ClaimList(kListObject);
    if (list != nullptr)
        list->setToolTip(FromCp1252(description.GetTooltip(kListObject)));
    hint = ClaimLine();
    stops.push_back(list);
    return stops;
}

void CScreenUWSGruppe::FillTexts()
{
    SetLine(hint, Text(kHintObject, 0));
}

void CScreenUWSGruppe::ShowImage()
{
    ClearRows(list);
    const std::string& sensorCode = Context().sensorCode;
    if (sensorCode.empty())
        return;
    for (int k = 0; k < kThresholdGroupCount; ++k) {
        // A group radio keeps its description caption unless a saved name is found under the
        // group's key.
        const DeviceDescription named = services->DescribeDevice(ThresholdGroupKey(sensorCode, k), NameSource::SavedNameOnly);
        if (named.quality != DescriptionQuality::Unknown)
            Radio(k)->setText(FromCp1252(named.description));
    }
    for (int entry = 0; entry < Memory().GetSensorCodeCount(); ++entry) {
        const SensorCodeEntry code = CodeEntryOf(Memory(), entry);
        if (!code.NamesRadioDevice())
            continue;
        const DeviceDescription described = services->DescribeDevice(code.DeviceKey(), NameSource::AnySource);
        if (described.quality == DescriptionQuality::Unknown)
            continue;
        // A group outside 0 to kRadios - 1, including -1, leaves the name column empty.
        const int group = code.TypeCode() == kUngroupedType ? -1 : FindThresholdGroup(Memory(), entry);
        const bool named = group >= 0 && group < kRadios;
        AddRow(list, {std::to_string(group), named ? ToCp1252(Radio(group)->text()) : std::string(),
                      code.AddressText() + " 00", described.description, described.typeName});
    }
    // Sorting by the group column puts receivers of the same group together before the first row
    // is selected.
    int ascending = 1;
    SortBy(kGroupColumn, ascending);
    SelectRow(list, 0);
    ShowGroupOfSelectedRow();
}

void CScreenUWSGruppe::StoreEdits()
{
    const uint32_t ownCode = Memory().GetSensorOwnCode();
    // Walks the rows in their current order and uses the hexadecimal code column to find each
    // receiver's entry in memory. Rows whose code has no entry are skipped.
    for (int row = 0; row < RowCount(list); ++row) {
        const int group = GroupOfRow(row);
        const uint32_t code = ParseHex32(CellText(list, row, kCodeColumn));
        // The sensor itself and receivers without a group number of their own stay where they are.
        if ((code >> 8) == ownCode || group < 0)
            continue;
        const int entry = FindCodeListEntry(Memory(), code);
        if (entry == kNoCodeListEntry)
            continue;
        // An inconsistent assignment shows an error box, and the walk carries on with the next
        // row.
        if (AssignToThresholdGroup(Memory(), group, entry) == AssignOutcome::Inconsistent)
            BoxWithText(kInconsistentGroupsText, kTextErrorCaption, MessageIcon::Error, Topmost::Yes);
    }
}

int CScreenUWSGruppe::GroupOfRow(int row) const
{
    const std::string text = CellText(list, row, kGroupColumn);
    // Only a single digit below kRadios counts as a group. Texts such as "-1", "10" or an empty
    // cell give -1.
    if (text.size() != 1 || text[0] < '0' || text[0] >= '0' + kRadios)
        return -1;
    return text[0] - '0';
}

bool CScreenUWSGruppe::SelectedRowMovable() const
{
    const int row = SelectedRow(list);
    if (row < 0)
        return false;
    // Rows whose code, without its lowest byte, equals the sensor's code, or whose top byte is
    // kUngroupedType, cannot be moved.
    const uint32_t code = ParseHex32(CellText(list, row, kCodeColumn));
    const uint32_t sensor = ParseHex32(Context().sensorCode);
    return (code >> 8) != sensor && (code >> 24) != kUngroupedType;
}

void CScreenUWSGruppe::ShowGroupOfSelectedRow()
{
    const int group = GroupOfRow(SelectedRow(list));
    // Checks the radio of the selected row's group and unchecks all others. With no group, or no
    // selection, every radio ends up unchecked.
    if (group >= 0)
        Radio(group)->SetCheck(true);
    for (int k = 0; k < kRadios; ++k)
        if (k != group)
            Radio(k)->SetCheck(false);
}

void CScreenUWSGruppe::SortBy(int column, int& ascending)
{
    // The selection is remembered by its code text, because sorting changes the row numbers.
    const int selected = SelectedRow(list);
    const std::string selectedCode = selected >= 0 ? CellText(list, selected, kCodeColumn) : std::string();
    std::vector<ListRowTexts> rows;
    for (int row = 0; row < RowCount(list); ++row) {
        ListRowTexts texts;
        for (int c = 0; c < list->columnCount(); ++c)
            texts.push_back(CellText(list, row, c));
        rows.push_back(std::move(texts));
    }
    SortListByColumn(rows, column, ascending);
    // Refilling happens inside the guard, so the cleared and added rows do not reach OnListClick.
    const OwnChange refilling(*this);
    ClearRows(list);
    int reselect = -1;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        AddRow(list, rows[row]);
        // If no row was selected, selectedCode is empty and no row is selected again.
        if (!selectedCode.empty() && rows[row][kCodeColumn] == selectedCode)
            reselect = static_cast<int>(row);
    }
    if (reselect >= 0)
        SelectRow(list, reselect);
}

void CScreenUWSGruppe::OnListClick(const ControlNotice&, QTreeWidget* control)
{
    if (control != list || InOwnChange())
        return;
    ShowGroupOfSelectedRow();
    PostUpdateControls();
}

void CScreenUWSGruppe::OnListItemChanged(const ControlNotice& notice, QTreeWidget* control)
{
    OnListClick(notice, control);
}

void CScreenUWSGruppe::OnListColumnClick(const ControlNotice& notice, QTreeWidget* control)
{
    if (control == list)
        SortBy(notice.column, sortAscending);
}

void CScreenUWSGruppe::OnButtonC(QWidget* focus)
{
    // k ends at kRadios when focus is not one of the radios.
    int k = 0;
    while (k < kRadios && Radio(k) != focus)
        ++k;
    const int row = SelectedRow(list);
    if (k == kRadios || row < 0)
        return;
    // A receiver listed without a group (the sensor itself, a type-0x6F device) keeps -1.
    if (GroupOfRow(row) < 0 || !SelectedRowMovable() || !BeginEdit()) {
        // Restores the radio checks to the group the list still shows for the row.
        ShowGroupOfSelectedRow();
        return;
    }
    std::vector<std::string> texts;
    for (int c = 0; c < list->columnCount(); ++c)
        texts.push_back(CellText(list, row, c));
    // Only the list row changes here; memory is written when StoreEdits runs.
    texts[kGroupColumn] = std::to_string(k);
    texts[kGroupNameColumn] = ToCp1252(Radio(k)->text());
    SetRowTexts(list, row, texts);
    PostUpdateControls();
}

void CScreenUWSGruppe::Layout()
{
    constexpr int kRadioHeight = 40;
    constexpr int kRadioGap = 6;
    for (int k = 0; k < kRadios; ++k)
        Radio(k)->setGeometry(50, 150 + k * (kRadioHeight + kRadioGap), 150, kRadioHeight);
    list->setGeometry(220, 150, 440, 300);
    hint->setGeometry(220, 455, 440, 18);
    const int width = list->viewport()->width() > 0 ? list->viewport()->width() : 436;
    // The group and code columns get width 0 and so are hidden. With the fallback width of 436,
    // the two name columns get 148 pixels each and the type column gets 140.
    SetColumnWidths(list, {0, width / 2 - 70, 0, width / 2 - 70, 140});
}

void CScreenUWSGruppe::UpdateControls()
{
    const bool idle = !Busy();
    for (QWidget* control : std::initializer_list<QWidget*>{list, hint}) {
        Show(control, true);
        Enable(control, true);
    }
    // The radios are enabled only for a selected row that can be moved; the list and the hint are
    // always enabled.
    const bool movable = SelectedRowMovable();
    for (CMyButton* radio : radios) {
        Show(radio, true);
        Enable(radio, movable);
    }
    ShowArrows(idle);
    EnableTabs(idle);
}

void CScreenUWSGruppe::OnButton(QWidget* focus)
{
    // Back and Next leave for the neighbouring screens; other buttons are ignored here.
    if (focus == dialog->BackButton())
        LeaveTo(BackScreen());
    else if (focus == dialog->NextButton())
        LeaveTo(NextScreen());
}

void CScreenUWSGruppe::SaveViewState()
{
    SaveColumnWidths({list});
}

void CScreenUWSGruppe::RestoreViewState()
{
    RestoreColumnWidths({list});
}

} // namespace quillon
