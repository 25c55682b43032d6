/*
 * Loads the central file for the write command. LoadImageFile ports it as the program loads files,
 * and the raw hex records are then read again to check that they cover every span the write will
 * send. Finally the file's bytes are taken as they are. Every failure is printed before false is
 * returned.
 */
#include "WriteSource.h"

#include "ImageFileSupport.h"
#include "MessageSink.h"
#include "Paths.h"
#include "RecordingMessageSink.h"
#include "Status.h"

#include <cstdio>

namespace quillon::cli {

bool LoadWriteSource(CSpeicherManager& manager, const std::string& nativePath, WriteExtent extent, bool force)
{
    if (Failed(LoadImageFile(manager, nativePath, ImageKind::Central)))
        return false;
    HexImageData file;
    {
        // The file loaded a moment ago; should it fail now, the load's own boxes have said enough.
        RecordingMessageSink quiet;
        ScopedThreadMessageSink scoped(quiet);
        if (Failed(ReadHexImage(FromNativePath(nativePath), file, nullptr))) {
            std::fprintf(stderr, "quillon-cli: \"%s\" could not be read again\n", nativePath.c_str());
            return false;
        }
    }
    // Only the first uncovered span is named. With force it is reported and the write goes on;
    // without force the load fails.
    if (const std::optional<AddressSpan> gap = FirstUncovered(file, WrittenSpans(manager, extent))) {
        std::fprintf(stderr, "quillon-cli: \"%s\" holds no data for %s, which the write would send%s\n",
                     nativePath.c_str(), SpanText(*gap).c_str(),
                     force ? " (--force: the program's template fills it)" : "; use --force to write it anyway");
        if (!force)
            return false;
    }
    return Succeeded(TakeFileBytesAsTheyAre(manager, file));
}

} // namespace quillon::cli
