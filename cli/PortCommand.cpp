/*
 * Implements the port command. It loads a central unit file through LoadImageFile, saves the
 * manager's current image to a second path and reports the revision read and the revision written.
 */
#include "CliCommands.h"

#include "CSpeicherManager.h"
#include "ImageFileSupport.h"
#include "Paths.h"
#include "Status.h"

#include <cstdio>

namespace quillon::cli {

// Loading ports a file of any revision onto the template; saving writes the revision-14 result.
int Port(const Arguments& arguments)
{
    // Only a sensor extension is refused up front; an input with any other extension is loaded as
    // a central unit file.
    if (arguments.size() != 2 || KindOfImageFile(arguments[0]) == ImageKind::Sensor) {
        std::fprintf(stderr, "usage: quillon-cli port IN.hex OUT.hex (central unit files only)\n");
        return 2;
    }
    CSpeicherManager manager;
    if (Failed(LoadImageFile(manager, arguments[0], ImageKind::Central)))
        return 1;
    // Taken from the read copy before saving; the current copy later gives the revision that was
    // written.
    const int revision = manager.GetImageVersion(ImageCopy::Read);
    if (Failed(manager.SaveHex(FromNativePath(arguments[1]), nullptr))) {
        std::fprintf(stderr, "quillon-cli: \"%s\" could not be written\n", arguments[1].c_str());
        return 1;
    }
    std::printf("ported revision %d to revision %d: %s\n", revision, manager.GetImageVersion(ImageCopy::Current),
                arguments[1].c_str());
    return 0;
}

} // namespace quillon::cli
