/*
 * Runs the command-line "check-data" through RunCli, either on the shipped folder beside the
 * program or on a DataCopy that a test first breaks, and checks the exit code and printed text. A
 * silent exit code 0 stands for a usable folder, 1 for faults found, and 2 for bad arguments.
 * FolderFaults lists one break per case with the message it must print. The parameterized test
 * works out the expected "/file:line:" prefix from the broken copy with LineOf, then looks for the
 * message with HasReport. Cases inside QUILLON_CLI_WITH_WINDOW exist only in builds that define
 * it.
 */
#include "CliRunner.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace quillon::test {
namespace {

namespace fs = std::filesystem;

// A copy of the shipped data folder that a test may break.
class DataCopy {
public:
    DataCopy()
    {
        // Each DataCopy owns a fresh recursive copy in its own scratch folder, so tests may edit
        // files without touching the sources or each other.
        fs::copy(fs::path(QUILLON_SOURCE_DIR) / "data" / "LoaderDaten", Root() / "LoaderDaten",
                 fs::copy_options::recursive);
    }
    [[nodiscard]] fs::path Root() const { return folder_.Path(); }
    [[nodiscard]] fs::path File(const std::string& relative) const { return Root() / "LoaderDaten" / relative; }

    // Replaces the first line that equals `from` in a data file.
    void ReplaceLine(const std::string& relative, const std::string& from, const std::string& to) const
    {
        std::string text = ReadWholeFile(File(relative));
        // The newline before and the CRLF after mean only a whole CRLF-ended line matches, never
        // part of a longer one; the file's first line cannot be matched this way.
        const std::size_t at = text.find("\n" + from + "\r\n");
        ASSERT_NE(at, std::string::npos) << from;
        // Starts one past the "\n" and spans only the line's text, so the line ending stays.
        text.replace(at + 1, from.size(), to);
        // Binary mode writes the CRLF endings back unchanged.
        std::ofstream(File(relative), std::ios::binary) << text;
    }

    // Replaces the first (or the last) occurrence of `from` in a data file.
    void ReplaceText(const std::string& relative, const std::string& from, const std::string& to,
                     bool last = false) const
    {
        std::string text = ReadWholeFile(File(relative));
        // With last set, rfind picks the final occurrence, which the cases use for text that also
        // stands earlier in the file.
        const std::size_t at = last ? text.rfind(from) : text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        Write(relative, text);
    }
    void Write(const std::string& relative, const std::string& text) const
    {
        // Truncates and writes in binary, so the file holds exactly the given text, line endings
        // included.
        std::ofstream(File(relative), std::ios::binary | std::ios::trunc) << text;
    }

    // The number of the first line of a data file that holds `text`, counted from 1.
    [[nodiscard]] int LineOf(const std::string& relative, const std::string& text) const
    {
        const std::string contents = ReadWholeFile(File(relative));
        const std::size_t at = contents.find(text);
        if (at == std::string::npos)
            return 0;
        // Counts the newlines before the match; a match that begins with "\n" is counted on the
        // line that newline ends, which callers correct for.
        return 1 + static_cast<int>(std::count(contents.begin(), contents.begin() + static_cast<long>(at), '\n'));
    }

private:
    ScratchFolder folder_;
};

TEST(CheckDataTest, TheShippedFolderBesideTheProgramLoadsSilently)
{
    // No folder given: the check takes the data folder beside the program and must print nothing.
    const CliResult result = RunCli("check-data");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output, "");
}

TEST(CheckDataTest, TakesTheProgramFolderOrTheDataFolderItself)
{
    DataCopy data;
    // Both the folder holding LoaderDaten and LoaderDaten itself must be accepted.
    for (const fs::path& folder : {data.Root(), data.Root() / "LoaderDaten"}) {
        const CliResult result = RunCli("check-data " + ShellQuote(folder.string()));
        EXPECT_EQ(result.exitCode, 0) << folder;
        EXPECT_EQ(result.output, "") << folder;
    }
}

