// The data files of "LoaderDaten" as the start-up reads them. One target per kind of file
// (QUILLON_FUZZ_KIND): the input stands in for that file, every other file is the shipped one.
#include "CSpeicherManager.h"
#include "FuzzSupport.h"
#include "Paths.h"
#include "Status.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace quillon;

namespace {

enum Kind { Catalogue, Design, Default, City, Language, FastRead, SensorDesign, SensorDefault, SensorFastRead };

constexpr Kind kKind = static_cast<Kind>(QUILLON_FUZZ_KIND);

const std::string kCentralDesign = "LoaderDaten\\Design\\EE710_14.txt";
const std::string kSensorDesign = "LoaderDaten\\Design\\EE730_01.txt";

// A manager with what the kind's reader expects to be there already.
void Prepare(CSpeicherManager& manager)
{
    switch (kKind) {
    case Catalogue:
    case Design:
    case SensorDesign:
        return;
    case Default:
    case City:
    case FastRead:
        (void)manager.LoadDesign(fuzz::ShippedFile(kCentralDesign));
        return;
    case Language:
        (void)manager.LoadDesign(fuzz::ShippedFile(kCentralDesign));
        (void)manager.LoadCity(fuzz::ShippedFile("LoaderDaten\\Staedte\\Staedte.txt"));
        return;
    case SensorDefault:
    case SensorFastRead:
        (void)manager.LoadSensorDesign(fuzz::ShippedFile(kSensorDesign));
        return;
    }
}

void Read(CSpeicherManager& manager, const std::string& path)
{
    switch (kKind) {
    case Catalogue:
        (void)manager.Load(FromNativePath(fuzz::ScratchFolder()), "input.txt",
                           CSpeicherManager::kCentralPart | CSpeicherManager::kSensorPart, nullptr);
        return;
    case Design:
        (void)manager.LoadDesign(path);
        return;
    case Default:
        (void)manager.LoadDefault(path);
        return;
    case City:
        (void)manager.LoadCity(path);
        return;
    case Language:
        (void)manager.LoadSprache(path);
        return;
    case FastRead:
        (void)manager.LoadFastread(path);
        return;
    case SensorDesign:
        (void)manager.LoadSensorDesign(path);
        return;
    case SensorDefault:
        (void)manager.LoadSensorDefault(path);
        return;
    case SensorFastRead:
        (void)manager.LoadSensorFastread(path);
        return;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::SilenceBoxes();
    fuzz::LinkShippedData();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string path = fuzz::WriteInput("input.txt", data, size);
    CSpeicherManager manager;
    Prepare(manager);
    Read(manager, path);
    // What the loaded tables are read for: every fast-read range and the ported template.
    uint32_t start = 0;
    uint32_t count = 0;
    for (int i = 0; i < 1000 && Succeeded(manager.GetFastReadRange(i, start, count)); ++i) {
    }
    return 0;
}
