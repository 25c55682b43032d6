/*
 * Sets up the device list page tests. The constructor sets makeDialog so that the window is built
 * as a NamingDialog, which names devices from the test's typeNames and records every code it is
 * asked about. Static helpers write and read the current image's device words, radio addresses and
 * time blocks before or after the page works on them. OpenPage opens the window and moves to page
 * 5, and the accessors return that page's controls from the dialog's pools, by the index in which
 * the page claimed them.
 */
#include "DeviceListFixture.h"

#include "CMyButton.h"
#include "CMyStatic.h"
#include "CScreenEinGer2.h"
#include "CSpeicher.h"
#include "CSpeicherManager.h"
#include "ControlPools.h"
#include "ScreenRegistry.h"

#include <QComboBox>
#include <QTest>
#include <QTimeEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstdio>

namespace quillon::test {

namespace {

constexpr int kDevicePage = 5;

// The window with a device catalogue of its own: the type names the test gives, and for other
// codes none, or the shipped catalogue's when the test asks for it.
class NamingDialog : public CQuillonDlg {
public:
    NamingDialog(Setup setup, DeviceListFixture& fixture) : CQuillonDlg(std::move(setup)), fixture(fixture) {}

    // Every call is logged in describedCodes first. A map name is given only for
    // NameSource::AnySource; a code missing from the map, or asked with another source, gets the
    // base class's answer when catalogueNamesTheRest is set, otherwise an empty description.
    DeviceDescription DescribeDevice(uint32_t code, NameSource source) override
    {
        fixture.describedCodes.push_back(code);
        DeviceDescription description;
        if (const auto found = fixture.typeNames.find(code); source == NameSource::AnySource && found != fixture.typeNames.end()) {
            description.typeName = found->second;
            description.quality = DescriptionQuality::TypeOnly;
        } else if (fixture.catalogueNamesTheRest) {
            return CQuillonDlg::DescribeDevice(code, source);
        }
        return description;
    }

private:
    DeviceListFixture& fixture;
};

} // namespace

DeviceListFixture::DeviceListFixture()
{
    // The lambda captures this, so typeNames and catalogueNamesTheRest are read at each
    // DescribeDevice call; changes a test makes after construction still count.
    makeDialog = [this](CQuillonDlg::Setup setup) -> std::unique_ptr<CQuillonDlg> {
        return std::make_unique<NamingDialog>(std::move(setup), *this);
    };
}

CSpeicherManager& DeviceListFixture::Memory()
{
    return SpeicherManager();
}

void DeviceListFixture::ClearDevices()
{
    // Writes zero to each device word the image reports; ASSERT returns from this function, so the
    // loop stops at the first failing write.
    for (int i = 0; i < Memory().GetDeviceWordCount(); ++i)
        ASSERT_EQ(Memory().SetDeviceWord(i, 0), 0);
}

void DeviceListFixture::PutDevice(int index, uint32_t word, const RadioAddress& address)
{
    ASSERT_EQ(Memory().SetDeviceWord(index, word), 0);
    // Six hex digits for the three address bytes plus the terminator, e.g. bytes 0x1A, 0x02, 0xFF
    // give "1A02FF".
    char hex[7];
    std::snprintf(hex, sizeof hex, "%02X%02X%02X", address[0], address[1], address[2]);
    // Bits 16 to 23 of the word name the record that takes the address, e.g. word 0x00030000
    // selects record 3; a record number not below the device word count is skipped, and only the
    // word is stored.
    const int record = static_cast<int>((word >> 16) & 0xFF);
    if (record < Memory().GetDeviceWordCount())
        Memory().currentImage()->SetDeviceHex(record, hex);
}

void DeviceListFixture::PutBlock(int index, TimeBlockKind kind, const TimeBlockBytes& block)
{
    ASSERT_EQ(Memory().SetTimeBlock(index, block.data(), static_cast<int>(kind)), 0);
}

uint32_t DeviceListFixture::Word(int index)
{
    uint32_t word = 0;
    // 0 means success; on failure the test is marked failed and the zero-initialised word may come
    // back.
    EXPECT_EQ(Memory().GetDeviceWord(index, &word), 0);
    return word;
}

TimeBlockBytes DeviceListFixture::Block(int index, TimeBlockKind kind)
{
    TimeBlockBytes block{};
    EXPECT_EQ(Memory().GetTimeBlock(index, block.data(), static_cast<int>(kind)), 0);
    return block;
}

TimeBlockBytes DeviceListFixture::MakeBlock(int firstHour, uint8_t option, uint8_t mode, uint8_t mask)
{
    WeekProgram week(kDeviceWeek);
    // Column 0 of every row gets a whole hour with the given option: row 0 at firstHour:00, row 1
    // an hour later, and so on.
    for (int r = 0; r < kDayRows; ++r)
        week.SetStoredTime(r, 0, MakeTimeWord(firstHour + r, 0, option));
    week.SetStoredMode(mode);
    week.SetStoredDayMask(mask);
    return EncodeTimeBlock(week);
}

uint16_t DeviceListFixture::RowTime(const TimeBlockBytes& block, int row)
{
    // Decodes with DecodeTimeBlock, the counterpart of the EncodeTimeBlock used in MakeBlock, and
    // takes the time word of one row.
    return DecodeTimeBlock(block).Time(row);
}

void DeviceListFixture::OpenPage(const std::string& switches, int language)
{
    // The test's switches follow "-NOMSG4FLAG", and the language is chosen before moving to page
    // 5.
    Open("-NOMSG4FLAG " + switches, false);
    dialog->SelectLanguage(language);
    ASSERT_TRUE(GoTo(kDevicePage));
}

CScreenEinGer2& DeviceListFixture::Page() const
{
    return *static_cast<CScreenEinGer2*>(dialog->ActiveScreen());
}

CMyButton* DeviceListFixture::BlockRadio(TimeBlockKind kind) const
{
    // Block B's radio is index 0 of buttonsC and the other kind's is index 1; ModeRadio uses 1 +
    // mode, so mode 1 maps to index 2 and mode 4 to 5.
    return dialog->Pools().buttonsC.At(kind == TimeBlockKind::B ? 0 : 1);
}

CMyButton* DeviceListFixture::ModeRadio(int mode) const
{
    return dialog->Pools().buttonsC.At(1 + mode);
}

CMyButton* DeviceListFixture::DayButton(int row) const
{
    return dialog->Pools().buttonsA.At(row);
}

CMyButton* DeviceListFixture::OptionBox() const
{
    // The option box follows the day buttons in the same pool, at index kDayRows.
    return dialog->Pools().buttonsA.At(kDayRows);
}

CMyButton* DeviceListFixture::DeleteButton() const
{
    return dialog->Pools().buttonsB.At(0);
}

QTreeWidget* DeviceListFixture::DeviceList() const
{
    return dialog->Pools().lists.At(0);
}

QTreeWidget* DeviceListFixture::DayList() const
{
    return dialog->Pools().lists.At(1);
}

QComboBox* DeviceListFixture::ActionCombo() const
{
    return dialog->Pools().combos.At(0);
}

QComboBox* DeviceListFixture::OptionCombo() const
{
    return dialog->Pools().combos.At(1);
}

CMyStatic* DeviceListFixture::BlockLabel() const
{
    return dialog->Pools().texts.At(0);
}

CMyStatic* DeviceListFixture::Notice(int k) const
{
    // Text 0 is the block label, so notice k sits at pool index 1 + k.
    return dialog->Pools().texts.At(1 + k);
}

QTimeEdit* DeviceListFixture::TimePicker() const
{
    return dialog->Pools().dateTimes.At(0);
}

void DeviceListFixture::ClickButton(CMyButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    ProcessEvents();
}

void DeviceListFixture::PickTime(int hour, int minute)
{
    // What the picker reports once the user has typed the time.
    TimePicker()->setTime(QTime(hour, minute));
    ProcessEvents();
}

std::string DeviceListFixture::Cell(const QTreeWidget* list, int row, int column)
{
    const QTreeWidgetItem* item = list->topLevelItem(row);
    // A missing row yields "<no row>" rather than an empty string, so a failed comparison shows
    // that the row was absent.
    return item != nullptr ? item->text(column).toStdString() : std::string("<no row>");
}

std::vector<std::vector<std::string>> DeviceListFixture::Rows(const QTreeWidget* list)
{
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < list->topLevelItemCount(); ++r) {
        auto& cells = rows.emplace_back();
        for (int c = 0; c < list->columnCount(); ++c)
            cells.push_back(Cell(list, r, c));
    }
    return rows;
}

int DeviceListFixture::SelectedRow(const QTreeWidget* list)
{
    QTreeWidgetItem* item = list->currentItem();
    // Returns -1 both when there is no current item and when the current item is not selected.
    return item != nullptr && item->isSelected() ? list->indexOfTopLevelItem(item) : -1;
}

} // namespace quillon::test
