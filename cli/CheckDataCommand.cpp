#include "CliCommands.h"

#include "CSpeicherManager.h"
#include "CatalogueSupport.h"
#include "DataFaultPrinter.h"
#include "DataFaults.h"
#include "Folders.h"
#include "MessageSink.h"
#include "Paths.h"
#include "ScreenFilesCheck.h"
#include "TemplateLayoutCheck.h"
#include "TextFitSupport.h"
#include "TextEncoding.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

namespace quillon::cli {
namespace {

// The program folder to load from: the folder that holds "LoaderDaten", given directly or as
// the LoaderDaten folder itself.
std::string ProgramFolderFor(const Arguments& arguments)
{
    if (arguments.empty())
        return GetFolder(FolderKind::Program);
    // "." and other relative names have no parent in their text: they are made absolute first.
    std::string native = std::filesystem::absolute(arguments[0]).lexically_normal().string();
    while (native.size() > 1 && native.back() == '/')
        native.pop_back();
    const std::string folder = NormalizePath(FromNativePath(native));
    if (FileExists(JoinPath(folder, "Load.cfg"))) {
        const std::size_t slash = folder.rfind('\\');
        return slash == std::string::npos ? std::string() : folder.substr(0, slash == 0 ? 1 : slash);
    }
    return folder;
}

} // namespace

int CheckData(const Arguments& arguments)
{
    if (arguments.size() > 1) {
        std::fprintf(stderr, "usage: quillon-cli check-data [FOLDER]\n");
        return 2;
    }
    DataFaultPrinter printer;
    ScopedMessageSink scopedSink(printer);
    ScopedDataFaultListener scopedListener(printer);
    const std::string programFolder = NormalizePath(ProgramFolderFor(arguments));
    CSpeicherManager manager;
    TemplateLayoutCheck layout;
    int status = 0;
    {
        ScopedTemplateWriteListener scopedLayout(layout);
        status = manager.LoadAtStartup(programFolder);
    }
    // A load that stopped half-way leaves the city list short for a reason already told.
    if (status >= 0)
        layout.CheckCityList(manager);
    (void)CheckScreenFiles(programFolder); // its faults are counted as they are noted
    (void)CheckDeviceCatalogueFile(programFolder);
    // The screens are built from the loaded template and catalogue: only a folder that loaded.
    TextFitResult fit = TextFitResult::AllFit;
    if (status >= 0 && printer.count() == 0)
        fit = CheckTextFitWithWindow(programFolder);
    if (fit == TextFitResult::Failed)
        NoteDataFault(Cp1252("Screen - Die Texte konnten nicht im Fenster geprüft werden (quillon --check-text-fit)"));
    const bool textsFit = fit == TextFitResult::AllFit || fit == TextFitResult::NoWindowProgram;
    return (status < 0 || printer.count() > 0 || !textsFit) ? 1 : 0;
}

} // namespace quillon::cli
