#include "CliCommands.h"

#include "CSpeicherManager.h"
#include "CatalogueSupport.h"
#include "ConsoleMessageSink.h"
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

// "path:line: " before a fault, so the user can go straight to it; the path alone when no line of
// the file is at fault (a missing file, an empty one).
void PrintWhere(const std::optional<ReadPosition>& where)
{
    if (!where)
        return;
    const std::string path = Windows1252ToUtf8IfNotUtf8(ToNativePath(where->path));
    if (where->line > 0)
        std::fprintf(stderr, "%s:%d: ", path.c_str(), where->line);
    else
        std::fprintf(stderr, "%s: ", path.c_str());
}

// Prints each box as the console does, and each note of a fault the program reads past, with the
// file and line being read; every one of them is a fault of the data folder.
class FaultPrinter : public ConsoleMessageSink, public DataFaultListener {
public:
    MessageAnswer Show(const Message& message) override
    {
        ++count_;
        PrintWhere(CurrentReadPosition());
        return ConsoleMessageSink::Show(message);
    }
    void Note(const std::string& text, const std::optional<ReadPosition>& where) override
    {
        ++count_;
        PrintWhere(where);
        std::fprintf(stderr, "%s\n", Windows1252ToUtf8(text).c_str());
        std::fflush(stderr);
    }
    [[nodiscard]] int count() const { return count_; }

private:
    int count_ = 0;
};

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
    FaultPrinter printer;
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
    if (status >= 0 && printer.count() == 0)
        (void)CheckTextFitOffscreen(programFolder, manager);
    return (status < 0 || printer.count() > 0) ? 1 : 0;
}

} // namespace quillon::cli
