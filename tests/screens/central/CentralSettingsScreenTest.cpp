/*
 * Checks the central unit's settings page (screen 2) against the sample image. It covers what the
 * page shows for location, language, key sound, display levels, option bits and time. It also
 * checks how choosing a country, city or language moves the other combos, and that edits reach the
 * image only once the page is left by tab, back or next. The enums below index the fixture's
 * pools, so they must follow the order in which the page claims its controls. Each test sets the
 * image fields it relies on before Page() navigates, because the page takes its values from the
 * image when it is shown.
 */
#include "CentralPageFixture.h"

#include "CMyButton.h"
#include "CScreenEinZentrale.h"
#include "CSpeicherManager.h"
#include "CountryBlocks.h"
#include "LinkFlags.h"
#include "MessageTexts.h"
#include "TextEncoding.h"

#include <QComboBox>
#include <QTimeEdit>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillon {
namespace {

// The settings page's controls in the order it claims them.
enum CheckBoxes : int { kA, kB, kC, kD, kE, kF };
// kLevel1 is display brightness (5 entries) and kLevel2 contrast (8 entries); the checks compare
// their current text as a number with GetDisplayBrightness and GetDisplayContrast.
enum Combos : int { kCountry, kCity, kChoice, kLevel1, kLevel2, kLanguage };

class CentralSettingsScreenTest : public ::testing::Test, public test::CentralPageFixture {
protected:
    void SetUp() override { OpenOnSample(); }

