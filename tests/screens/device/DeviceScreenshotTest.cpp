/*
 * Draws each device screen in kShots in every language of the window, then measures the visible
 * controls so that no text is cut or wrapped. Each test parameter pairs a Shot with a language
 * number. The test opens the screen in that language, chooses every simulated device of the shot's
 * kind, and takes the picture. It then walks the dialog's control pools in a fixed order: static
 * lines, B buttons, lists and combo boxes, stopping each walk at the first null At(i).
 */
#include "DeviceScreenFixture.h"

#include "CMyButton.h"
#include "CMyStatic.h"
#include "ControlPools.h"
#include "FitText.h"
#include "FontTable.h"
#include "Languages.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <tuple>

// The device screens with live values of the simulated devices, drawn to
// QUILLON_APP_OUTPUT/screenshots/ in every language of the window for review; each picture also checks that
// no text of the screen is cut.
namespace quillon {
namespace {

// A device screen and the kind of simulated device chosen on it.
struct Shot {
    // Screen number passed to OpenOn, and also used in picture names and test names.
    int screen;
    // Devices of this kind are chosen in the screen's list before the picture is taken.
    SimDeviceKind device;
};

// Makes the test framework print a parameter as "screen" plus its number, for example screen23,
// instead of raw bytes.
void PrintTo(const Shot& shot, std::ostream* os)
{
    *os << "screen" << shot.screen;
}

// Screens 20 to 24 with the device kind each one shows; the instantiation below crosses every
// entry with every language.
constexpr Shot kShots[] = {{20, SimDeviceKind::Blind},
                           {21, SimDeviceKind::Blind},
                           {22, SimDeviceKind::Blind},
                           {23, SimDeviceKind::Dimmer},
                           {24, SimDeviceKind::Switch}};

// Combines gtest's parameter interface with the device-screen fixture, so each test gets the
// dialog, the radio simulator and the screenshot helpers.
class DeviceScreenshotTest : public ::testing::TestWithParam<std::tuple<Shot, int>>, public test::DeviceScreenFixture {};

TEST_P(DeviceScreenshotTest, LiveValuesOfTheChosenDevice)
{
    const auto& [shot, language] = GetParam();
    OpenOn(shot.screen, language);
    // ChooseDevice is called once for every simulated device of the wanted kind, in the
    // simulator's order, so the last matching device is chosen last.
    for (const SimRadioDevice& device : Radio().Devices())
        if (device.kind == shot.device)
            ChooseDevice(device.code);
    // The picture name joins the screen number and the language suffix, so each language's picture
    // of a screen gets its own file.
    Shoot(("screen" + std::to_string(shot.screen) + test::LanguageSuffix(language)).c_str());

    const ControlPools& pools = dialog->Pools();
    // The pointer is declared in the loop condition, so the first index for which At returns null
    // ends the walk.
    for (int i = 0; CMyStatic* line = pools.texts.At(i); ++i) {
        if (!line->isVisible())
            continue;
        // A line of two text rows may wrap; a single row must fit its width unbroken.
        if (line->height() >= 2 * QFontMetrics(line->font()).height())
            continue;
        // FitText may shorten or break the copy it is given; the untouched Text() is kept for the
        // failure messages.
        QString fitted = line->Text();
        QSize size;
        // ASSERT_GE stops the test on a negative FitText result, before the checks below read
        // fitted and size.
        ASSERT_GE(FitText(line->font(), fitted, size, line->width(), kFitStandard), 0);
        EXPECT_FALSE(fitted.contains(QLatin1Char('\n'))) << "wrapped: " << line->Text().toStdString();
        EXPECT_LE(size.width(), line->width()) << line->Text().toStdString();
    }
    // Hidden buttons and buttons without a caption are skipped.
    for (int i = 0; CMyButton* button = pools.buttonsB.At(i); ++i) {
        if (!button->isVisible() || button->text().isEmpty())
            continue;
        QString fitted = button->text();
        QSize size;
        // Captions are measured in the default font slot, not the button's own font, with 12
        // pixels taken off the button width.
        const QFont font = GetFont(kDefaultFontSlot);
        ASSERT_GE(FitText(font, fitted, size, button->width() - 12, kFitStandard), 0);
        // A caption counts as cut when FitText changed it in any way, whether by shortening it or
        // breaking it.
        EXPECT_EQ(fitted, button->text()) << "cut: " << button->text().toStdString();
    }
    for (int i = 0; QTreeWidget* list = pools.lists.At(i); ++i) {
        if (!list->isVisible())
            continue;
        // Each column must hold its widest heading or cell plus 8 pixels; a 60-pixel heading with
        // cells up to 70 needs a column of at least 78.
        const QFontMetrics metrics(list->font());
        int total = 0;
        for (int c = 0; c < list->columnCount(); ++c) {
            int widest = metrics.horizontalAdvance(list->headerItem()->text(c));
            for (int r = 0; r < list->topLevelItemCount(); ++r)
                widest = std::max(widest, metrics.horizontalAdvance(list->topLevelItem(r)->text(c)));
            EXPECT_LE(widest + 8, list->columnWidth(c)) << list->headerItem()->text(c).toStdString();
            total += list->columnWidth(c);
        }
        // The column widths together must not exceed the viewport, so the list never needs a
        // horizontal scroll bar.
        EXPECT_LE(total, list->viewport()->width()) << "no sideways scrolling";
    }
    for (int i = 0; QComboBox* combo = pools.combos.At(i); ++i) {
        if (!combo->isVisible())
            continue;
        // Every item plus 24 pixels must fit the combo's width; an item 100 pixels wide needs a
        // combo at least 124 wide.
        for (int k = 0; k < combo->count(); ++k)
            EXPECT_LE(QFontMetrics(combo->font()).horizontalAdvance(combo->itemText(k)) + 24, combo->width())
                << combo->itemText(k).toStdString();
    }
}

// Crosses every Shot with every language; the name generator gives names such as screen23_
// followed by the language's test name, which keeps each instance name unique.
INSTANTIATE_TEST_SUITE_P(Screens, DeviceScreenshotTest, ::testing::Combine(::testing::ValuesIn(kShots), test::AllLanguages()),
                         [](const ::testing::TestParamInfo<std::tuple<Shot, int>>& info) {
                             return "screen" + std::to_string(std::get<0>(info.param).screen) + "_" +
                                    test::LanguageTestName(std::get<1>(info.param));
                         });

} // namespace
} // namespace quillon
