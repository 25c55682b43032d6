#include "CliCommands.h"

#include "JobCommandSupport.h"
#include "LinkJobs.h"
#include "Paths.h"
#include "Status.h"

#include <cstdio>

namespace quillon::cli {

// Reads the central as the load screen does and saves the ported image.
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
    CSpeicherManager manager;
    if (!LoadShippedData(manager))
        return 1;
    CliLink link;
    if (!link.Connect(port))
        return 1;
    if (!link.RunJob("read", JOB_READ, JOB_READ, ProgressScale::Address,
                     [&manager](LinkContext& context) { return ReadAllThread(context, manager); }))
        return 1;
    if (Failed(manager.SaveHex(FromNativePath(*out), nullptr))) {
        std::fprintf(stderr, "quillon-cli: \"%s\" could not be written\n", out->c_str());
        return 1;
    }
    std::printf("read revision %d, saved as revision %d: %s\n", manager.GetImageVersion(true),
                manager.GetImageVersion(false), out->c_str());
    return 0;
}

} // namespace quillon::cli
