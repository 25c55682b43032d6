#include "CliCommands.h"

#include "CentralBackup.h"
#include "ImageFileSupport.h"
#include "JobCommandSupport.h"
#include "LinkJobs.h"
#include "WriteSource.h"

#include <cstdio>

namespace quillon::cli {
namespace {

// Reads the central into a time-stamped file beside the input before anything is written.
bool SaveBackup(CliLink& link, const std::string& backup)
{
    CSpeicherManager manager;
    if (!LoadShippedData(manager))
        return false;
    if (ReadCentralInto(link, manager, "backup", backup) == BackupResult::Failed)
        return false;
    std::printf("backup: %s\n", backup.c_str());
    return true;
}

} // namespace

int Write(const Arguments& arguments)
{
    Arguments rest = arguments;
    std::string port;
    const bool ok = TakePortOption(rest, port);
    const bool all = TakeFlag(rest, "--all");
    const bool ranges = TakeFlag(rest, "--ranges");
    const bool noBackup = TakeFlag(rest, "--no-backup");
    const bool force = TakeFlag(rest, "--force");
    if (!ok || rest.size() != 1 || (all && ranges) || KindOfImageFile(rest[0]) != ImageKind::Central) {
        std::fprintf(stderr,
                     "usage: quillon-cli write [--port PATH] IN.hex [--all | --ranges] [--no-backup] [--force]\n");
        return 2;
    }
    const std::string input = rest[0];
    // The file and the backup's place are checked before the central is touched.
    CSpeicherManager manager;
    if (!LoadWriteSource(manager, input, all ? WriteExtent::All : WriteExtent::Ranges, force))
        return 1;
    const std::string backup = BackupPathFor(input);
    if (!noBackup && !CheckOutputFile(backup))
        return 1;
    CliLink link;
    if (!link.Connect(port))
        return 1;
    if (!noBackup && !SaveBackup(link, backup))
        return 1;
    link.Context().ClearFlags(WRITE_ALL | WRITE_RANGES);
    link.Context().SetFlags(all ? WRITE_ALL : WRITE_RANGES);
    if (!link.RunJob("write", JOB_WRITE, JOB_WRITE,
                     [&manager](LinkContext& context) { return WriteThread(context, manager); }))
        return 1;
    std::printf("written: %s\n", input.c_str());
    return 0;
}

} // namespace quillon::cli
