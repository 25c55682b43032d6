/*
 * Finds the addresses a HEX file's records left out and builds the spans a write of the current
 * image sends. FirstGapOfFile reads a file with its messages redirected and scans the whole image
 * for its first uncovered run. WrittenSpans asks the manager for versions and fast-read ranges,
 * and a caller can then pass those spans to FirstUncovered. TakeFileBytesAsTheyAre copies every
 * covered byte of a file into the manager's current image, but only for the program's own
 * revision.
 */
#include "HexCoverage.h"

#include "CSpeicher.h"
#include "CSpeicherManager.h"
#include "MessageSink.h"
#include "RecordingMessageSink.h"
#include "Status.h"
#include "TextEncoding.h"

#include <algorithm>
#include <cstdio>

namespace quillon {
namespace {

constexpr uint32_t kFirstBlock = 64;
constexpr uint32_t kOwnAddress = 0x10; // 3 bytes a write keeps as the central has them
constexpr uint32_t kOwnAddressBytes = 3;
constexpr uint32_t kBlock = 16;

} // namespace

std::optional<AddressSpan> FirstUncovered(const HexImageData& file, std::span<const AddressSpan> spans)
{
    for (const AddressSpan& span : spans) {
        // Spans reaching past the image are clamped, e.g. {0xFFF0, 0x20} is scanned only up to
        // 0xFFFF.
        const uint32_t end = std::min<uint32_t>(span.start + span.count, kHexImageSize);
        for (uint32_t at = span.start; at < end; ++at) {
            if (file.covered[at])
                continue;
            uint32_t last = at;
            // The run grows until a covered byte or the span's end: if 0x50..0x5F are uncovered
            // inside {0x40, 0x40}, the result is {0x50, 16}.
            while (last + 1 < end && !file.covered[last + 1])
                ++last;
            return AddressSpan{at, last - at + 1};
        }
    }
    return std::nullopt;
}

std::optional<AddressSpan> FirstGapOfFile(std::string_view path)
{
    RecordingMessageSink quiet;
    // While scoped lives, the read's messages go to the recording sink, so a bad file yields no
    // box here and the later load reports it.
    ScopedThreadMessageSink scoped(quiet);
    HexImageData file;
    if (Failed(ReadHexImage(path, file, nullptr)))
        return std::nullopt;
    const AddressSpan whole[] = {kWholeImage};
    return FirstUncovered(file, whole);
}

std::string GapQuestion(const AddressSpan& gap)
{
    return Cp1252("Die Datei enthält keine Daten für " + SpanText(gap) +
                  ".\nDort gelten die Werte der Vorlage, nicht die der Zentrale.\n\nDatei trotzdem laden?");
}

std::string SpanText(const AddressSpan& span)
{
    char text[32];
    if (span.count <= 1)
        std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(span.start));
    else
        std::snprintf(text, sizeof text, "0x%04X..0x%04X", static_cast<unsigned>(span.start),
                      static_cast<unsigned>(span.start + span.count - 1));
    return text;
}

} // namespace quillon

namespace quillon {

std::vector<AddressSpan> WrittenSpans(const CSpeicherManager& manager, WriteExtent extent)
{
    // These two spans are 0x00..0x0F and 0x13..0x3F (45 bytes), leaving out the 3 bytes at 0x10.
    std::vector<AddressSpan> spans{{0, kOwnAddress},
                                   {kOwnAddress + kOwnAddressBytes, kFirstBlock - kOwnAddress - kOwnAddressBytes}};
    // When the read and current images differ in version, every byte from 64 up is sent, as for
    // WriteExtent::All.
    if (extent == WriteExtent::All || manager.GetImageVersion(ImageCopy::Read) != manager.GetImageVersion(ImageCopy::Current)) {
        spans.push_back({kFirstBlock, kHexImageSize - kFirstBlock});
        return spans;
    }
    uint32_t start = 0;
    uint32_t count = 0;
    for (int index = 0; Succeeded(manager.GetFastReadRange(index, start, count)); ++index)
        spans.push_back({start, (count + kBlock - 1) / kBlock * kBlock});
    return spans;
}

int TakeFileBytesAsTheyAre(CSpeicherManager& manager, const HexImageData& file)
{
    // For another revision this returns success without touching the image.
    if (manager.GetImageVersion(ImageCopy::Read) != CSpeicherManager::kProgramRevision)
        return kOk;
    CSpeicher* current = manager.currentImage();
    if (current == nullptr)
        return kFailed;
    for (uint32_t address = 0; address < kHexImageSize; ++address) {
        // Bytes are written one at a time at covered addresses only. The loop stops at the first
        // failed write, and bytes already written stay.
        if (file.covered[address] && Failed(current->Write(&file.bytes[address], address, 1)))
            return kFailed;
    }
    return kOk;
}

} // namespace quillon
