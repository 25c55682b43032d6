#include "CliCommands.h"

#include "CSpeicherManager.h"
#include "ConsoleMessageSink.h"
#include "Folders.h"
#include "MessageSink.h"
#include "Paths.h"

#include <cstdio>
#include <filesystem>

namespace quillon::cli {
namespace {

// Prints each box as the console does and remembers that one was shown: every box of a data
// load reports a fault.
class CountingSink : public ConsoleMessageSink {
public:
    MessageAnswer Show(const Message& message) override
    {
        ++count_;
        return ConsoleMessageSink::Show(message);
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
    CountingSink sink;
    ScopedMessageSink scoped(sink);
    CSpeicherManager manager;
    const int status = manager.LoadAtStartup(ProgramFolderFor(arguments));
    return (status < 0 || sink.count() > 0) ? 1 : 0;
}

} // namespace quillon::cli
