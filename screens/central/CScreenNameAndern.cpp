/*
 * Lists the current image's names in a two-column list of number and name, and renames the
 * selected row through a line edit. A change goes into the list row right away, either as it is
 * typed or when the selection leaves the row, and StoreEdits writes every row back in list order,
 * so row index and name number must stay the same. ShowSelectedName copies the selected row into
 * the edit under OwnChange, so the edit's own change notice is not taken for typing.
 */
#include "CScreenNameAndern.h"

#include "CMyStatic.h"
#include "CSpeicherManager.h"
#include "DisplayText.h"
#include "ScreenHost.h"
#include "TypedName.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTreeWidget>

#include <algorithm>
#include <initializer_list>

namespace quillon {

namespace {

constexpr int kInstructionObject = 0;
constexpr int kListObject = 1;
constexpr int kEditLabelObject = 2;
constexpr int kNumberColumn = 0;
constexpr int kNameColumn = 1;
// Names 0 and 1 are the bases of the default device and group names: both are listed as number 1.
constexpr int kFirstFreeName = 2;

} // namespace

CScreenNameAndern::CScreenNameAndern(ScreenHost* host) : ImageEditScreen(host, 3) {}

std::vector<QWidget*> CScreenNameAndern::ClaimScreenControls()
{
    nameEdit = ClaimEdit();
    nameList = ClaimList(kListObject);
    instructionLine = ClaimLine();
    editLabel = ClaimLine();
    return {nameList, nameEdit};
}

void CScreenNameAndern::ShowImage()
{
    SetLine(instructionLine, Text(kInstructionObject, 0));
    SetLine(editLabel, Text(kEditLabelObject, 0));
    nameEdit->clear();
    nameList->clear();
    const CSpeicherManager& memory = Memory();
    const int count = memory.GetNameCount2(ImageCopy::Current);
    for (int name = 0; name < count; ++name) {
        auto* row = new QTreeWidgetItem(nameList);
        // Rows 0 and 1 both show 1, and from row 2 on the row number is shown.
        row->setText(kNumberColumn, QString::number(std::max(name, kFirstFreeName - 1)));
        row->setText(kNameColumn, FromCp1252(memory.GetName(name, ImageCopy::Current)));
    }
}

void CScreenNameAndern::StoreEdits()
{
    CSpeicherManager& memory = Memory();
    // The row index is the name number; SetName's result is ignored.
    for (int name = 0; name < nameList->topLevelItemCount(); ++name)
        static_cast<void>(memory.SetName(name, ToCp1252(nameList->topLevelItem(name)->text(kNameColumn))));
}

void CScreenNameAndern::UpdateControls()
{
    const bool idle = !Busy();
    for (QWidget* control : std::initializer_list<QWidget*>{nameList, nameEdit, instructionLine, editLabel,
                                                            dialog->BackButton(), dialog->NextButton()})
        Show(control, true);
    Enable(nameList, true);
    // A name is typed for the row it replaces.
    Enable(nameEdit, nameList->currentItem() != nullptr);
    Enable(dialog->BackButton(), idle);
    Enable(dialog->NextButton(), idle);
    EnableTabs(idle);
}

void CScreenNameAndern::Layout()
{
    // Fixed page coordinates, in pixels.
    instructionLine->setGeometry(100, 110, 580, 30);
    nameList->setGeometry(100, 150, 340, 340);
    editLabel->setGeometry(470, 150, 210, 20);
    nameEdit->setGeometry(470, 172, 210, 24);
    nameList->setColumnWidth(kNumberColumn, 50);
    nameList->setColumnWidth(kNameColumn, 250);
}

void CScreenNameAndern::OnButton(QWidget* focus)
{
    if (focus == dialog->BackButton())
        LeaveTo(BackScreen());
    else if (focus == dialog->NextButton())
        LeaveTo(NextScreen());
}

void CScreenNameAndern::ShowSelectedName()
{
    const OwnChange showing(*this);
    const QTreeWidgetItem* row = nameList->currentItem();
    nameEdit->setText(row != nullptr ? row->text(kNameColumn) : QString());
}

void CScreenNameAndern::OnListClick(const ControlNotice&, QTreeWidget* list)
{
    if (list != nameList)
        return;
    ShowSelectedName();
    UpdateControls();
}

void CScreenNameAndern::OnListItemChanged(const ControlNotice&, QTreeWidget* list)
{
    if (list != nameList || InOwnChange())
        return;
    ShowSelectedName();
    UpdateControls();
}

void CScreenNameAndern::OnListItemChanging(const ControlNotice& notice, QTreeWidget* list)
{
    if (list != nameList || InOwnChange() || notice.item == nullptr)
        return;
    // The row being left takes what the edit holds, unless the edit is empty or says the same.
    const QString typed = nameEdit->text();
    // Text longer than kNameLength once encoded is left out, and so is an empty edit or one equal
    // to the row.
    if (typed.isEmpty() || ToCp1252(typed).size() > kNameLength || typed == notice.item->text(kNameColumn))
        return;
    if (!BeginEdit())
        return;
    notice.item->setText(kNameColumn, typed);
}

void CScreenNameAndern::OnEditChange(QWidget* focus)
{
    QTreeWidgetItem* row = nameList->currentItem();
    if (focus != nameEdit || InOwnChange() || row == nullptr)
        return;
    // A name that NameFromTyping turns into an empty text changes nothing.
    const TypedName name = NameFromTyping(ToCp1252(nameEdit->text()));
    // Clearing the edit to type a name anew leaves the name as it is until something is typed.
    if (name.text.empty())
        return;
    if (!BeginEdit()) {
        ShowSelectedName();
        return;
    }
    const QString shown = FromCp1252(name.text);
    row->setText(kNameColumn, shown);
    if (nameEdit->text() != shown) {
        // The caret is capped at the name length, moved on by name.umlauts, then capped at the
        // shown text: a caret of 5 with one umlaut goes to 6, or to 4 if the name shows only 4
        // characters.
        const int caret = std::min(nameEdit->cursorPosition(), static_cast<int>(kNameLength)) + name.umlauts;
        // Without the guard, setText would start OnEditChange again.
        const OwnChange correcting(*this);
        nameEdit->setText(shown);
        nameEdit->setCursorPosition(std::min(caret, static_cast<int>(shown.size())));
    }
}

void CScreenNameAndern::SaveViewState()
{
    SaveColumnWidths({nameList});
}

void CScreenNameAndern::RestoreViewState()
{
    RestoreColumnWidths({nameList});
}

} // namespace quillon
