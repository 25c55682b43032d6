/*
 * Locates the device catalogue and the common texts of each language below a program folder, and
 * loads them the way the window does. The language folders come from texts in the main layout, so
 * LanguageNames is the first step of every language lookup. UseReportLanguage and
 * CheckDeviceCatalogueFile both go through it to turn a language number or name into a folder
 * before they load that folder's common texts.
 */
#include "CatalogueSupport.h"

#include "DataFaults.h"
#include "DeviceCatalogueCheck.h"
#include "DeviceCatalogueFile.h"
#include "MainLayout.h"
#include "Paths.h"
#include "Report.h"
#include "ReportWording.h"
#include "Status.h"
#include "TextEncoding.h"

#include <deque>

namespace quillon::cli {
namespace {

constexpr std::string_view kScreenFolder = "LoaderDaten\\Screen";

std::string LanguageFolder(std::string_view programFolder, std::string_view language)
{
    return JoinPath(JoinPath(programFolder, kScreenFolder), language);
}

} // namespace

std::string DeviceCataloguePath(std::string_view programFolder)
{
    return JoinPath(JoinPath(programFolder, kDeviceCatalogueFolder), kDeviceCatalogueFile);
}

std::optional<int> ParseLanguageNumber(std::string_view value)
{
    // Only a single digit from 0 to 4 is taken: "3" gives 3, while "5", "03" and "" give none.
    if (value.size() != 1 || value[0] < '0' || value[0] > '4')
        return std::nullopt;
    return value[0] - '0';
}

std::vector<std::string> LanguageNames(std::string_view programFolder)
{
    ScreenDescription mainLayout;
    std::vector<std::string> names;
    // A main layout that does not load yields no languages, so callers then treat every language
    // number as out of range.
    if (Failed(mainLayout.Load(JoinPath(programFolder, kScreenFolder), kMainLayoutNumber, kMainLayoutObjects)))
        return names;
    for (int k = 0; k < kLanguageCount; ++k) {
        std::string name = mainLayout.GetText(kLanguageFoldersObject, k);
        // The list ends at the first empty text, so one gap among the kLanguageCount entries hides
        // every language after it.
        if (name.empty())
            break;
        names.push_back(std::move(name));
    }
    return names;
}

std::string CommonTextsPath(std::string_view programFolder, std::string_view language)
{
    return ScreenDescription::FilePath(LanguageFolder(programFolder, language), kCommonTextsNumber);
}

int LoadCommonTexts(std::string_view programFolder, std::string_view language, ScreenDescription& texts)
{
    return texts.Load(LanguageFolder(programFolder, language), kCommonTextsNumber, kCommonTextsObjects);
}

bool UseReportLanguage(std::string_view programFolder, int number)
{
    const std::vector<std::string> languages = LanguageNames(programFolder);
    ScreenDescription texts;
    // The range check comes first, so the index below is never past the list; on failure the
    // report wording in use stays as it was.
    if (number < 0 || static_cast<std::size_t>(number) >= languages.size() ||
        Failed(LoadCommonTexts(programFolder, languages[static_cast<std::size_t>(number)], texts)))
        return false;
    UseReportWording(ReportWordingOf(texts));
    return true;
}

int CheckDeviceCatalogueFile(std::string_view programFolder)
{
    const std::string path = DeviceCataloguePath(programFolder);
    DeviceCatalogue catalogue;
    // A catalogue that cannot be opened, or that has no device type, is noted as one fault and
    // ends the check here, before any language is loaded.
    if (Failed(LoadDeviceCatalogue(path, catalogue))) {
        NoteDataFault(Cp1252("Geräte \"") + path + "\"\nkonnte nicht geladen werden", {path, 0});
        return 1;
    }
    if (catalogue.Empty()) {
        NoteDataFault(Cp1252("Geräte - Keine Gerätetypen: [ANZ] fehlt oder ist 0"), {path, 0});
        return 1;
    }
    // Languages whose common texts cannot be read are told by the check of the description files.
    std::deque<ScreenDescription> texts;
    std::vector<LanguageTexts> languages;
    for (const std::string& language : LanguageNames(programFolder)) {
        // A deque keeps each loaded text set at the same address as more are appended, and the
        // pointers kept in languages rely on that; a set that fails to load still takes a slot but
        // is not passed to the check.
        ScreenDescription& loaded = texts.emplace_back();
        if (Succeeded(LoadCommonTexts(programFolder, language, loaded)))
            languages.push_back({CommonTextsPath(programFolder, language), &loaded});
    }
    return CheckDeviceCatalogue(catalogue, path, languages);
}

} // namespace quillon::cli
