// "UWSName.cfg", the names users gave sensor groups and receivers, read from the input.
#include "FuzzSupport.h"
#include "Paths.h"
#include "SensorNameList.h"
#include "Status.h"

#include <cstddef>
#include <cstdint>

using namespace quillon;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    fuzz::SilenceBoxes();
    (void)fuzz::WriteInput("UWSName.cfg", data, size);
    SensorNameList names;
    const std::string folder = FromNativePath(fuzz::ScratchFolder());
    if (Succeeded(names.Load(folder, folder)))
        (void)names.GetSavedName(0x690A1B);
    return 0;
}
