// The storing operations that fill the template image at the places the central design names.
#include "CSpeicherManager.h"

#include "ElementStore.h"
#include "Status.h"
#include "TemplateWrites.h"
#include "TextHelpers.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

namespace quillon {
namespace {

// Fixed InfoIds of the elements that the named store methods write; GetData, GetText and GetInfo's
// callers supply theirs differently.
constexpr uint32_t kCityIndexId = 37;
constexpr uint32_t kLanguageNameId = 38;
constexpr uint32_t kPostcodeLabelId = 39;
constexpr uint32_t kCityNameId = 41;
constexpr uint32_t kInfoBytesId = 14;
constexpr uint32_t kLastLanguage = 4;
constexpr uint32_t kLastPosId = 10;
// Each language owns a city index table of 256 entries, so an entry number is language * 256 +
// index: language 2, index 5 gives entry 517.
constexpr uint64_t kCityIndexPerLanguage = 256;
// Names and texts of one language form one block of this many elements.
constexpr uint64_t kTextsPerLanguage = 188;
constexpr std::size_t kCityIndexDigits = 4;
// GetStadt keeps only the low 16 bits, the four hex digits of a city line: 0x10043 is stored as
// city 0x0043.
constexpr uint32_t kCityNumberMask = 0xFFFF;

// Checked after blanks are removed, so "00 4A" becomes "004A" and passes, while "4A" or "004AB"
// fail.
bool IsCityIndexText(const std::string& digits)
{
    return digits.size() == kCityIndexDigits
        && std::all_of(digits.begin(), digits.end(), [](char c) { return HexDigitValue(c) >= 0; });
}

template <typename... Values>
std::string Format(const char* format, Values... values)
{
    // snprintf cuts a longer description to 95 characters plus the terminator.
    char text[96];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

// Stores the element; a listening data check also hears what was stored where, named by `describe`.
template <typename Describe>
int StoreElement(CSpeicher& image, uint32_t infoId, uint64_t element, uint32_t address, std::vector<uint8_t> bytes,
                 Describe describe)
{
    // The bytes are written first and only then moved into the record, and describe() runs only
    // while someone listens, so an unobserved store never formats text.
    const int status = WriteElement(image, address, bytes);
    if (Succeeded(status) && TemplateWritesObserved())
        NoteTemplateWrite({infoId, element, address, std::move(bytes), describe(), std::nullopt});
    return status;
}

} // namespace

int CSpeicherManager::GetData(uint32_t infoId, uint32_t index, std::string_view hexText)
{
    constexpr std::string_view kName = "GetData";
    if (!ReadyToStore(template_ != nullptr, CentralDesign(), kName))
        return kFailed;
    const DesignElement* element = GetInfoData(infoId);
    // The index is checked by LocateElement under the BelowCount rule before element->size is
    // used.
    const auto address =
        LocateElement({kName, element, index, IndexRule::BelowCount});
    if (!address)
        return kFailed;
    return StoreElement(*template_, infoId, index, *address, ElementFromHex(hexText, element->size),
                        [&] { return Format("InfoId %02X, Element %02X", infoId, index); });
}

int CSpeicherManager::GetStadt(uint32_t cityNumber, std::string_view name)
{
    constexpr std::string_view kName = "GetStadt";
    if (!ReadyToStore(template_ != nullptr, CentralDesign(), kName))
        return kFailed;
    const DesignElement* element = GetInfoData(kCityNameId);
    // The masked number is used both to locate the element and in the description.
    const uint32_t number = cityNumber & kCityNumberMask;
    const auto address = LocateElement({kName, element, number});
    if (!address)
        return kFailed;
    return StoreElement(*template_, kCityNameId, number, *address, ElementFromText(name, element->size),
                        [&] { return Format("Stadt %04X", number); });
}

int CSpeicherManager::GetStadtIndex(uint32_t language, uint32_t index, std::string_view hexText)
{
    constexpr std::string_view kName = "GetStadtIndex";
    // The language picks the table, so it is checked before anything else.
    if (language > kLastLanguage) {
        ShowStoreError(kName, "Sprache nicht identifiziert");
        return kFailed;
    }
    if (!ReadyToStore(template_ != nullptr, CentralDesign(), kName))
        return kFailed;
    // Blanks are stripped before the four-digit check and the same stripped text is stored.
    const std::string digits = RemoveBlanks(hexText);
    if (!IsCityIndexText(digits)) {
        ShowStoreError(kName, "Parameter invalid");
        return kFailed;
    }
    const DesignElement* element = GetInfoData(kCityIndexId);
    // Worked example: language 4 (the last one accepted), index 10 gives entry 4 * 256 + 10 =
    // 1034.
    const uint64_t entry = uint64_t{language} * kCityIndexPerLanguage + index;
    const auto address = LocateElement({kName, element, entry});
    if (!address)
        return kFailed;
    return StoreElement(*template_, kCityIndexId, entry, *address, ElementFromHex(digits, element->size), [&] {
        return Format("Stadtindex der Sprache %u, Standortnummer %u", language, index);
    });
}

int CSpeicherManager::GetSprache(uint32_t language, std::string_view name)
{
    constexpr std::string_view kName = "GetSprache";
    if (!ReadyToStore(template_ != nullptr, CentralDesign(), kName))
        return kFailed;
    const DesignElement* element = GetInfoData(kLanguageNameId);
    // The language serves both as the element index and as the extra value passed to the InRange
    // rule.
    const auto address =
        LocateElement({kName, element, language, IndexRule::InRange, language});
    if (!address)
        return kFailed;
    return StoreElement(*template_, kLanguageNameId, language, *address, ElementFromText(name, element->size),
                        [&] { return Format("Name der Sprache %u", language); });
}

int CSpeicherManager::GetPLZSprache(uint32_t language, std::string_view label)
{
    constexpr std::string_view kName = "GetPLZSprache";
    if (!ReadyToStore(template_ != nullptr, CentralDesign(), kName))
        return kFailed;
    const DesignElement* element = GetInfoData(kPostcodeLabelId);
    const auto address =
        LocateElement({kName, element, language, IndexRule::InRange, language});
    if (!address)
        return kFailed;
    return StoreElement(*template_, kPostcodeLabelId, language, *address, ElementFromText(label, element->size),
                        [&] { return Format("PLZ-Bezeichnung der Sprache %u", language); });
}

int CSpeicherManager::GetText(uint32_t language, uint32_t infoId, uint32_t index, std::string_view text)
{
    constexpr std::string_view kName = "GetText";
    if (!ReadyToStore(template_ != nullptr, CentralDesign(), kName))
        return kFailed;
    const DesignElement* element = GetInfoData(infoId);
    // The range is that of language 0; each further language follows as a block of its own.
    const uint64_t languageOffset = element != nullptr ? uint64_t{language} * element->size * kTextsPerLanguage : 0;
    const auto address = LocateElement({kName, element, index, IndexRule::InRange, language, languageOffset});
    if (!address)
        return kFailed;
    // The listener's entry number uses the same 188-element stride: language 1, index 3 gives 191,
    // and with an element size of 20 the address offset is 1 * 20 * 188 = 3760 bytes.
    const uint64_t entry = uint64_t{language} * kTextsPerLanguage + index;
    return StoreElement(*template_, infoId, entry, *address, ElementFromText(text, element->size), [&] {
        return Format("InfoId %02X, Element %02X der Sprache %u", infoId, index, language);
    });
}

// Reads or writes one info byte, with posId 0 through 10 accepted. A read returns the template's
// Read status and is never reported to a listener.
int CSpeicherManager::GetInfo(uint32_t posId, uint8_t& byte, InfoDirection direction)
{
    constexpr std::string_view kName = "GetInfo";
    if (!ReadyToStore(template_ != nullptr, CentralDesign(), kName))
        return kFailed;
    // 11 and above are refused with a message before any element is located.
    if (posId > kLastPosId) {
        ShowStoreError(kName, "Unbekannte POS_ID");
        return kFailed;
    }
    const auto address = LocateElement({kName, GetInfoData(kInfoBytesId), posId});
    if (!address)
        return kFailed;
    if (direction == InfoDirection::Read)
        return template_->Read(&byte, *address, 1);
    return StoreElement(*template_, kInfoBytesId, posId, *address, {byte},
                        [&] { return Format("Infobyte POS_ID %u", posId); });
}

} // namespace quillon
