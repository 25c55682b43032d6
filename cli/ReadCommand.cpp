#include "CliCommands.h"

#include "CentralBackup.h"
#include "JobCommandSupport.h"

#include <cstdio>

namespace quillon::cli {

// Reads the central's whole memory and saves it as the central holds it: a backup that writes back
// byte for byte. The program edits a central of another revision only ported to its own.
int Read(const Arguments& arguments)
{
    Arguments rest = arguments;
    std::string port;
    bool ok = TakePortOption(rest, port);
    const std::optional<std::string> out = TakeValueOption(rest, "-o", ok);
    if (!ok || !out || !rest.empty()) {
        std::fprintf(stderr, "usage: quillon-cli read [--port PATH] -o OUT.hex\n");
        return 2;
    }
    if (!CheckOutputFile(*out))
        return 1;
    CSpeicherManager manager;
    if (!LoadShippedData(manager))
        return 1;
    CliLink link;
    if (!link.Connect(port))
        return 1;
    const BackupResult result = ReadCentralInto(link, manager, "read", *out);
    if (result == BackupResult::Failed)
        return 1;
    const int revision = manager.GetImageVersion(ImageCopy::Read);
    std::printf("read revision %d, saved as the central holds it: %s\n", revision, out->c_str());
    if (revision != CSpeicherManager::kProgramRevision)
        std::printf("note: the program edits this configuration ported to revision %d (quillon-cli port %s EDIT.hex)\n",
                    CSpeicherManager::kProgramRevision, out->c_str());
    if (result == BackupResult::SavedRestartFailed) {
        std::fprintf(stderr, "quillon-cli: warning: the data is saved, but the central did not restart; "
                             "switch it off and on again\n");
        return kExitRestartFailed;
    }
    return 0;
}

} // namespace quillon::cli
