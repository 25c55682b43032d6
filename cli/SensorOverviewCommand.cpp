/*
 * Runs the sensor-overview command: it parses the options, loads the sensor image, the threshold
 * group names and the overview screen's texts in the chosen language, then builds the overview
 * rows and formats them as CSV. The CSV goes to standard output, or to the file given with --csv.
 * Group descriptions come through `describe`, which reaches the catalogue, the names and the
 * common texts by pointer through `sources`. All of these are locals of SensorOverview, so they
 * must stay alive until BuildOverviewRows has returned. The command returns 2 for a usage error, 1
 * for any failed load or write, and 0 otherwise.
 */
#include "CatalogueSupport.h"
#include "CliCommands.h"
#include "DescribeDeviceCode.h"
#include "DeviceCatalogueFile.h"
#include "Folders.h"
#include "ImageFileSupport.h"
#include "OverviewCsv.h"
#include "Paths.h"
#include "ScreenDescription.h"
#include "SensorNameList.h"
#include "SensorOverview.h"
#include "Status.h"
#include "TextEncoding.h"
#include "TextHelpers.h"

#include <cstdio>
#include <optional>

namespace quillon::cli {
namespace {

// Printed to stderr whenever ParseOptions rejects the arguments.
constexpr char kUsage[] =
    "usage: quillon-cli sensor-overview FILE.uwshex [--names UWSName.cfg] [--language N] [--ew] [--csv OUT.csv]\n";
// The file, screen number and object count are handed to ScreenDescription::Load as they stand;
// the headings are then read from object kHeadingsObject, one text for each column.
constexpr char kOverviewFile[] = "ScreenUWS008.dat";
constexpr int kOverviewScreen = 16;
constexpr int kOverviewObjects = 30;
constexpr int kHeadingsObject = 0;

struct Options {
    std::string file;
    std::optional<std::string> names;
    std::optional<std::string> csv;
    int language = 0;
    bool withGroupNumbers = false;
};

// The arguments may come in any order, and a repeated option keeps the last value. An option that
// needs a value but is the last argument falls through to the final branch and fails, because it
// starts with "--". For example "a.uwshex --language 1 --ew" gives file a.uwshex, language 1 and
// group numbers on; a second file name, or "--language x", returns false.
bool ParseOptions(const Arguments& arguments, Options& options)
{
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (argument == "--names" && hasValue)
            options.names = arguments[++i];
        else if (argument == "--csv" && hasValue)
            options.csv = arguments[++i];
        else if (argument == "--language" && hasValue && ParseLanguageNumber(arguments[i + 1]))
            options.language = *ParseLanguageNumber(arguments[++i]);
        else if (argument == "--ew")
            options.withGroupNumbers = true;
        else if (options.file.empty() && !argument.starts_with("--"))
            options.file = argument;
        else
            return false;
    }
    // A file must have been named, and its kind must be a sensor image; any other kind counts as a
    // usage error.
    return !options.file.empty() && KindOfImageFile(options.file) == ImageKind::Sensor;
}

// The names the user gave: the file named, else the list of the shared data folder as the window
// reads it (with the copy in the data folder beside the program as its fallback).
bool LoadNames(const Options& options, const std::string& programFolder, SensorNameList& names)
{
    // The result of Load is discarded here, so a missing or unreadable shared list never stops the
    // command; the overview is built with whatever list resulted.
    if (!options.names) {
        const std::string shared = NormalizePath(GetFolder(FolderKind::SharedData) + kSharedDataSubfolder);
        static_cast<void>(names.Load(shared, programFolder));
        return true;
    }
    const std::string path = FromNativePath(*options.names);
    // The path is split at its last backslash. "cfg\\UWSName.cfg" gives folder "cfg" and name
    // "UWSName.cfg"; a bare "UWSName.cfg" gives folder ".". The same folder is passed as both the
    // main folder and the fallback.
    const std::size_t slash = path.find_last_of('\\');
    const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (Failed(names.Load(folder, folder, name))) {
        std::fprintf(stderr, "sensor-overview: cannot read %s\n", options.names->c_str());
        return false;
    }
    return true;
}

// Splits the low 24 bits, high byte first, so 0x690A1B becomes 0x69, 0x0A, 0x1B; any bits above
// bit 23 are cut off by the casts.
std::string SensorCodeText(uint32_t code)
{
    return FormatRadioCode(static_cast<uint8_t>(code >> 16), static_cast<uint8_t>(code >> 8),
                           static_cast<uint8_t>(code));
}

} // namespace

int SensorOverview(const Arguments& arguments)
{
    Options options;
    // Usage errors exit with 2, which sets them apart from the load and write failures below,
    // which exit with 1.
    if (!ParseOptions(arguments, options)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    CSpeicherManager manager;
    if (Failed(LoadImageFile(manager, options.file, ImageKind::Sensor)))
        return 1;
    const std::string programFolder = NormalizePath(GetFolder(FolderKind::Program));
    SensorNameList names;
    if (!LoadNames(options, programFolder, names))
        return 1;

    const std::vector<std::string> languages = LanguageNames(programFolder);
    // `options.language` indexes the list of language folders that the program folder holds.
    // Language 4 with only three folders present is refused here, before any texts are read.
    if (static_cast<std::size_t>(options.language) >= languages.size()) {
        std::fprintf(stderr, "sensor-overview: the data folder has no language %d\n", options.language);
        return 1;
    }
    const std::string& language = languages[static_cast<std::size_t>(options.language)];
    ScreenDescription texts;
    const std::string languageFolder = JoinPath(JoinPath(programFolder, "LoaderDaten\\Screen"), language);
    if (Failed(texts.Load(languageFolder, kOverviewFile, kOverviewScreen, kOverviewObjects))) {
        std::fprintf(stderr, "sensor-overview: cannot read the overview's texts %s\n",
                     ToNativePath(JoinPath(languageFolder, kOverviewFile)).c_str());
        return 1;
    }
    DeviceCatalogue catalogue;
    // A catalogue that fails to load and missing common texts are both ignored; descriptions are
    // then built from whatever did load.
    static_cast<void>(LoadDeviceCatalogue(DeviceCataloguePath(programFolder), catalogue));
    ScreenDescription commonTexts;
    static_cast<void>(LoadCommonTexts(programFolder, language, commonTexts));
    const DescriptionSources sources{&catalogue, nullptr, &names, &commonTexts};
    // The lambda captures `sources` by reference, and `sources` points at the locals above.
    const DescribeCode describe = [&sources](uint32_t code, NameSource source) {
        return DescribeDeviceCode(sources, code, source);
    };

    const std::string sensorCode = SensorCodeText(manager.GetSensorOwnCode());
    const std::vector<OverviewRow> rows = BuildOverviewRows(manager, sensorCode, describe, texts);
    std::vector<std::string> headings;
    // There is one heading for each overview column, and each is taken from the heading object by
    // column index.
    for (int column = 0; column < kOverviewColumns; ++column)
        headings.push_back(texts.GetText(kHeadingsObject, column));
    const std::string csv = FormatOverviewCsv(headings, rows, options.withGroupNumbers);

    // Without --csv the bytes are written unchanged with fwrite, so the CR LF line ends and the
    // encoding reach stdout as they are.
    if (!options.csv) {
        std::fwrite(csv.data(), 1, csv.size(), stdout);
        return 0;
    }
    if (Failed(WriteOverviewCsv(FromNativePath(*options.csv), csv))) {
        std::fprintf(stderr, "sensor-overview: cannot write %s\n", options.csv->c_str());
        return 1;
    }
    return 0;
}

} // namespace quillon::cli