// "." has no parent in its text: inside LoaderDaten it must still name the folder above.
TEST(CheckDataTest, DotInsideTheDataFolderChecksIt)
{
    DataCopy data;
    // Breaks one line so that a run on this copy, and only on it, fails and names the file.
    data.ReplaceLine("Design/EE710_14.txt", "02 0276", "02 0275");
    const fs::path before = fs::current_path();
    // The working directory is restored straight after each run, before any check, so later tests
    // start where they expect.
    fs::current_path(data.Root() / "LoaderDaten");
    const CliResult broken = RunCli("check-data .");
    fs::current_path(before);
    EXPECT_EQ(broken.exitCode, 1) << broken.output;
    EXPECT_NE(broken.output.find("EE710_14.txt"), std::string::npos) << broken.output;

    // A fresh, unbroken copy shows that "." passes when nothing is wrong.
    DataCopy good;
    fs::current_path(good.Root() / "LoaderDaten");
    const CliResult result = RunCli("check-data .");
    fs::current_path(before);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.output, "");
}

TEST(CheckDataTest, ABrokenDesignLinePrintsTheMessagesAsTheProgramShowsThem)
{
    DataCopy data;
    // Element 0x0A (device records) one byte short of its 81 records.
    data.ReplaceLine("Design/EE710_14.txt", "02 0276", "02 0275");
    const CliResult result = RunCli("check-data " + ShellQuote(data.Root().string()));
    EXPECT_EQ(result.exitCode, 1);
    // Expected messages stay in the program's own wording and bytes, since they are compared as
    // printed.
    EXPECT_NE(result.output.find("Design - Start, Ende, Anzahl und Größe passen nicht 0A\n"), std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find("EE710_14.txt\"\nkonnte nicht geladen werden\n"), std::string::npos)
        << result.output;
}

// One fault of a data folder the program cannot use as it is meant: how the shipped folder is broken,
// and the message check-data must print for it, after the file and line it names.
struct FolderFault {
    const char* name;
    // Edits the copy before the run; the replaced text must exist or the helper's ASSERT fails.
    std::function<void(const DataCopy&)> breakIt;
    const char* message; // UTF-8, as printed
    const char* file;    // below LoaderDaten, where the fault is reported
    const char* lineText = nullptr; // the report names the first line holding this; none: the file alone
};

// Shared by the device catalogue cases; the path holds a non-ASCII character as the folder names
// it.
constexpr const char* kDevices = "Config/Geräte.cfg";

