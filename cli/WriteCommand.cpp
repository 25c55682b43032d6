/*
 * Runs the write command. It parses the flags, then loads and checks the input file and the backup
 * path before any connection is made. After connecting it reads the central first when a backup or
 * --changed needs it, and may narrow the plan to the changed blocks. Then it sets the write mode
 * flags on the link context and runs the write job. On failure it names the blocks that
 * verification found different; the job thread fills `plan.differing`.
 */
#include "CliCommands.h"

#include "CSpeicher.h"
#include "CentralBackup.h"
#include "ChangedBlocks.h"
#include "ImageFileSupport.h"
#include "JobCommandSupport.h"
#include "LinkJobs.h"
#include "WriteSource.h"

#include <cstdio>

namespace quillon::cli {
namespace {

// Reads what the central holds before anything is written, and saves it in the time-stamped
// backup file beside the input unless `backup` is empty.
bool ReadCentralFirst(CliLink& link, CSpeicherManager& central, const std::string& backup)
{
    // The shipped data is loaded into `central` before the central's memory is read into it.
    if (!LoadShippedData(central))
        return false;
    // Only Failed aborts; every other BackupResult goes on to the write.
    if (ReadCentralInto(link, central, "backup", backup) == BackupResult::Failed)
        return false;
    if (!backup.empty())
        std::printf("backup: %s\n", backup.c_str());
    return true;
}

// --changed: only the blocks unlike the central's, when the central holds the file's revision.
void PlanChangedBlocks(const CSpeicherManager& central, const CSpeicherManager& manager, WriteExtent extent,
                       WritePlan& plan)
{
    // With nothing read the revision is taken as 0. Any mismatch leaves `plan.only` unset, so the
    // job writes every block.
    CSpeicher* held = central.readImage();
    const int revision = held != nullptr ? held->GetVersion() : 0;
    if (revision != manager.GetImageVersion(ImageCopy::Current)) {
        std::printf("changed: the central holds revision %d, the file %d: every block is written\n", revision,
                    manager.GetImageVersion(ImageCopy::Current));
        return;
    }
    const std::vector<AddressSpan> spans = WrittenSpans(manager, extent);
    plan.only = ChangedBlocks(*held, manager, spans);
    uint32_t changed = 0;
    // Each span is counted in 16-byte blocks: a span of 48 bytes counts as 3.
    for (const AddressSpan& span : *plan.only)
        changed += span.count / 16;
    std::printf("changed: %u blocks of 16 bytes besides the first 64 bytes\n", changed);
}

void ReportDifferences(const std::vector<uint32_t>& differing)
{
    // All differing block addresses are printed in hex on one line after the count.
    std::fprintf(stderr, "quillon-cli: verify: %zu blocks of 16 bytes differ from what was written:", differing.size());
    for (const uint32_t address : differing)
        std::fprintf(stderr, " 0x%04X", address);
    std::fprintf(stderr, "\n");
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
    const bool changed = TakeFlag(rest, "--changed");
    const bool verify = TakeFlag(rest, "--verify");
    // Exactly one input must remain; --all and --ranges exclude each other; the input must be a
    // central unit file.
    if (!ok || rest.size() != 1 || (all && ranges) || KindOfImageFile(rest[0]) != ImageKind::Central) {
        std::fprintf(stderr, "usage: quillon-cli write [--port PATH] IN.hex [--all | --ranges] [--changed] [--verify] "
                             "[--no-backup] [--force]\n");
        return 2;
    }
    // Ranges is the default when --all is not given.
    const WriteExtent extent = all ? WriteExtent::All : WriteExtent::Ranges;
    const std::string input = rest[0];
    // The file and the backup's place are checked before the central is touched.
    CSpeicherManager manager;
    if (!LoadWriteSource(manager, input, extent, force))
        return 1;
    const std::string backup = BackupPathFor(input);
    // The backup path is checked only when a backup will be written, so --no-backup never fails
    // here.
    if (!noBackup && !CheckOutputFile(backup))
        return 1;
    CliLink link;
    if (!link.Connect(port))
        return 1;
    // --changed compares with what the central holds, so it reads the central also without a backup.
    CSpeicherManager central;
    // With --no-backup an empty path is passed, so the central is read for --changed but nothing
    // is saved.
    if ((!noBackup || changed) && !ReadCentralFirst(link, central, noBackup ? std::string() : backup))
        return 1;
    WritePlan plan;
    plan.verify = verify;
    if (changed)
        PlanChangedBlocks(central, manager, extent, plan);
    // Both mode flags are cleared before one is set, so the context never carries both.
    link.Context().ClearFlags(WRITE_ALL | WRITE_RANGES);
    link.Context().SetFlags(all ? WRITE_ALL : WRITE_RANGES);
    // `plan` is passed by pointer, so the verify results the job leaves in it can be reported
    // below when the job fails.
    if (!link.RunJob("write", JOB_WRITE, JOB_WRITE,
                     [&manager, &plan](LinkContext& context) { return WriteThread(context, manager, &plan); })) {
        if (!plan.differing.empty())
            ReportDifferences(plan.differing);
        return 1;
    }
    if (verify)
        std::printf("verified: the central holds every block as written\n");
    std::printf("written: %s\n", input.c_str());
    return 0;
}

} // namespace quillon::cli
