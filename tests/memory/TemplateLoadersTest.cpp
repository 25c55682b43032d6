/*
 * Runs each template loader through a member pointer on the small design set up by
 * TemplateManagerTest, then checks the return value and the exact messages. Run clears the sink
 * and installs it only around the one call, so Messages reports that call alone. The tests read
 * the template back by address to see where each line landed. They show that a faulty line stops
 * the load while the lines before it stay stored, and that languages are numbered in the order
 * their files load.
 */
#include "TemplateManagerFixture.h"

#include "TextEncoding.h"

#include <string>
#include <vector>

namespace quillon {
namespace {

using Loader = int (CSpeicherManager::*)(std::string_view);

class TemplateLoadersTest : public test::TemplateManagerTest {
protected:
    // The loader is called through the member pointer on the fixture's manager. A path is in the
    // program's backslash form.
    int Run(Loader loader, const std::string& path)
    {
        sink_.Clear();
        ScopedMessageSink scoped(sink_);
        return (manager_.*loader)(path);
    }
    int LoadLanguage(const std::string& name, const std::string& contents)
    {
        // The contents are first written into the scratch folder, and the loader then gets that
        // file's path.
        return Run(&CSpeicherManager::LoadSprache, File(name, contents));
    }
    std::vector<std::string> Messages() const { return sink_.Texts(); }
};

// The smallest language file: the two sections every language needs, each holding element 00. The
// label keeps its trailing blank, which comes before the two-digit number in postcode texts.
std::string LanguageFile(const std::string& name, const std::string& label = "PLZ ")
{
    return "[LANGUAGE_NAME]\n00 " + name + "\n[LANGUAGE_PLZ]\n00 " + label + "\n";
}

struct StartCase {
    Loader loader;
    const char* name; // as the loader's messages name its file
    uint32_t designBit; // which flag word: 0 central, 1 sensor
};

TEST_F(TemplateLoadersTest, EveryLoaderReportsAMissingPathFileAndDesign)
{
    const std::vector<StartCase> cases = {
        {&CSpeicherManager::LoadDefault, "Default", 0},
        {&CSpeicherManager::LoadCity, "City", 0},
        {&CSpeicherManager::LoadSprache, "Sprache", 0},
        {&CSpeicherManager::LoadFastread, "Fastread", 0},
        {&CSpeicherManager::LoadSensorDefault, "UWS_Default", 1},
        {&CSpeicherManager::LoadSensorFastread, "UWS Fastread", 1},
    };
    // A file that exists but holds only a comment, so the design check is reached once the path
    // checks pass.
    const std::string existing = File("any.txt", "// nothing\n");
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = c.name;
        // An empty path is refused first, with the loader's own name in the message.
        EXPECT_LT(Run(c.loader, ""), 0);
        EXPECT_EQ(Messages(), std::vector<std::string>{Cp1252("Kein Pfad in " + name + " übergeben")});
        const std::string missing = Path("missing.txt");
        EXPECT_LT(Run(c.loader, missing), 0);
        EXPECT_EQ(Messages(), std::vector<std::string>{name + " \"" + missing + "\"\nkonnte nicht geladen werden"});

        // Clears the flag word that this loader checks, so the existing file fails on the design
        // check.
        if (c.designBit == 0)
            manager_.ClearFlags(CSpeicherManager::kCentralDesignLoaded);
        else
            manager_.ClearSensorFlags(CSpeicherManager::kSensorDesignLoaded);
        EXPECT_LT(Run(c.loader, existing), 0);
        EXPECT_EQ(Messages(), std::vector<std::string>{name + " - Speicher nicht initialisiert"});
        sink_.Clear();
        // SetUp runs again to restore the design flags before the next loader.
        SetUp(); // loaded again for the next loader
    }
}

TEST_F(TemplateLoadersTest, DefaultFileStoresEachValueThroughTheDesign)
{
    // Each line is InfoId, index and hex value. "02 00 05" puts 05 at InfoId 2 (address 6). "0A 02
    // ..." writes element 2 of InfoId 0x0A, whose 7-byte elements start at 0x40, so it lands at
    // 0x4E. CRLF endings and trailing comments are accepted.
    const std::string path = File("default.txt", "// Vorgaben\r\n02 00 05  // Byte 6\r\n08 00 11 22 33\r\n0A 02 AABBCCDDEEFF0011\r\n");
    EXPECT_EQ(Run(&CSpeicherManager::LoadDefault, path), 0);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Template(6, 1)[0], 0x05);
    EXPECT_EQ(Template(0x10, 3), (std::vector<uint8_t>{0x11, 0x22, 0x33}));
    EXPECT_EQ(Template(0x40 + 14, 7), (std::vector<uint8_t>{0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF, 0x00}));
}

