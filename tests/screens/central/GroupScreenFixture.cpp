/*
 * Helpers for the group-page tests: OpenOnSample loads the sample image, opens the window,
 * optionally switches its language, moves to the wanted page and then empties the recorded message
 * boxes, so a test sees only the messages its own actions cause. The control accessors take
 * controls out of the dialog's pools by index. MouseClick and ChooseEntry act as the user would
 * and then process events. The Stored helpers read group records and week blocks from the memory
 * manager's current image, and StoredWord decodes a week with the group's own flags.
 */
#include "GroupScreenFixture.h"

#include "CMyButton.h"
#include "CSpeicher.h"
#include "CSpeicherManager.h"
#include "ControlPools.h"
#include "Paths.h"

#include <QComboBox>
#include <QTest>
#include <QTimeEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace quillon::test {

void GroupScreenFixture::OpenOnSample(int screen, int language)
{
    // The sample has to be the current image before Open, so the page reads it when it is built.
    LoadSample();
    Open();
    if (language != 0) {
        dialog->SelectLanguage(language);
        ProcessEvents();
    }
    // An ASSERT in a void function returns at once, so on failure the boxes are left as they are.
    ASSERT_TRUE(GoTo(screen));
    // Messages shown while opening or navigating are dropped here.
    boxes.Clear();
}

CMyButton* GroupScreenFixture::Radio(int index) const { return dialog->Pools().buttonsC.At(index); }
CMyButton* GroupScreenFixture::CheckBox(int index) const { return dialog->Pools().buttonsA.At(index); }
QTreeWidget* GroupScreenFixture::List(int index) const { return dialog->Pools().lists.At(index); }
QComboBox* GroupScreenFixture::Combo(int index) const { return dialog->Pools().combos.At(index); }
QTimeEdit* GroupScreenFixture::Picker(int index) const { return dialog->Pools().dateTimes.At(index); }

void GroupScreenFixture::MouseClick(QWidget* control)
{
    ASSERT_NE(control, nullptr);
    // A hidden control cannot be clicked by a user, so the test stops rather than click it.
    ASSERT_TRUE(control->isVisible());
    QTest::mouseClick(control, Qt::LeftButton);
    ProcessEvents();
}

void GroupScreenFixture::ChooseEntry(QComboBox* combo, const std::string& text)
{
    ASSERT_NE(combo, nullptr);
    // findText gives -1 when no entry has the text, and the assertion then reports the text that
    // was asked for.
    const int index = combo->findText(QString::fromStdString(text));
    ASSERT_GE(index, 0) << text;
    Choose(combo, index);
}

std::vector<std::string> GroupScreenFixture::RowTexts(const QTreeWidget* list, int row)
{
    std::vector<std::string> texts;
    const QTreeWidgetItem* item = list->topLevelItem(row);
    // A row past the end gives a null item, and the result is then an empty vector.
    for (int c = 0; item != nullptr && c < list->columnCount(); ++c)
        texts.push_back(item->text(c).toStdString());
    return texts;
}

int GroupScreenFixture::Selected(const QTreeWidget* list)
{
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    // Only the first selected item is reported, and -1 stands for no selection.
    return selected.isEmpty() ? -1 : list->indexOfTopLevelItem(selected.front());
}

GroupEntry GroupScreenFixture::StoredGroup(int group)
{
    GroupRecord record;
    // EXPECT is used because the function has to return a value; if the read fails, the entry is
    // built from an unread record.
    EXPECT_EQ(SpeicherManager().GetGroupRecord(group, &record), 0);
    return GroupEntry::FromRecord(record);
}

GroupWeekBytes GroupScreenFixture::StoredWeek(int group)
{
    GroupWeekBytes block{};
    EXPECT_EQ(SpeicherManager().GetGroupWeek(group, block.data()), 0);
    return block;
}

uint16_t GroupScreenFixture::StoredWord(int group, TimeSet set, int dayRow, int slot)
{
    // The flags go in because they hold the modes of the sets, and the decoding depends on those
    // modes.
    return DecodeGroupWeek(StoredWeek(group), StoredGroup(group).flags(), set).Time(dayRow, slot);
}

void GroupScreenFixture::StoreGroup(int group, const GroupEntry& entry)
{
    ASSERT_EQ(SpeicherManager().SetGroupRecord(group, entry.ToRecord()), 0);
}

} // namespace quillon::test
