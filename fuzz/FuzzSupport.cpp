/*
 * Gives the fuzz targets a private scratch folder, created once per process by mkdtemp below
 * TMPDIR or /tmp. It writes each input into that folder as a file and returns the path in the
 * program's form, and it resolves the source tree's data folder. It also installs a message sink
 * that answers boxes without a user. WriteInput and LinkShippedData both build their paths on
 * ScratchFolder, so the first of them to run creates the folder.
 */
#include "FuzzSupport.h"

#include "MessageSink.h"
#include "Paths.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace quillon::fuzz {
namespace {

class SilentSink : public MessageSink {
public:
    MessageAnswer Show(const Message& message) override
    {
        // An OK-only box is answered OK and every other button set Cancel, so a reader that asks a
        // question takes its refusing branch.
        return message.buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
    }
};

} // namespace

const std::string& ScratchFolder()
{
    static const std::string folder = [] {
        const char* tmp = std::getenv("TMPDIR");
        // A TMPDIR that is not absolute is ignored; mkdtemp replaces the six X's in place, so
        // pattern becomes the folder's own path.
        std::string pattern = std::string(tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp") + "/quillon-fuzz.XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        return pattern;
    }();
    return folder;
}

std::string WriteInput(const std::string& name, const uint8_t* data, std::size_t size)
{
    const std::string path = ScratchFolder() + "/" + name;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        std::perror(path.c_str());
        std::abort();
    }
    if (size > 0 && std::fwrite(data, 1, size, file) != size)
        std::abort();
    std::fclose(file);
    return FromNativePath(path);
}

std::string ShippedProgramFolder()
{
    return NormalizePath(FromNativePath(QUILLON_SOURCE_DIR "/data"));
}

std::string ShippedFile(const std::string& relative)
{
    return JoinPath(ShippedProgramFolder(), relative);
}

void LinkShippedData()
{
    const std::string link = ScratchFolder() + "/LoaderDaten";
    // An existing entry of that name is left as it is, so only the first call makes the link; a
    // failed link aborts the process.
    if (::access(link.c_str(), F_OK) != 0 && ::symlink(QUILLON_SOURCE_DIR "/data/LoaderDaten", link.c_str()) != 0) {
        std::perror(link.c_str());
        std::abort();
    }
}

void SilenceBoxes()
{
    static SilentSink sink;
    static ScopedMessageSink scoped(sink);
}

} // namespace quillon::fuzz
