/*
 * Drives two Qt dialogs directly through their accessors and buttons. The save dialog is built
 * from a flag word. A table checks which of its three boxes start checked and enabled, and two
 * tests click boxes and buttons to see how program data locks personal data, that Return and
 * Escape do not close it, and which flag word OK or Cancel leaves. The sensor-selection dialog is
 * built from codes, a preset and a title; a table checks the row selected at start, and a last
 * test checks that OK needs a selected row.
 */
#include "CDlgSavePara.h"
#include "CDlgSelSen.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace quillon {
namespace {

// The flag word given to the dialog, then the expected checked and enabled state of the program,
// program-data and personal-data boxes, in that order.
struct SaveCase {
    uint32_t flags;
    std::array<bool, 3> checked;
    std::array<bool, 3> enabled;
};

// Lets gtest name a failing case by its flag word rather than its raw bytes.
void PrintTo(const SaveCase& c, std::ostream* os)
{
    *os << "flags " << c.flags;
}

class SaveParaOpenTest : public ::testing::TestWithParam<SaveCase> {};

TEST_P(SaveParaOpenTest, BoxesFollowTheFlagWord)
{
    CDlgSavePara dialog(GetParam().flags);
    const std::array<QCheckBox*, 3> boxes{dialog.ProgramBox(), dialog.ProgramDataBox(), dialog.PersonalDataBox()};
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_EQ(boxes[i]->isChecked(), GetParam().checked[i]) << i;
        EXPECT_EQ(boxes[i]->isEnabled(), GetParam().enabled[i]) << i;
    }
}

// For example, 0x01 checks only the program box, which is disabled, and 0x06 checks both data
// boxes, which are disabled.
INSTANTIATE_TEST_SUITE_P(Table, SaveParaOpenTest,
                         ::testing::Values(SaveCase{0x38, {true, true, true}, {true, true, true}},
                                           SaveCase{0x01, {true, false, false}, {false, true, true}},
                                           SaveCase{0x06, {false, true, true}, {true, false, false}},
                                           SaveCase{0x00, {false, false, false}, {true, true, true}}));

// Finds a button by its exact label and returns null when none matches, so a changed label makes
// the later click dereference null.
QPushButton* ButtonNamed(QDialog& dialog, const QString& text)
{
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

TEST(SaveParaTest, ProgramDataLocksPersonalDataAndOkReportsTheChoice)
{
    CDlgSavePara dialog(0x38);
    dialog.show();
    dialog.ProgramDataBox()->click(); // unchecked: personal data free again
    EXPECT_TRUE(dialog.PersonalDataBox()->isEnabled());
    EXPECT_TRUE(dialog.PersonalDataBox()->isChecked());
    dialog.ProgramDataBox()->click();
    EXPECT_FALSE(dialog.PersonalDataBox()->isEnabled());
    dialog.ProgramBox()->click();
    // Neither key may close the dialog, so it must still be visible afterwards; only the OK button
    // accepts.
    QTest::keyClick(&dialog, Qt::Key_Return);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    ButtonNamed(dialog, QStringLiteral("OK"))->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Started at 0x38, program data ends checked again and the program box ends unchecked, which
    // gives 0x30.
    EXPECT_EQ(dialog.Flags(), 0x30u);
}

TEST(SaveParaTest, CancelKeepsTheFlagWord)
{
    CDlgSavePara dialog(0x09);
    dialog.show();
    dialog.ProgramDataBox()->click();
    // Abbrechen is the cancel button's label.
    ButtonNamed(dialog, QStringLiteral("Abbrechen"))->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // After Cancel, Flags() still returns the given word, although a box was clicked.
    EXPECT_EQ(dialog.Flags(), 0x09u);
}

struct SelCase {
    const char* preset;
    int row;
};

void PrintTo(const SelCase& c, std::ostream* os)
{
    *os << '"' << c.preset << '"';
}

class SelSenOpenTest : public ::testing::TestWithParam<SelCase> {};

TEST_P(SelSenOpenTest, SelectsTheLastMatchingRowOrTheFirst)
{
    // Rows 0 and 2 hold the same code, so the preset matching both selects row 2. Matching ignores
    // case, and an unmatched or empty preset falls back to row 0.
    CDlgSelSen dialog({"69 0A 1B", "69 FF 00", "69 0A 1B", "69 12 34"}, GetParam().preset, "Sensor");
    EXPECT_EQ(dialog.List()->indexOfTopLevelItem(dialog.List()->currentItem()), GetParam().row);
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Sensor");
}

INSTANTIATE_TEST_SUITE_P(Table, SelSenOpenTest,
                         ::testing::Values(SelCase{"69 ff 00", 1}, SelCase{"69 0a 1b", 2}, SelCase{"12 34 56", 0},
                                           SelCase{"", 0}));

TEST(SelSenTest, OkNeedsASelectedRow)
{
    CDlgSelSen dialog({"69 0A 1B", "69 12 34"}, "69 12 34", "Sensor");
    dialog.show();
    // With no row selected, neither the OK button nor Return may accept.
    dialog.List()->clearSelection();
    ButtonNamed(dialog, QStringLiteral("OK"))->click();
    EXPECT_TRUE(dialog.isVisible());
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    dialog.List()->setCurrentItem(dialog.List()->topLevelItem(0));
    ButtonNamed(dialog, QStringLiteral("OK"))->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The code comes back as the list holds it, in upper case, not as the preset spelled it.
    EXPECT_EQ(dialog.SelectedCode().toStdString(), "69 0A 1B");
}

} // namespace
} // namespace quillon
