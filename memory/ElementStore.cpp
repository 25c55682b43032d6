/*
 * Holds shared checks and conversions for stores that write one design element into an image. It
 * decides whether storing may begin, finds where the element's bytes lie, and builds the bytes
 * from hex or plain text. Every failing check except a missing image shows a message of the form
 * "operation - reason" and yields nothing.
 */
#include "ElementStore.h"

#include "MessageSink.h"
#include "TextHelpers.h"

#include <algorithm>
#include <string>

namespace quillon {
namespace {

constexpr uint64_t kImageEnd = 0x10000;
constexpr uint64_t kLastLanguage = 4;

} // namespace

void ShowStoreError(std::string_view operation, std::string_view reason)
{
    ShowError(std::string(operation) + " - " + std::string(reason));
}

bool ReadyToStore(bool hasImage, DesignState design, std::string_view operation)
{
    // Without an image nothing is stored and no message is shown.
    if (!hasImage)
        return false;
    if (design == DesignState::Missing) {
        ShowStoreError(operation, "Speicher nicht initialisiert");
        return false;
    }
    return true;
}

std::optional<uint32_t> LocateElement(const ElementRequest& request)
{
    const DesignElement* element = request.element;
    if (element == nullptr) {
        ShowStoreError(request.operation, "GetInfoData return NULL");
        return std::nullopt;
    }
    // Under any other rule the index may pass the count, as long as the address stays at or below
    // the element's end.
    if (request.rule == IndexRule::BelowCount && request.index >= element->count) {
        ShowStoreError(request.operation, "Element nicht identifiziert");
        return std::nullopt;
    }
    const uint64_t address = request.index * element->size + element->start;
    if (address > element->end) {
        ShowStoreError(request.operation, "InfoId out of range");
        return std::nullopt;
    }
    // Languages 0 to 4 are accepted; the check only applies when the request carries a language.
    if (request.language && *request.language > kLastLanguage) {
        ShowStoreError(request.operation, "Sprache nicht identifiziert");
        return std::nullopt;
    }
    const uint64_t placed = address + request.offset;
    // The whole element after the offset must fit in the image, and a size of 0 counts as one
    // byte. For example, start 0xFFF0, size 16 and offset 1 give last 0x10000, which fails.
    const uint64_t last = placed + std::max<uint64_t>(element->size, 1) - 1;
    if (placed >= kImageEnd || last >= kImageEnd) {
        ShowStoreError(request.operation, "InfoId out of memory");
        return std::nullopt;
    }
    return static_cast<uint32_t>(placed);
}

std::vector<uint8_t> ElementFromHex(std::string_view hexText, uint32_t size)
{
    std::vector<uint8_t> bytes(size, 0);
    const std::string digits = RemoveBlanks(hexText);
    // An odd trailing digit is dropped, and digits beyond size bytes are ignored: "1A2" with size
    // 3 gives 1A 00 00.
    const std::size_t pairs = std::min<std::size_t>(digits.size() / 2, size);
    for (std::size_t i = 0; i < pairs; ++i) {
        // Characters that are not hex digits count as 0, as everywhere in the data files.
        const int high = std::max(HexDigitValue(digits[2 * i]), 0);
        const int low = std::max(HexDigitValue(digits[2 * i + 1]), 0);
        bytes[i] = static_cast<uint8_t>(high * 16 + low);
    }
    return bytes;
}

std::vector<uint8_t> ElementFromText(std::string_view text, uint32_t size)
{
    std::vector<uint8_t> bytes(size, 0);
    // Text longer than size is cut. Shorter text leaves zero bytes after it, and text that fills
    // the size gets no terminating zero.
    std::copy_n(text.begin(), std::min<std::size_t>(text.size(), size), bytes.begin());
    return bytes;
}

} // namespace quillon
