/*
 * Checks the shipped description files of the transfer screens against a table of what each screen
 * reads. TransferScreens lists, per screen, its number, how many objects it loads and the entries
 * it needs. The tests load each screen from every language folder found beside Bitmaps and hand
 * each entry to CheckEntry, which checks it according to its kind. Further tests check that no
 * object lies at or beyond the loaded count, and that every language has the same objects, text
 * counts, tooltips and bitmap names as the first language in sorted order.
 */
#include "ScreenDescription.h"

#include "Paths.h"
#include "Status.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

// The description files of the five transfer screens as shipped in data/LoaderDaten: every entry a
// screen reads is there in every language, and every button bitmap they name exists.
namespace quillon {
namespace {

namespace fs = std::filesystem;

// What an entry demands of its object; CheckEntry switches on it.
enum class Need {
    Text,        // a text line that must not be empty
    Placeholder, // a text line the program formats: exactly one "%s" and no other "%"
    Tooltip,     // a tooltip of its own, e.g. of a progress bar
    Button,      // bitmap lines 0..5 naming existing files, and a tooltip
};

// One requirement of a screen. line picks the text line for Text and Placeholder, and is ignored
// for Tooltip and Button, which is why it may be left at 0.
struct Entry {
    int object;
    Need need;
    int line = 0;
};

// number goes through ScreenDescription::FilePath, so 1 and 8 read Screen001.dat and
// Screen008.dat, 9 reads ScreenUWS001.dat, 17 reads ScreenUWS009.dat and 19 reads
// ScreenGER001.dat.
struct Screen {
    int number;
    int count; // the objects the screen loads
    std::vector<Entry> entries;
};

const std::vector<Screen>& TransferScreens()
{
    // A function-local static, built on the first call whichever test runs first, and shared by
    // all tests afterwards.
    static const std::vector<Screen> screens = {
        {1, 20,
         {{0, Need::Text, 0}, {0, Need::Placeholder, 1}, {1, Need::Button}, {2, Need::Button}, {3, Need::Button},
          {4, Need::Text, 0}, {5, Need::Tooltip}}},
        {8, 20,
         {{0, Need::Text, 0}, {0, Need::Placeholder, 1}, {1, Need::Button}, {2, Need::Button},
          {3, Need::Text, 0}, {3, Need::Text, 1}, {3, Need::Text, 2}, {3, Need::Text, 3}, {3, Need::Text, 4},
          {3, Need::Text, 5}, {3, Need::Text, 6}, {4, Need::Tooltip}, {5, Need::Button}, {6, Need::Placeholder, 0}}},
        {19, 30,
         {{0, Need::Text, 0}, {0, Need::Placeholder, 1}, {1, Need::Button}, {2, Need::Text, 0}, {2, Need::Text, 1},
          {2, Need::Text, 2}, {3, Need::Tooltip}, {6, Need::Text, 0}, {6, Need::Text, 1}, {6, Need::Text, 2},
          {6, Need::Text, 3}}},
        {9, 30,
         {{0, Need::Text, 0}, {0, Need::Placeholder, 1}, {1, Need::Text, 0}, {1, Need::Text, 1},
          {1, Need::Placeholder, 2}, {2, Need::Button}, {3, Need::Button}, {4, Need::Button}, {5, Need::Button},
          {6, Need::Text, 0}, {6, Need::Text, 1}, {6, Need::Text, 2}, {6, Need::Text, 3}, {7, Need::Tooltip},
          {8, Need::Text, 0}, {9, Need::Button}}},
        {17, 30,
         {{0, Need::Text, 0}, {0, Need::Placeholder, 1}, {1, Need::Text, 0}, {1, Need::Text, 1},
          {1, Need::Placeholder, 2}, {2, Need::Button}, {3, Need::Button}, {4, Need::Text, 0}, {4, Need::Text, 1},
          {4, Need::Text, 2}, {4, Need::Text, 3}, {5, Need::Tooltip}, {6, Need::Text, 0},
          {7, Need::Placeholder, 0}}},
    };
    return screens;
}

const fs::path kDataFolder = fs::path(QUILLON_SOURCE_DIR) / "data";
// The language folders and the Bitmaps folder lie directly below this one.
const fs::path kScreenFolder = kDataFolder / "LoaderDaten" / "Screen";

// Every folder beside Bitmaps is a language.
std::vector<std::string> LanguageFolders()
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(kScreenFolder))
        if (entry.is_directory() && entry.path().filename() != "Bitmaps")
            names.push_back(entry.path().filename().string());
    // Sorted because directory_iterator yields no fixed order; the first name serves as the
    // reference language in LanguagesHaveTheSameObjectsAndBitmaps, so it must be the same on every
    // run.
    std::sort(names.begin(), names.end());
    return names;
}

std::string ProgramFolder(const std::string& language)
{
    // Load and FilePath take program paths, while filesystem gives a native string, hence
    // FromNativePath.
    return FromNativePath((kScreenFolder / language).string());
}

bool IsEmpty(const ScreenObject& object)
{
    // True for an object the file never named, and for one named without any text, bitmap or
    // tooltip; font, flag and position are not looked at.
    return object.texts.empty() && object.bitmaps.empty() && object.tooltip.empty();
}

std::size_t Occurrences(const std::string& text, const std::string& part)
{
    // Counts non-overlapping matches, resuming after the end of each one: "%s of %s" with "%s"
    // gives 2, and "100%s" with "%" gives 1.
    std::size_t found = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++found;
    return found;
}

