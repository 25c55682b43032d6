/*
 * Implements the firmware command. After taking an optional port and exactly one hex file path, it
 * connects to the central, stores the file's absolute path in the link context and marks the
 * firmware as ready. It then runs the firmware job and reports success on stdout.
 */
#include "CliCommands.h"

#include "JobCommandSupport.h"
#include "LinkJobs.h"
#include "Paths.h"

#include <cstdio>
#include <filesystem>

namespace quillon::cli {

int Firmware(const Arguments& arguments)
{
    Arguments rest = arguments;
    std::string port;
    const bool ok = TakePortOption(rest, port);
    if (!ok || rest.size() != 1) {
        std::fprintf(stderr, "usage: quillon-cli firmware [--port PATH] FILE.hex\n");
        // Exit status 2 marks a usage error, and 1 marks a failed connection or a failed job.
        return 2;
    }
    std::error_code error;
    const std::filesystem::path file = std::filesystem::absolute(rest[0], error);
    CliLink link;
    if (!link.Connect(port))
        return 1;
    link.Context().firmwareFile = FromNativePath(file.string());
    link.Context().SetFlags(FIRMWARE_READY);
    // The progress is the address of the last record, shown against the first 64 KiB.
    if (!link.RunJob("firmware", JOB_FIRMWARE, JOB_FIRMWARE,
                     [](LinkContext& context) { return FirmwareThread(context); }))
        return 1;
    std::printf("firmware sent: %s\n", rest[0].c_str());
    return 0;
}

} // namespace quillon::cli
