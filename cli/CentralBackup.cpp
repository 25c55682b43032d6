/*
 * Runs a read of the central's whole memory over the link. When a path is given, it writes the
 * read image to that file as hex rows, and it reports whether the link's restart after the job
 * failed.
 */
#include "CentralBackup.h"

#include "HexImageFile.h"
#include "LinkJobs.h"
#include "Paths.h"
#include "Status.h"
#include "TextEncoding.h"

#include <cstdio>

namespace quillon::cli {

BackupResult ReadCentralInto(CliLink& link, CSpeicherManager& manager, const char* title,
                             const std::string& nativePath)
{
    if (!link.RunJob(title, JOB_READ, JOB_READ, [&manager](LinkContext& context) {
            return ReadAllThread(context, manager, ReadExtent::Whole);
        }))
        return BackupResult::Failed;
    CSpeicher* read = manager.readImage();
    if (read == nullptr)
        return BackupResult::Failed;
    // With no path the read image stays in the manager for the caller, and the result still tells
    // whether the restart failed.
    if (nativePath.empty())
        return link.RestartFailed() ? BackupResult::SavedRestartFailed : BackupResult::Saved;
    // Each row the hex file asks for is 16 bytes of the read image, starting at the given address.
    const auto rows = [read](uint32_t address) { return read->GetPointer(address, 16); };
    if (Failed(SaveHexImage(FromNativePath(nativePath), rows, ReportText::CannotOpenToWrite,
                            nullptr))) {
        std::fprintf(stderr, "quillon-cli: \"%s\" could not be written\n", nativePath.c_str());
        return BackupResult::Failed;
    }
    return link.RestartFailed() ? BackupResult::SavedRestartFailed : BackupResult::Saved;
}

} // namespace quillon::cli