void CheckButton(const ScreenDescription& description, int object)
{
    const ScreenObject* record = description.GetObject(object);
    // An ASSERT here leaves only CheckButton; the calling test goes on with its next entry.
    ASSERT_NE(record, nullptr);
    EXPECT_GE(record->bitmaps.size(), 6u);
    for (int line = 0; line < 6; ++line) {
        const std::string name = description.GetBitmap(object, line);
        SCOPED_TRACE("bitmap line " + std::to_string(line) + ": " + name);
        ASSERT_FALSE(name.empty());
        // Names are relative to the program folder, which holds LoaderDaten as data/ does.
        EXPECT_TRUE(fs::is_regular_file(kDataFolder / ToNativePath(name)));
    }
    EXPECT_FALSE(description.GetTooltip(object).empty());
}

void CheckEntry(const ScreenDescription& description, const Entry& entry)
{
    SCOPED_TRACE("object " + std::to_string(entry.object) + " line " + std::to_string(entry.line));
    switch (entry.need) {
    case Need::Text:
        EXPECT_FALSE(description.GetText(entry.object, entry.line).empty());
        break;
    case Need::Placeholder: {
        const std::string text = description.GetText(entry.object, entry.line);
        // Both counts at 1 mean the one percent sign is that of "%s", so the program's formatting
        // consumes exactly one argument.
        EXPECT_EQ(Occurrences(text, "%s"), 1u) << text;
        EXPECT_EQ(Occurrences(text, "%"), 1u) << text;
        break;
    }
    case Need::Tooltip:
        EXPECT_FALSE(description.GetTooltip(entry.object).empty());
        break;
    case Need::Button:
        CheckButton(description, entry.object);
        break;
    }
}

TEST(ShippedTransferScreensTest, GermanAndEnglishAreShipped)
{
    const std::vector<std::string> languages = LanguageFolders();
    EXPECT_NE(std::find(languages.begin(), languages.end(), "Deutsch"), languages.end());
    EXPECT_NE(std::find(languages.begin(), languages.end(), "English"), languages.end());
}

TEST(ShippedTransferScreensTest, EveryLanguageHasWhatTheScreensRead)
{
    for (const std::string& language : LanguageFolders()) {
        for (const Screen& screen : TransferScreens()) {
            // Prefixes every failure below with the file path, so the failure shows which language
            // and screen it comes from.
            SCOPED_TRACE(ScreenDescription::FilePath(ProgramFolder(language), screen.number));
            ScreenDescription description;
            // An ASSERT here ends the whole test at the first file that does not load, skipping
            // the remaining languages and screens.
            ASSERT_EQ(description.Load(ProgramFolder(language), screen.number, screen.count), kOk);
            // Both headings are checked for every screen, as the table holds no entries for them.
            EXPECT_FALSE(description.GetHeading(0).empty());
            EXPECT_FALSE(description.GetHeading(1).empty());
            for (const Entry& entry : screen.entries)
                CheckEntry(description, entry);
        }
    }
}

TEST(ShippedTransferScreensTest, NoObjectLiesBeyondWhatTheScreenLoads)
{
    // The loader drops objects numbered at or above the count without a word.
    constexpr int kWide = 100;
    for (const std::string& language : LanguageFolders()) {
        for (const Screen& screen : TransferScreens()) {
            SCOPED_TRACE(ScreenDescription::FilePath(ProgramFolder(language), screen.number));
            ScreenDescription description;
            // Loading 100 objects keeps what a load limited to the screen's count would drop, so
            // anything numbered from count up to 99 appears as a non-empty object.
            ASSERT_EQ(description.Load(ProgramFolder(language), screen.number, kWide), kOk);
            for (int object = screen.count; object < kWide; ++object)
                EXPECT_TRUE(IsEmpty(*description.GetObject(object))) << "object " << object;
        }
    }
}

TEST(ShippedTransferScreensTest, LanguagesHaveTheSameObjectsAndBitmaps)
{
    const std::vector<std::string> languages = LanguageFolders();
    ASSERT_FALSE(languages.empty());
    for (const Screen& screen : TransferScreens()) {
        ScreenDescription reference;
        // The first language in sorted order is the reference, and it is also compared with
        // itself, which always passes.
        ASSERT_EQ(reference.Load(ProgramFolder(languages.front()), screen.number, screen.count), kOk);
        for (const std::string& language : languages) {
            SCOPED_TRACE(ScreenDescription::FilePath(ProgramFolder(language), screen.number));
            ScreenDescription description;
            ASSERT_EQ(description.Load(ProgramFolder(language), screen.number, screen.count), kOk);
            for (int object = 0; object < screen.count; ++object) {
                SCOPED_TRACE("object " + std::to_string(object));
                const ScreenObject& expected = *reference.GetObject(object);
                const ScreenObject& actual = *description.GetObject(object);
                // Texts are compared only by their number, and tooltips only by whether they
                // exist, since their words differ by language.
                EXPECT_EQ(IsEmpty(actual), IsEmpty(expected));
                EXPECT_EQ(actual.texts.size(), expected.texts.size());
                EXPECT_EQ(actual.tooltip.empty(), expected.tooltip.empty());
                // Bitmaps carry no words, so every language names the same files.
                EXPECT_EQ(actual.bitmaps, expected.bitmaps);
            }
        }
    }
}

} // namespace
} // namespace quillon
