// The window's own data files: a screen description (objects, texts, bitmaps, tooltips) and a
// column-width file, each read from the input.
#include "ColumnWidths.h"
#include "FuzzSupport.h"
#include "Paths.h"
#include "ScreenDescription.h"
#include "Status.h"

#include <cstddef>
#include <cstdint>

using namespace quillon;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    fuzz::SilenceBoxes();
    const std::string path = fuzz::WriteInput("Screen005.dat", data, size);
    ScreenDescription description;
    if (Succeeded(description.Load(FromNativePath(fuzz::ScratchFolder()), "Screen005.dat", 5, 64))) {
        for (int object = 0; object < 64; ++object) {
            (void)description.GetTooltip(object);
            (void)description.GetBitmap(object, 0);
        }
    }
    ColumnWidths widths;
    widths.lists = {std::vector<int>(4, 0), std::vector<int>(3, 0)};
    (void)widths.Load(path);
    (void)widths.Format();
    return 0;
}
