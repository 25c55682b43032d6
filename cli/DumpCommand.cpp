/*
 * Prints an image file as text. A sensor image shows its revision, its own code and the codes in
 * use. A central image shows the ported image's settings, its devices with their time blocks, its
 * group weeks and its names in the image's language, then the device slots and the groups by
 * meaning. The type names come from the catalogue and common texts beside the program.
 * TakeLanguageOption takes the language option out of the arguments before the file kind is
 * judged, and the diff command reuses PrintImageDump.
 */
#include "CliCommands.h"

#include "CSpeicherManager.h"
#include "CSpeicherUWS.h"
#include "CatalogueSupport.h"
#include "DeviceCatalogueFile.h"
#include "DumpMeaning.h"
#include "DumpText.h"
#include "Folders.h"
#include "ImageFileSupport.h"
#include "Paths.h"
#include "TextEncoding.h"
#include "Status.h"
#include "TextHelpers.h"

#include <array>
#include <cstdio>

namespace quillon::cli {
namespace {

constexpr int kTimeWordsPerBlock = 7;
constexpr int kDays = 7;
constexpr int kSecondPairWord = 14; // the second pair of a day starts 28 bytes in

// Words are stored low byte first: the bytes 34 12 give 0x1234.
uint16_t WordAt(const uint8_t* bytes, int index)
{
    return static_cast<uint16_t>(bytes[2 * index] | bytes[2 * index + 1] << 8);
}

void PrintSettings(std::FILE* out, CSpeicher& image)
{
    std::fprintf(out, "location (byte 5): %s\n", image.GetLocationHex().c_str());
    std::fprintf(out, "byte 6: %s\n", image.GetDisplayBrightnessHex().c_str());
    std::fprintf(out, "settings (bytes 7..11): %s (byte 7 %d, language %d, time %02d:%02d, byte 11 %d)\n",
                SpacedHex(image.GetSettingsHex()).c_str(), image.GetDisplayContrast(), image.GetLanguage(),
                image.GetHour(), image.GetMinute(), image.GetKeySound());
    std::fprintf(out, "own address: %s\n", SpacedHex(image.GetOwnAddressHex()).c_str());
    std::fprintf(out, "option flags: %s\n", SpacedHex(image.GetOptionFlagsHex()).c_str());
}

// The block is 16 bytes: seven time words fill bytes 0 to 13, and the last two bytes print as
// extra; a block the image cannot give prints nothing.
void PrintTimeBlock(std::FILE* out, const CSpeicher& image, int device, int which)
{
    std::array<uint8_t, 16> block{};
    if (Failed(image.GetTimeBlock(device, block.data(), which)))
        return;
    std::fprintf(out, "  time block %c:", which == 0 ? 'A' : 'B');
    for (int k = 0; k < kTimeWordsPerBlock; ++k)
        std::fprintf(out, " %s", TimeWordText(WordAt(block.data(), k)).c_str());
    std::fprintf(out, "  extra %s\n", SpacedHex(BytesToHex(block.data() + 14, 2)).c_str());
}

void PrintDevices(std::FILE* out, const CSpeicher& image)
{
    std::fprintf(out, "devices in use: %d\n", CountDevicesInUse(image));
    for (int i = 0; i < image.GetDeviceCount(); ++i) {
        if (!IsDeviceInUse(image, i))
            continue;
        const std::string record = image.GetDeviceHex(i);
        // The first six hex digits of the record, which are its first three bytes, print as the
        // radio address, and the rest prints as data.
        std::fprintf(out, "device %d: radio address %s, data %s\n", i, SpacedHex(record.substr(0, 6)).c_str(),
                    SpacedHex(record.substr(6)).c_str());
        PrintTimeBlock(out, image, i, 0);
        PrintTimeBlock(out, image, i, 1);
    }
}

void PrintGroups(std::FILE* out, const CSpeicher& image)
{
    for (int g = 0; g < image.GetGroupCount(); ++g) {
        // A group week is 56 bytes, or 28 words: day d's first pair is words 2d and 2d+1, and its
        // second pair starts at word 14, so day 1 prints words 0, 1, 14 and 15.
        std::array<uint8_t, 56> week{};
        GroupRecord record;
        // A group whose week or record cannot be read is skipped without a line.
        if (Failed(image.GetGroupWeek(g, week.data())) || Failed(image.GetGroupRecord(g, &record)))
            continue;
        std::fprintf(out, "group %d: field %s, word %04X, flags %02X\n", g,
                    SpacedHex(BytesToHex(record.field.data(), record.field.size())).c_str(), record.word,
                    record.flags);
        for (int d = 0; d < kDays; ++d) {
            std::fprintf(out, "  day %d: %s %s | %s %s\n", d + 1, TimeWordText(WordAt(week.data(), 2 * d)).c_str(),
                        TimeWordText(WordAt(week.data(), 2 * d + 1)).c_str(),
                        TimeWordText(WordAt(week.data(), kSecondPairWord + 2 * d)).c_str(),
                        TimeWordText(WordAt(week.data(), kSecondPairWord + 2 * d + 1)).c_str());
        }
    }
}

void PrintNames(std::FILE* out, CSpeicher& image)
{
    // Names print only in the language set in the image, and empty names are left out.
    const int language = image.GetLanguage();
    std::fprintf(out, "names of language %d (%s):\n", language, TerminalText(image.GetLanguageName(language)).c_str());
    for (int n = 0; n < image.GetNameCount(); ++n) {
        const std::string name = image.GetText(language, n);
        if (!name.empty())
            std::fprintf(out, "  name %d: %s\n", n, TerminalText(name).c_str());
    }
}

// The catalogue and the common texts of a language beside the program, for the type names.
struct TypeNames {
    DeviceCatalogue catalogue;
    ScreenDescription commonTexts;
};

void LoadTypeNames(std::FILE* out, int language, TypeNames& names)
{
    const std::string programFolder = NormalizePath(GetFolder(FolderKind::Program));
    const std::string path = DeviceCataloguePath(programFolder);
    const std::vector<std::string> languages = LanguageNames(programFolder);
    // A language beyond the named folders leaves the common texts empty, and a catalogue that
    // cannot be read is reported in the dump itself, so the slot listing still runs.
    if (static_cast<std::size_t>(language) < languages.size())
        (void)LoadCommonTexts(programFolder, languages[static_cast<std::size_t>(language)], names.commonTexts);
    if (Failed(LoadDeviceCatalogue(path, names.catalogue)))
        std::fprintf(out, "device type catalogue: none, cannot read %s\n",
                    Windows1252ToUtf8IfNotUtf8(ToNativePath(path)).c_str());
}

// The ported image, as the program's screens see the file.
void PrintCentral(std::FILE* out, const CSpeicherManager& manager, int language)
{
    // The revision line shows the version of the read copy beside the version of the image it was
    // ported to.
    CSpeicher& image = *manager.currentImage();
    std::fprintf(out, "revision: %d (ported to %d)\n", manager.GetImageVersion(ImageCopy::Read), image.GetVersion());
    PrintSettings(out, image);
    PrintDevices(out, image);
    PrintGroups(out, image);
    PrintNames(out, image);

    TypeNames names;
    LoadTypeNames(out, language, names);
    PrintDeviceSlots(out, manager, names.catalogue, names.commonTexts);
    PrintGroupsByMeaning(out, manager);
}

void PrintSensor(std::FILE* out, const CSpeicherUWS& image)
{
    std::fprintf(out, "revision: %d\n", image.GetVersion());
    std::fprintf(out, "own code: %06X\n", static_cast<unsigned>(image.GetOwnCode()));
    for (int i = 0; i < image.GetCodeCount(); ++i) {
        const std::string code = image.GetCodeHex(i);
        // Empty, all-zero and all-F codes are left out of the list.
        if (!code.empty() && code != "000000" && code != "FFFFFF")
            std::fprintf(out, "code %d: %s\n", i, SpacedHex(code).c_str());
    }
}

} // namespace

void PrintImageDump(std::FILE* out, const CSpeicherManager& manager, ImageKind kind, int language)
{
    if (kind == ImageKind::Sensor)
        PrintSensor(out, *manager.sensorImage());
    else
        PrintCentral(out, manager, language);
}

// Each "--language N" with a valid N sets the language, the last one winning, and both words are
// dropped; otherwise the word passes on, so "--language 7 a.hex" leaves three words, which the
// callers reject as a usage error.
void TakeLanguageOption(const Arguments& arguments, Arguments& rest, int& language)
{
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::optional<int> number =
            arguments[i] == "--language" && i + 1 < arguments.size() ? ParseLanguageNumber(arguments[i + 1]) : std::nullopt;
        if (number) {
            language = *number;
            ++i;
        } else
            rest.push_back(arguments[i]);
    }
}

int Dump(const Arguments& arguments)
{
    Arguments files;
    int language = 0;
    TakeLanguageOption(arguments, files, language);
    const ImageKind kind = files.size() == 1 ? KindOfImageFile(files[0]) : ImageKind::Unknown;
    if (kind == ImageKind::Unknown) {
        std::fprintf(stderr, "usage: quillon-cli dump [--language N] FILE.hex|FILE.uwshex\n");
        return 2;
    }
    CSpeicherManager manager;
    // A file that cannot be loaded ends with exit 1 and no dump.
    if (Failed(LoadImageFile(manager, files[0], kind)))
        return 1;
    PrintImageDump(stdout, manager, kind, language);
    return 0;
}

} // namespace quillon::cli
