/*
 * Implements the info command. It checks that exactly one argument has a known image extension and
 * loads it through LoadImageFile. It then prints a short summary from the sensor image, or from
 * the read image of a central unit file.
 */
#include "CliCommands.h"

#include "CSpeicherManager.h"
#include "CSpeicherUWS.h"
#include "ImageFileSupport.h"
#include "Status.h"

#include <cstdio>

namespace quillon::cli {
namespace {

// What the file itself holds: the read image, before porting added the template's items.
void PrintCentralInfo(const CSpeicher& image)
{
    std::printf("kind: central unit\n");
    std::printf("revision: %d\n", image.GetVersion());
    std::printf("header byte 2: %d\n", image.GetFirmwareProgram());
    std::printf("header byte 14: %d\n", image.GetFirmwareBuild());
    std::printf("devices in use: %d\n", CountDevicesInUse(image));
    // Only languages with a non-empty name are listed; the number printed is the image's own
    // language index, so the listed numbers can have gaps.
    for (int l = 0; l < image.GetLanguageCount(); ++l) {
        const std::string name = image.GetLanguageName(l);
        if (!name.empty())
            std::printf("language %d: %s\n", l, TerminalText(name).c_str());
    }
}

void PrintSensorInfo(const CSpeicherUWS& image)
{
    std::printf("kind: sensor\n");
    std::printf("revision: %d\n", image.GetVersion());
    // Printed as six upper-case hex digits, zero-padded.
    std::printf("own code: %06X\n", static_cast<unsigned>(image.GetOwnCode()));
}

} // namespace

int Info(const Arguments& arguments)
{
    // A wrong argument count and an unknown extension share one usage message and exit status 2.
    const ImageKind kind = arguments.size() == 1 ? KindOfImageFile(arguments[0]) : ImageKind::Unknown;
    if (kind == ImageKind::Unknown) {
        std::fprintf(stderr, "usage: quillon-cli info FILE.hex|FILE.uwshex\n");
        return 2;
    }
    CSpeicherManager manager;
    if (Failed(LoadImageFile(manager, arguments[0], kind)))
        return 1;
    if (kind == ImageKind::Sensor)
        PrintSensorInfo(*manager.sensorImage());
    else
        PrintCentralInfo(*manager.readImage());
    return 0;
}

} // namespace quillon::cli
