/*
 * Compares two image files of one kind by meaning. Each file is loaded and dumped to text exactly
 * as the dump command prints it, and MeaningDiff turns the two texts into lines of difference.
 */
#include "CliCommands.h"

#include "CSpeicherManager.h"
#include "DumpText.h"
#include "ImageFileSupport.h"
#include "MeaningDiff.h"
#include "Status.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace quillon::cli {
namespace {

// The dump of one file as text; false when the file cannot be loaded (its load said why).
bool DumpOf(const std::string& path, ImageKind kind, int language, std::string& text)
{
    CSpeicherManager manager;
    if (Failed(LoadImageFile(manager, path, kind)))
        return false;
    char* buffer = nullptr;
    std::size_t size = 0;
    // open_memstream collects the dump in a growing memory buffer; the size is final only after
    // fclose, and the buffer must then be freed by the caller.
    std::FILE* out = ::open_memstream(&buffer, &size);
    if (out == nullptr)
        return false;
    PrintImageDump(out, manager, kind, language);
    std::fclose(out);
    text.assign(buffer, size);
    std::free(buffer);
    return true;
}

} // namespace

int Diff(const Arguments& arguments)
{
    Arguments files;
    int language = 0;
    TakeLanguageOption(arguments, files, language);
    // With any count other than two files the kind is Unknown, so the check below stops before
    // files[1] is read.
    const ImageKind kind = files.size() == 2 ? KindOfImageFile(files[0]) : ImageKind::Unknown;
    if (kind == ImageKind::Unknown || KindOfImageFile(files[1]) != kind) {
        std::fprintf(stderr, "usage: quillon-cli diff [--language N] A.hex B.hex   (or two .uwshex files)\n");
        return 2;
    }
    std::string before;
    std::string after;
    if (!DumpOf(files[0], kind, language, before) || !DumpOf(files[1], kind, language, after))
        return 2;
    const std::vector<std::string> lines = MeaningDiff(before, after);
    for (const std::string& line : lines)
        std::printf("%s\n", line.c_str());
    // Exit 0 means no difference and 1 means lines were printed.
    return lines.empty() ? 0 : 1;
}

} // namespace quillon::cli