    // Navigates to screen 2 on every call and returns it as the settings page, so a test calls it
    // only after the image holds the values it checks.
    CScreenEinZentrale& Page()
    {
        EXPECT_TRUE(GoTo(2));
        return Active<CScreenEinZentrale>();
    }
    [[nodiscard]] std::string CityShown() const { return Utf8(Combo(kCity)->currentText()); }
    // The image's numbered text for a location in a given language, converted from Windows-1252 to
    // UTF-8 so it compares with the combo's text.
    [[nodiscard]] static std::string Location(int language, int number)
    {
        return Windows1252ToUtf8(Memory().GetNumberedText(language, number));
    }
};

TEST_F(CentralSettingsScreenTest, ShowsTheSettingsOfTheImage)
{
    CSpeicherManager& memory = Memory();
    const CScreenEinZentrale& page = Page();
    EXPECT_FALSE(page.Modified());

    const int location = memory.GetLocation();
    // The country is derived from the location number, and the city index is the number's offset
    // from the country's first location; e.g. location 107 is country 1 at position 7, since
    // country 1 starts at 100.
    const int country = CountryOfLocation(location);
    ASSERT_EQ(Combo(kCountry)->count(), kCountryCount);
    EXPECT_EQ(Combo(kCountry)->currentIndex(), country);
    EXPECT_EQ(Utf8(Combo(kCountry)->itemText(0)), ScreenText(9, 0));
    EXPECT_EQ(Utf8(Combo(kCountry)->itemText(21)), ScreenText(9, 21));
    EXPECT_EQ(Combo(kCity)->count(), CitiesOfCountry(country));
    EXPECT_EQ(Combo(kCity)->currentIndex(), location - CountryOffset(country));
    EXPECT_EQ(CityShown(), Location(memory.GetLanguage(), location));

    // Only the languages the image has texts for are offered.
    const std::vector<std::string> languages = {"Deutsch", "English", "Fran\u00e7ais", "Italiano", "Nederlands"};
    ASSERT_EQ(Combo(kLanguage)->count(), static_cast<int>(languages.size()));
    for (int k = 0; k < Combo(kLanguage)->count(); ++k)
        EXPECT_EQ(Utf8(Combo(kLanguage)->itemText(k)), languages[static_cast<std::size_t>(k)]);
    EXPECT_EQ(Combo(kLanguage)->currentIndex(), memory.GetLanguage());

    ASSERT_EQ(Combo(kChoice)->count(), 3);
    EXPECT_EQ(Utf8(Combo(kChoice)->itemText(2)), ScreenText(16, 2));
    EXPECT_EQ(Combo(kChoice)->currentIndex(), memory.GetKeySound());
    ASSERT_EQ(Combo(kLevel1)->count(), 5);
    ASSERT_EQ(Combo(kLevel2)->count(), 8);
    EXPECT_EQ(Combo(kLevel1)->currentText().toInt(), memory.GetDisplayBrightness());
    EXPECT_EQ(Combo(kLevel2)->currentText().toInt(), memory.GetDisplayContrast());
    // Each visible box mirrors one bit of option byte 0: A 0x04, B 0x02, C 0x08, D 0x10, F 0x80.
    // Box E has no bit here because the page hides it.
    for (const auto& [box, mask] : {std::pair{kA, 0x04}, std::pair{kB, 0x02}, std::pair{kC, 0x08},
                                    std::pair{kD, 0x10}, std::pair{kF, 0x80}})
        EXPECT_EQ(CheckBox(box)->IsChecked(), memory.TestOptionBit(static_cast<uint8_t>(mask)) != 0) << box;
    EXPECT_EQ(TimePicker()->time(), QTime(memory.GetHour(), memory.GetMinute()));
    EXPECT_FALSE(CheckBox(kE)->isVisible()) << "option E is never shown";

    // Showing the image again is no edit of the user's.
    Refresh();
    EXPECT_FALSE(page.Modified());
}

struct LocationCase {
    int location;
    int country;
    int position; // in the city list
};

TEST_F(CentralSettingsScreenTest, ALocationNumberShowsItsCountryAndItsPlaceInTheCityList)
{
    // The cases sit on the range's edges: 99 ends country 0 and 100 starts country 1. 242 is
    // position 28, the last of country 20, and 243 starts country 21. 255, the largest byte, is
    // position 12 of country 21.
    const LocationCase cases[] = {{0, 0, 0}, {99, 0, 99}, {100, 1, 0}, {107, 1, 7}, {108, 2, 0},
                                  {123, 4, 0}, {242, 20, 28}, {243, 21, 0}, {255, 21, 12}};
    CScreenEinZentrale& page = Page();
    for (const LocationCase& c : cases) {
        ASSERT_EQ(Memory().SetLocation(static_cast<uint8_t>(c.location)), 0);
        Refresh();
        EXPECT_EQ(Combo(kCountry)->currentIndex(), c.country) << c.location;
        EXPECT_EQ(Combo(kCity)->currentIndex(), c.position) << c.location;
        EXPECT_EQ(Combo(kCity)->count(), CitiesOfCountry(c.country)) << c.location;
        EXPECT_EQ(CityShown(), Location(Memory().GetLanguage(), c.location)) << c.location;
        EXPECT_FALSE(CityShown().empty()) << c.location;
        // The page's own settings must carry the number too, not only the combos.
        EXPECT_EQ(page.Settings().location, c.location);
    }
}

TEST_F(CentralSettingsScreenTest, AnotherCountryStartsAtItsFirstCityAndThatIsStored)
{
    ASSERT_EQ(Memory().SetLocation(255), 0);
    CScreenEinZentrale& page = Page();
    Choose(Combo(kCountry), 3);
    EXPECT_EQ(Combo(kCity)->count(), 7);
    EXPECT_EQ(Combo(kCity)->currentIndex(), 0);
    EXPECT_EQ(CityShown(), Location(Memory().GetLanguage(), CountryOffset(3)));
    EXPECT_TRUE(page.Modified());
    EXPECT_EQ(Memory().GetLocation(), 255) << "the page keeps its edits until it is left";

    // Choosing the country it already shows keeps the city.
    Choose(Combo(kCity), 4);
    Choose(Combo(kCountry), 3);
    EXPECT_EQ(Combo(kCity)->currentIndex(), 4);
    Choose(Combo(kCountry), 15);
    // Leaving by next stores the first location of country 15, since the country change reset the
    // city to 0, and moves on to screen 3.
    Leave("next");
    EXPECT_EQ(Memory().GetLocation(), CountryOffset(15));
    EXPECT_EQ(dialog->ActiveScreen()->ScreenNumber(), 3);
}

TEST_F(CentralSettingsScreenTest, AnotherLanguageNamesTheSamePlaceInTheList)
{
    ASSERT_EQ(Memory().SetLanguage(0), 5);
    ASSERT_EQ(Memory().SetLocation(5), 0);
    Page();
    // Location 5 reads "PLZ-Bereich 05" in language 0 and "Postcode area 05" in language 1: a
    // language change renames the list but keeps the selected index.
    EXPECT_EQ(CityShown(), "PLZ-Bereich 05");
    Choose(Combo(kLanguage), 1);
    EXPECT_EQ(Combo(kCity)->currentIndex(), 5);
    EXPECT_EQ(CityShown(), "Postcode area 05");

    Choose(Combo(kCountry), 15);
    Choose(Combo(kCity), 9);
    // Switching back must keep country 15 and city 9 as indexes, and show the language-0 text of
    // location CountryOffset(15) + 9.
    Choose(Combo(kLanguage), 0);
    EXPECT_EQ(Combo(kCountry)->currentIndex(), 15);
    EXPECT_EQ(Combo(kCity)->currentIndex(), 9);
    EXPECT_EQ(CityShown(), Location(0, CountryOffset(15) + 9));
    Choose(Combo(kLanguage), 1);
    Leave("tab");
    EXPECT_EQ(Memory().GetLanguage(), 1);
    EXPECT_EQ(Memory().GetLocation(), CountryOffset(15) + 9);
}

TEST_F(CentralSettingsScreenTest, OptionsBAndFAloneStore0x82WhateverTheByteHeld)
{
    // Bits 0, 5 and 6 are no option of the page; A, C and D are set.
    ASSERT_EQ(Memory().SetOptionFlag(0, 0x7D), 0);
    Page();
    EXPECT_TRUE(CheckBox(kA)->IsChecked());
    EXPECT_FALSE(CheckBox(kB)->IsChecked());
    // 0x7D has A, C and D set and B, F clear; toggling all five gives B and F only, so 0x02 | 0x80
    // = 0x82 is stored and bits 0, 5 and 6 (0x61) are cleared, not kept.
    for (const int box : {kA, kB, kC, kD, kF})
        Toggle(CheckBox(box));
    Leave("back");
    EXPECT_EQ(OptionByte(), 0x82);
    // Leaving by back lands on screen 1.
    EXPECT_EQ(dialog->ActiveScreen()->ScreenNumber(), 1);
}

TEST_F(CentralSettingsScreenTest, TheTimeFollowsOptionBButIsStoredWhileBIsOff)
{
    // With option B off the time picker starts disabled; turning B on enables it, and the hour
    // reaches Settings() at once.
    ASSERT_EQ(Memory().SetOptionFlag(0, 0), 0);
    const CScreenEinZentrale& page = Page();
    EXPECT_FALSE(TimePicker()->isEnabled());
    Toggle(CheckBox(kB));
    EXPECT_TRUE(TimePicker()->isEnabled());
    TimePicker()->setTime(QTime(21, 45));
    ProcessEvents();
    EXPECT_EQ(page.Settings().hour, 21);
    Toggle(CheckBox(kB));
    EXPECT_FALSE(TimePicker()->isEnabled());
    // Turning B off disables the picker but keeps 21:45, which is still stored on leaving while
    // the option byte stays 0x00.
    EXPECT_EQ(TimePicker()->time(), QTime(21, 45));
    Leave("next");
    EXPECT_EQ(Memory().GetHour(), 21);
    EXPECT_EQ(Memory().GetMinute(), 45);
    EXPECT_EQ(OptionByte(), 0x00);
}

// Every control edited, the page left one of the three ways: the image holds every edit.
TEST_F(CentralSettingsScreenTest, LeavingByTabBackOrNextKeepsEveryEdit)
{
    // Every pass resets the image fields first, because the pass before it stored its edits.
    for (const std::string way : {"tab", "back", "next"}) {
        SCOPED_TRACE(way);
        ASSERT_EQ(Memory().SetLanguage(0), 5);
        ASSERT_EQ(Memory().SetLocation(10), 0);
        ASSERT_EQ(Memory().SetKeySound(0), 0);
        ASSERT_EQ(Memory().SetDisplayBrightness(1), 0);
        ASSERT_EQ(Memory().SetDisplayContrast(1), 0);
        ASSERT_EQ(Memory().SetOptionFlag(0, 0), 0);
        ASSERT_EQ(Memory().SetHour(12), 0);
        ASSERT_EQ(Memory().SetMinute(0), 0);
        Page();
        Choose(Combo(kLanguage), 1);
        Choose(Combo(kCountry), 20);
        Choose(Combo(kCity), 28);
        Choose(Combo(kChoice), 2);
        // The last entries, index 4 of 5 and index 7 of 8, are stored as levels 5 and 8: an entry
        // stores one more than its index.
        Choose(Combo(kLevel1), 4);
        Choose(Combo(kLevel2), 7);
        for (const int box : {kA, kB, kC, kD, kF})
            Toggle(CheckBox(box));
        TimePicker()->setTime(QTime(6, 5));
        ProcessEvents();
        Leave(way);
        // Whichever way is taken, the page must no longer be screen 2 afterwards.
        EXPECT_NE(dialog->ActiveScreen()->ScreenNumber(), 2);

        EXPECT_EQ(Memory().GetLanguage(), 1);
        EXPECT_EQ(Memory().GetLocation(), CountryOffset(20) + 28) << "the last city of country 20";
        EXPECT_EQ(Memory().GetKeySound(), 2);
        EXPECT_EQ(Memory().GetDisplayBrightness(), 5);
        EXPECT_EQ(Memory().GetDisplayContrast(), 8);
        EXPECT_EQ(OptionByte(), 0x04 | 0x02 | 0x08 | 0x10 | 0x80);
        EXPECT_EQ(Memory().GetHour(), 6);
        EXPECT_EQ(Memory().GetMinute(), 5);
    }
}

// A level the image holds outside the list shows no entry; storing other edits keeps it as it was.
TEST_F(CentralSettingsScreenTest, AValueTheUserDidNotTouchIsStoredAsItWas)
{
    // Brightness 7 matches no entry, so the combo shows index -1; leaving after another edit must
    // write 7 back unchanged.
    ASSERT_EQ(Memory().SetDisplayBrightness(7), 0);
    ASSERT_EQ(Memory().SetOptionFlag(0, 0), 0);
    Page();
    EXPECT_EQ(Combo(kLevel1)->currentIndex(), -1);
    Toggle(CheckBox(kA));
    Leave("next");
    EXPECT_EQ(Memory().GetDisplayBrightness(), 7);
    EXPECT_EQ(OptionByte(), 0x04);
}

TEST_F(CentralSettingsScreenTest, WhileAJobHoldsTheImagesACheckBoxSpringsBack)
{
    ASSERT_EQ(Memory().SetOptionFlag(0, 0), 0);
    const CScreenEinZentrale& page = Page();
    // With BUSY_READ set on the link context, the toggle is refused: the box springs back
    // unchecked, the page stays unmodified, and one message box with the busy text is shown.
    dialog->DeviceLink().Context().SetFlags(BUSY_READ);
    Toggle(CheckBox(kA));
    dialog->DeviceLink().Context().ClearFlags(BUSY_READ);
    EXPECT_FALSE(CheckBox(kA)->IsChecked());
    EXPECT_FALSE(page.Modified());
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{Entry(kTextLinkBusy)});
}

} // namespace
} // namespace quillon