TEST_F(TemplateLoadersTest, DefaultLineBeyondTheCountStopsTheLoadAfterEarlierLines)
{
    // InfoId 0x0A has three elements, so index 3 fails. The first line stays stored (07 at address
    // 6), and the third line is never read (0x10 stays 0).
    const std::string path = File("default.txt", "02 00 07\n0A 03 AA BB\n08 00 99\n");
    EXPECT_LT(Run(&CSpeicherManager::LoadDefault, path), 0);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"GetData - Element nicht identifiziert",
                                                    "default - Konnte Parameter nicht speichern:\n\"AA BB\""}));
    EXPECT_EQ(Template(6, 1)[0], 0x07);
    EXPECT_EQ(Template(0x10, 1)[0], 0x00);
}

TEST_F(TemplateLoadersTest, CityFileStoresNamesByNumber)
{
    // A city line is a four-digit hex number and a name, here cities 0x08 and 0x37.
    const std::string path = File("cities.txt", Cp1252("0008 Köln\r\n0037 Zwickau\r\n"));
    EXPECT_EQ(Run(&CSpeicherManager::LoadCity, path), 0);
    EXPECT_TRUE(Messages().empty());
    // Points language 0's index entries for locations 100 and 101 at cities 8 and 0x37, as
    // little-endian words at 0x3D40 + 2 × number, so the numbered texts resolve through that
    // index.
    PokeTemplate(0x3D40 + 2 * 100, {0x08, 0x00, 0x37, 0x00});
    EXPECT_EQ(manager_.templateImage()->GetNumberedText(0, 100), Cp1252("Köln"));
    EXPECT_EQ(manager_.templateImage()->GetNumberedText(0, 101), "Zwickau");
}

TEST_F(TemplateLoadersTest, CityFileFaultsNameTheLineOrTheCity)
{
    // "0009" has no name and cannot be decoded. Kiel stays at 0x4040 + 8 × 32.
    EXPECT_LT(Run(&CSpeicherManager::LoadCity, File("short.txt", "0008 Kiel\n0009\n000A Ulm\n")), 0);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Stadt - Konnte Zeile nicht decodieren:\n\"0009\""});
    EXPECT_EQ(Template(0x4040 + 8 * 32, 4), (std::vector<uint8_t>{'K', 'i', 'e', 'l'}));
    EXPECT_EQ(Template(0x4040 + 10 * 32, 1)[0], 0); // the line after the fault was not read

    // 0x38 = 56 equals the design's city count, one past the last city.
    EXPECT_LT(Run(&CSpeicherManager::LoadCity, File("far.txt", "0038 Zu weit\n")), 0);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"GetStadt - InfoId out of range",
                                                    "Stadt - Konnte Stadt nicht speichern:\n\"Zu weit\""}));
}

TEST_F(TemplateLoadersTest, LanguageFilesAreNumberedInLoadOrder)
{
    // "64 0800" points location 0x64 = 100 at city 8. Text 7F is the last of the 128 texts.
    const std::string deutsch = LanguageFile("Deutsch", "PLZ-Bereich ")
        + "[STADTINDEX]\n64 0800\n[NAME]\n00 GERAET \n[TEXT]\n00 Automatik\n7F Letzter\n";
    // Lower-case section names are accepted, and a comment before any section is skipped.
    const std::string english = "// comment before any section\n" + LanguageFile("English", "Postcode area ")
        + "[stadtindex]\n64 0900\n[name]\n00 DEVICE \n[text]\n00 Automatic\n";
    ASSERT_EQ(LoadLanguage("de.txt", deutsch), 0);
    ASSERT_EQ(LoadLanguage("en.txt", english), 0);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(LanguageCount(), 2);
    // The cities are stored after the languages; the index is resolved only when the text is read.
    ASSERT_EQ(manager_.GetStadt(8, "Kiel"), 0);
    ASSERT_EQ(manager_.GetStadt(9, "Bonn"), 0);

    const CSpeicher& image = *manager_.templateImage();
    EXPECT_EQ(image.GetLanguageName(0), "Deutsch");
    EXPECT_EQ(image.GetLanguageName(1), "English");
    EXPECT_EQ(image.GetNumberedText(0, 42), "PLZ-Bereich 42");
    EXPECT_EQ(image.GetNumberedText(1, 7), "Postcode area 07");
    EXPECT_EQ(image.GetNumberedText(0, 100), "Kiel");
    EXPECT_EQ(image.GetNumberedText(1, 100), "Bonn");
    EXPECT_EQ(image.GetText(0, 0), "GERAET ");
    EXPECT_EQ(image.GetText(1, 0), "DEVICE ");
    // German text 0 lies at 0x8500 and text 127 at 0x8500 + 127 × 32. English text 0 lies one
    // language block later, at 0x8500 + 188 × 32.
    EXPECT_EQ(Template(0x8500, 9), (std::vector<uint8_t>{'A', 'u', 't', 'o', 'm', 'a', 't', 'i', 'k'}));
    EXPECT_EQ(Template(0x8500 + 127 * 32, 7), (std::vector<uint8_t>{'L', 'e', 't', 'z', 't', 'e', 'r'}));
    EXPECT_EQ(Template(0x8500 + 188 * 32, 9), (std::vector<uint8_t>{'A', 'u', 't', 'o', 'm', 'a', 't', 'i', 'c'}));
}