// Built fresh for each call; ValuesIn copies the cases into the suite.
std::vector<FolderFault> FolderFaults()
{
    return {
        {"EmptyCatalogue", [](const DataCopy& d) { d.Write("Load.cfg", ""); },
         "Load - Keine Datei für Abschnitt [EE-710] angegeben", "Load.cfg"},
        {"GarbageCatalogue", [](const DataCopy& d) { d.Write("Load.cfg", "\x7f\x01garbage line\r\n"); },
         "Load - Zeile außerhalb eines Abschnitts:\n\"\x7f\x01garbage line\"", "Load.cfg", "garbage"},
        {"MisspeltSection", [](const DataCopy& d) { d.ReplaceLine("Load.cfg", "[EE-710]", "[EE-71O]"); },
         "Load - Unbekannter Abschnitt, seine Zeilen werden ignoriert:\n\"[EE-71O]\"", "Load.cfg", "[EE-71O]"},
        {"SectionWithoutFile",
         [](const DataCopy& d) { d.ReplaceText("Load.cfg", "LoaderDaten\\Fastread\\Fastread730.txt", "// none"); },
         "Load - Keine Datei für Abschnitt [FASTREAD-730] angegeben", "Load.cfg", "// none"},
        {"PathNamesAFolder",
         [](const DataCopy& d) { d.ReplaceLine("Load.cfg", "LoaderDaten\\Default\\Default710.txt", "LoaderDaten\\Default"); },
         "\\LoaderDaten\\Default\"\nkonnte nicht geladen werden", "Load.cfg", "LoaderDaten\\Default\r"},
        {"NotHexInDesign", [](const DataCopy& d) { d.ReplaceLine("Design/EE710_14.txt", "01 0005", "01 ZZZZ"); },
         "Design - Keine gültige Hexzahl:\n\"01 ZZZZ\"", "Design/EE710_14.txt", "01 ZZZZ"},
        {"NotHexInSensorDesign", [](const DataCopy& d) { d.ReplaceText("Design/EE730_01.txt", "\n03 ", "\n03 G"); },
         "UWS Design - Keine gültige Hexzahl:", "Design/EE730_01.txt", "03 G"},
        {"NotHexInDefault", [](const DataCopy& d) { d.ReplaceText("Default/Default710.txt", "01 00 3C", "01 00 3Z"); },
         "Default - Keine gültige Hexzahl:\n\"01 00 3Z", "Default/Default710.txt", "01 00 3Z"},
        {"NotHexInCity", [](const DataCopy& d) { d.ReplaceText("Staedte/Staedte.txt", "0043 Sankt", "00G3 Sankt"); },
         "Stadt - Keine gültige Hexzahl:\n\"00G3 Sankt Veitsbrunn\"", "Staedte/Staedte.txt", "00G3"},
        {"NotHexInLanguage", [](const DataCopy& d) { d.ReplaceLine("Sprachen/English.txt", "64 4300", "6X 4300"); },
         "Sprache - Keine gültige Hexzahl:\n\"6X 4300\"", "Sprachen/English.txt", "6X 4300"},
        {"NotHexInFastRead",
         [](const DataCopy& d) { d.ReplaceLine("Fastread/Fastread710.txt", "0000000500000007", "000000050000000Z"); },
         "Fastread - Datensatz fehlerhaft.\nKeine gültige Hexzahl.\nDaten werden ignoriert.",
         "Fastread/Fastread710.txt", "000000050000000Z"},
        {"NotHexInScreenFlag", [](const DataCopy& d) { d.ReplaceLine("Screen/Screen999.dat", "00 00 00 00", "00 00 0O 00"); },
         "Screen - Keine gültige Hexzahl:\n\"00 00 0O 00\"", "Screen/Screen999.dat", "0O"},
        {"DesignElementWithout08", [](const DataCopy& d) { d.ReplaceText("Design/EE710_14.txt", "\n08 \r", "\n\r", true); },
         "Design - Element am Dateiende nicht beendet 2B", "Design/EE710_14.txt", "\n00 2B"},
        {"DesignBitWithout16", [](const DataCopy& d) { d.ReplaceText("Design/EE710_14.txt", "\n16 \r", "\n\r", true); },
         "Design - Bit Element am Dateiende nicht beendet Bit 01", "Design/EE710_14.txt", "\n12 01"},
        {"MissingScreenFile", [](const DataCopy& d) { fs::remove(d.File("Screen/English/Screen008.dat")); },
         "English\\Screen008.dat\"\nkonnte nicht geladen werden", "Screen/English/Screen008.dat"},
        {"EmptyScreenFile", [](const DataCopy& d) { d.Write("Screen/Deutsch/ScreenUWS001.dat", "// nothing\r\n"); },
         "Deutsch\\ScreenUWS001.dat\"\nenthält keine Daten", "Screen/Deutsch/ScreenUWS001.dat"},
        {"MissingMainLayout", [](const DataCopy& d) { fs::remove(d.File("Screen/Screen999.dat")); },
         "Screen999.dat\"\nkonnte nicht geladen werden", "Screen/Screen999.dat"},
        {"MissingBitmap", [](const DataCopy& d) { fs::remove(d.File("Screen/Bitmaps/Footer.png")); },
         "Footer.png\"\nkonnte nicht geladen werden", "Screen/Screen999.dat", "Footer.png"},
        {"EmptyBitmap", [](const DataCopy& d) { d.Write("Screen/Bitmaps/Lang0_Normal.png", ""); },
         "Lang0_Normal.png\"\nenthält keine Daten", "Screen/Screen999.dat", "Lang0_Normal.png"},
        {"BracketInCatalogueLine",
         [](const DataCopy& d) { d.ReplaceText("Load.cfg", "Sprachen\\English.txt", "Sprachen\\[alt]English.txt"); },
         "Load - Klammer in Datenzeile beendet den Abschnitt:\n\"LoaderDaten\\Sprachen\\[alt]English.txt\"",
         "Load.cfg", "[alt]"},
        {"BracketInLanguageText", [](const DataCopy& d) { d.ReplaceLine("Sprachen/English.txt", "01 Automatic", "01 Automatic [A]"); },
         "Sprache - Klammer in Datenzeile beendet den Abschnitt:\n\"01 Automatic [A]\"", "Sprachen/English.txt",
         "[A]"},
        // City 7 lies where the English city index of the location numbers 240..255 lies.
        {"CityOverCityIndex",
         [](const DataCopy& d) { d.ReplaceText("Staedte/Staedte.txt", "0043 Sankt", "0007 Sankt"); },
         "Speicher - Daten überlappen:\nStadtindex der Sprache 1, Standortnummer 240 (0x4120..0x4121) liegt über\n"
         "Stadt 0007 (0x4120..0x413F, Staedte.txt:7)",
         "Sprachen/English.txt", "F0 CF00"},
        {"CityMissingFromTheList",
         [](const DataCopy& d) { d.ReplaceText("Staedte/Staedte.txt", "00DE Duncairn", "// gestrichen"); },
         "Städteliste - Sprache 0 (Deutsch): Standortnummer 255 (Land 21, Ort 13) nennt die Stadt 00DE, "
         "die die Städteliste nicht enthält",
         "Sprachen/Deutsch.txt", "FF DE00"},
        {"LocationsWithoutACity",
         [](const DataCopy& d) {
             // Both locations 254 and 255 lose their city, so the report covers the range
             // 254..255.
             d.ReplaceText("Sprachen/English.txt", "FE DD00", "// FE");
             d.ReplaceText("Sprachen/English.txt", "FF DE00", "// FF");
         },
         "Städteliste - Sprache 1 (English): Standortnummern 254..255 (Land 21, Ort 12 bis Land 21, Ort 13) "
         "haben keine Stadt",
         "Sprachen/English.txt"},
        {"TwoLocationsOneCity", [](const DataCopy& d) { d.ReplaceLine("Sprachen/Deutsch.txt", "FF DE00", "FF DD00"); },
         "Städteliste - Sprache 0 (Deutsch): Standortnummer 255 (Land 21, Ort 13) nennt dieselbe Stadt 00DD wie "
         "Standortnummer 254 (Land 21, Ort 12)",
         "Sprachen/Deutsch.txt", "FF DD00"},
        {"BracketInScreenText", [](const DataCopy& d) { d.ReplaceText("Screen/English/Screen000.dat", "\nEnglish\r", "\nEnglish [UK]\r"); },
         "Screen - Klammer in Datenzeile beendet den Abschnitt:\n\"English [UK]\"", "Screen/English/Screen000.dat",
         "[UK]"},
        {"MissingDeviceCatalogue", [](const DataCopy& d) { fs::remove(d.File(kDevices)); },
         "Geräte.cfg\"\nkonnte nicht geladen werden", kDevices},
        {"DeviceCatalogueWithoutCount", [](const DataCopy& d) { d.ReplaceLine(kDevices, "[ANZ]", "[ANZ] "); },
         "Geräte - Schlüssel mit Leerzeichen wird nicht erkannt, seine Werte werden ignoriert:\n\"[ANZ] \"", kDevices,
         "[ANZ] "},
        {"DeviceCatalogueCountIsZero", [](const DataCopy& d) { d.ReplaceText(kDevices, "[ANZ]\r\n10\r", "[ANZ]\r\n0\r"); },
         "Geräte - Keine Gerätetypen: [ANZ] fehlt oder ist 0", kDevices},
        {"NotHexInDeviceCatalogue", [](const DataCopy& d) { d.ReplaceText(kDevices, "[TYP]\r\n43\r", "[TYP]\r\n4J\r"); },
         "Geräte - Keine gültige Hexzahl:\n\"4J\"", kDevices, "4J"},
        {"DeviceValueBeyondThePayload",
         [](const DataCopy& d) {
             // Makes the first MAIN_POS value read byte 13, which lies past the payload.
             d.ReplaceText(kDevices, "[MAIN_POS]\r\n[SB_EB_SHIFT]\r\n03", "[MAIN_POS]\r\n[SB_EB_SHIFT]\r\n0D 0D");
         },
         "Geräte - Typ 41 Kanalmaske FF [MAIN_POS]: Wert nicht lesbar", kDevices, "0D 0D"},
        {"DeviceValueTextMissing", [](const DataCopy& d) { d.ReplaceLine(kDevices, "00 00 00 07", "00 00 00 63"); },
         "Geräte - Typ 41 Kanalmaske FF [FR_REGEN]: Text 99 fehlt in Objekt 6 von", kDevices, "09 09 00 07"},
        {"DeviceTypeNameMissing", [](const DataCopy& d) { d.ReplaceText(kDevices, "[NAME]\r\n00 00 00 09", "[NAME]\r\n00 00 00 19"); },
         "Geräte - Typ 73 Kanalmaske FF: Name 25 fehlt in Objekt 5 von", kDevices, "\n73\r"},
        // A translation must keep every line of the German description and every placeholder of it.
        {"TranslationLacksALine",
         [](const DataCopy& d) {
             // Removes one French line so the translation has a line fewer than the German
             // description.
             d.ReplaceText("Screen/Francais/Screen000.dat", "\r\nMauvaise t\xE2" "che d\xE9" "marr\xE9" "e", "");
         },
         "Objekt 9, Zeile 25 fehlt (Deutsch: \"Falscher Thread gestartet\")", "Screen/Francais/Screen000.dat",
         "Masque de t\xE2" "che erron\xE9"},
        {"TranslationDropsAPlaceholder",
         [](const DataCopy& d) {
             d.ReplaceText("Screen/Italiano/Screen000.dat", "dei dati.\\n\\nCodice: %s", "dei dati.\\n\\nCodice: s");
         },
         "Objekt 9, Zeile 2: Platzhalter keine statt %s", "Screen/Italiano/Screen000.dat", "Errore nella trasmissione"},
#ifdef QUILLON_CLI_WITH_WINDOW
        // Every text must fit the field the window draws it in, in every language (checked where
        // the command line is built with the window).
        {"TranslationTooLongForItsField",
         [](const DataCopy& d) {
             d.ReplaceText("Screen/Francais/Screen001.dat", "Choisissez l'origine de la configuration de la centrale.",
                           "Choisissez l'origine de la configuration de la centrale : un fichier, la centrale "
                           "elle-m\xEAme ou le mod\xE8le d'usine livr\xE9 avec le programme.");
         },
         "Überschrift 2 passt nicht in sein Feld (550 x 24) auf Screen 1", "Screen/Francais/Screen001.dat"},
        {"TextTooLongForItsCheckBox",
         [](const DataCopy& d) {
             d.ReplaceText("Screen/Nederlands/Screen007.dat", "\r\nToevalsfunctie\r\n",
                           "\r\nToevalsfunctie, met een heel lange uitleg die nergens past\r\n");
         },
         "Objekt 7, Zeile 0 passt nicht in sein Feld", "Screen/Nederlands/Screen007.dat", "Toevalsfunctie, met"},
#endif
    };
}

