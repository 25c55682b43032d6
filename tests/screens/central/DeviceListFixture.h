#pragma once

#include "DeviceSlots.h"
#include "TransferFixture.h"

#include <map>
#include <string>
#include <vector>

class QComboBox;
class QTimeEdit;
class QTreeWidget;

namespace quillon {
class CScreenEinGer2;
class CSpeicherManager;
} // namespace quillon

namespace quillon::test {

// The window on the device list page over a current image whose device slots the test sets; the
// controls are worked as the user works them. The window names radio codes from `typeNames`
// (and, if asked, the others from the shipped catalogue).
class DeviceListFixture : public TransferFixture {
public:
    DeviceListFixture();

    [[nodiscard]] static CSpeicherManager& Memory();
    // Every slot free.
    static void ClearDevices();
    // Slot `index` (from 0) holds `word`; the device record the word names holds `address`.
    static void PutDevice(int index, uint32_t word, const RadioAddress& address);
    static void PutBlock(int index, TimeBlockKind kind, const TimeBlockBytes& block);
    [[nodiscard]] static uint32_t Word(int index);
    [[nodiscard]] static TimeBlockBytes Block(int index, TimeBlockKind kind);
    // Seven times, row r = hour (firstHour + r) with `option`; mode and mask as given.
    [[nodiscard]] static TimeBlockBytes MakeBlock(int firstHour, uint8_t option, uint8_t mode, uint8_t mask);
    // The time word of a row as the block holds it.
    [[nodiscard]] static uint16_t RowTime(const TimeBlockBytes& block, int row);

    // The window (no link needed) on the device list page; "-NOMSG4FLAG" keeps the switches quiet.
    void OpenPage(const std::string& switches = {}, int language = 0);
    [[nodiscard]] CScreenEinGer2& Page() const;

    // Pool controls in the order the page claims them.
    [[nodiscard]] CMyButton* BlockRadio(TimeBlockKind kind) const;
    [[nodiscard]] CMyButton* ModeRadio(int mode) const; // 1..4
    [[nodiscard]] CMyButton* DayButton(int row) const;
    [[nodiscard]] CMyButton* OptionBox() const;
    [[nodiscard]] CMyButton* DeleteButton() const;
    [[nodiscard]] QTreeWidget* DeviceList() const;
    [[nodiscard]] QTreeWidget* DayList() const;
    [[nodiscard]] QComboBox* ActionCombo() const;
    [[nodiscard]] QComboBox* OptionCombo() const;
    [[nodiscard]] CMyStatic* BlockLabel() const;
    [[nodiscard]] CMyStatic* Notice(int k) const;
    [[nodiscard]] QTimeEdit* TimePicker() const;

    // The user's actions, each followed by what the window does next.
    void ClickButton(CMyButton* button);
    void PickTime(int hour, int minute);

    // UTF-8 texts of the lists.
    [[nodiscard]] static std::string Cell(const QTreeWidget* list, int row, int column);
    [[nodiscard]] static std::vector<std::vector<std::string>> Rows(const QTreeWidget* list);
    // The selected row of a list, -1 for none.
    [[nodiscard]] static int SelectedRow(const QTreeWidget* list);

    std::map<uint32_t, std::string> typeNames;
    bool catalogueNamesTheRest = false; // codes not in `typeNames` are named by the shipped catalogue
    std::vector<uint32_t> describedCodes; // every code the window was asked to name
};

} // namespace quillon::test