TEST_F(TemplateLoadersTest, SixthLanguageIsRefusedAndTheFirstFiveStay)
{
    const std::vector<std::string> names = {"Deutsch", "English", "Francais", "Italiano", "Nederlands"};
    for (std::size_t i = 0; i < names.size(); ++i)
        ASSERT_EQ(LoadLanguage("l" + std::to_string(i) + ".txt", LanguageFile(names[i])), 0);
    EXPECT_LT(LoadLanguage("l5.txt", LanguageFile("Dansk")), 0);
    EXPECT_EQ(Messages(), std::vector<std::string>{Cp1252("Sprache - Maximale Anzahl Sprachen erreicht\nKeine weitere möglich")});
    EXPECT_EQ(LanguageCount(), 5);
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(manager_.templateImage()->GetLanguageName(static_cast<int>(i)), names[i]);
}

TEST_F(TemplateLoadersTest, CountAboveFiveIsReportedAsFaulty)
{
    uint8_t count = 6;
    // Writing 6 straight into the count byte gives a count the loader rejects before it reads
    // anything.
    ASSERT_EQ(manager_.GetInfo(4, count, CSpeicherManager::InfoDirection::Write), 0);
    EXPECT_LT(LoadLanguage("l.txt", LanguageFile("Dansk")), 0);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Sprache - Anzahl Sprachen fehlerhaft"});
}

TEST_F(TemplateLoadersTest, MissingPostcodeLabelFailsAfterStoringTheName)
{
    // Without a label the name is already stored, but the count is not raised.
    EXPECT_LT(LoadLanguage("l.txt", "[LANGUAGE_NAME]\n00 Deutsch\n"), 0);
    EXPECT_EQ(Messages(), std::vector<std::string>{Cp1252("Sprache - Keine Bezeichnung für angegeben:\n\"\"")});
    EXPECT_EQ(manager_.templateImage()->GetLanguageName(0), "Deutsch");
    EXPECT_EQ(LanguageCount(), 0);
}

TEST_F(TemplateLoadersTest, MissingNameIsReportedBeforeTheLabel)
{
    // With both missing, the name is reported first and the label is never reached.
    EXPECT_LT(LoadLanguage("l.txt", "[LANGUAGE_PLZ]\n00 PLZ \n"), 0);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Sprache - Kein Sprachenname angegeben:\n\"\""});
    EXPECT_EQ(LanguageCount(), 0);
}

struct LanguageFaultCase {
    const char* body;
    std::vector<std::string> messages;
};

TEST_F(TemplateLoadersTest, FaultyLanguageLinesStopTheLoadWithTheirMessages)
{
    // The store method's message comes first, then the loader's message with the value. 080 and
    // 08000 have the wrong number of digits, name 3C = 60 lies past the 60 names, and text 80 =
    // 128 lies past the 128 texts.
    const std::vector<LanguageFaultCase> cases = {
        {"[STADTINDEX]\n64 080\n", {"GetStadtIndex - Parameter invalid", "Sprache - Konnte TextIndex nicht speichern:\n\"080\""}},
        {"[STADTINDEX]\n64 08000\n", {"GetStadtIndex - Parameter invalid", "Sprache - Konnte TextIndex nicht speichern:\n\"08000\""}},
        {"[NAME]\n3C ZU VIEL\n", {"GetText - InfoId out of range", "Sprache - Konnte Name nicht speichern:\n\"ZU VIEL\""}},
        {"[TEXT]\n80 Zu viel\n", {"GetText - InfoId out of range", "Sprache - Konnte Text nicht speichern:\n\"Zu viel\""}},
        // Length is checked everywhere, also in sections the loader does not know.
        {"[UNBEKANNT]\nab\n", {"Sprache - Konnte Zeile nicht decodieren:\n\"ab\""}},
    };
    for (const LanguageFaultCase& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_LT(LoadLanguage("l.txt", LanguageFile("Deutsch") + c.body), 0);
        EXPECT_EQ(Messages(), c.messages);
        // No faulty file raises the language count.
        EXPECT_EQ(LanguageCount(), 0);
    }
}

TEST_F(TemplateLoadersTest, LinesOfUnknownSectionsAreIgnored)
{
    // "[TEXT] " with its trailing blank is not the TEXT section, so its line is ignored. The later
    // [NAME] section still stores name 1.
    ASSERT_EQ(LoadLanguage("l.txt", LanguageFile("Deutsch") + "[TEXT] \n00 nicht gespeichert\n[NAME]\n01 GRUPPE \n"), 0);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Template(0x8500, 1)[0], 0);
    EXPECT_EQ(manager_.templateImage()->GetText(0, 1), "GRUPPE ");
}

} // namespace
} // namespace quillon