// Prints only the case name, since the std::function member has nothing readable to print.
void PrintTo(const FolderFault& fault, std::ostream* out)
{
    *out << fault.name;
}

// A report that starts with "where " and holds the message before the next report begins (each
// starts a line with the file's path).
bool HasReport(const std::string& output, const std::string& where, const std::string& message)
{
    // Tries each place where the prefix and a space stand; the message must follow before any
    // "\n/", because each report starts a line with the file's path.
    for (std::size_t at = output.find(where + " "); at != std::string::npos; at = output.find(where + " ", at + 1)) {
        const std::size_t found = output.find(message, at);
        if (found != std::string::npos && output.substr(at, found - at).find("\n/") == std::string::npos)
            return true;
    }
    return false;
}

class FolderFaultTest : public ::testing::TestWithParam<FolderFault> {};

TEST_P(FolderFaultTest, IsReportedWithFileAndLineAndFails)
{
    const FolderFault& fault = GetParam();
    DataCopy data;
    fault.breakIt(data);
    // The leading "/" makes the whole file name match, so "Load.cfg:" cannot be matched inside a
    // longer name.
    std::string where = "/" + fs::path(fault.file).filename().string() + ":";
    if (fault.lineText != nullptr) {
        const int line = data.LineOf(fault.file, fault.lineText) + (fault.lineText[0] == '\n' ? 1 : 0);
        ASSERT_GT(line, 0) << fault.lineText;
        where += std::to_string(line) + ":";
    }
    // The copy's root is passed quoted, so paths with blanks or non-ASCII characters reach the
    // command whole.
    const CliResult result = RunCli("check-data " + ShellQuote(data.Root().string()));
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_TRUE(HasReport(result.output, where, fault.message))
        << "expected: " << where << " ..." << fault.message << "\n" << result.output;
}

INSTANTIATE_TEST_SUITE_P(Folders, FolderFaultTest, ::testing::ValuesIn(FolderFaults()),
                         [](const ::testing::TestParamInfo<FolderFault>& info) { return std::string(info.param.name); });

TEST(CheckDataTest, AMissingCatalogueFails)
{
    // An empty scratch folder has no Load.cfg, which must fail with exit code 1 and name that
    // file.
    ScratchFolder empty;
    const CliResult result = RunCli("check-data " + ShellQuote(empty.Path().string()));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.output.find("Load.cfg\"\nkonnte nicht geladen werden"), std::string::npos) << result.output;
}

TEST(CheckDataTest, RejectsExtraArguments)
{
    // Two arguments to check-data and an unknown command must both end with exit code 2.
    EXPECT_EQ(RunCli("check-data a b").exitCode, 2);
    EXPECT_EQ(RunCli("no-such-command").exitCode, 2);
}

} // namespace
} // namespace quillon::test
