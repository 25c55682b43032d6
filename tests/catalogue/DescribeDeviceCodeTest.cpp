/*
 * Tests how DescribeDeviceCode names a device code from up to four sources: a catalogue, the
 * loaded manager's device words, the saved sensor names and the common texts. Each case first
 * zeroes every device word of the current image, sets names 0, 5, 6 and 7, and writes its slot
 * words with the device records they point to. It then saves its sensor names and installs a
 * two-record catalogue before the description, type name and quality are compared. The cases show
 * the order of preference: an in-use slot whose record address and channel match, then a saved
 * name, then the type name alone.
 */
#include "CatalogueTestSupport.h"
#include "DescribeDeviceCode.h"
#include "ImageTestSupport.h"
#include "SensorNameList.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>

namespace quillon::test {
namespace {

// A device slot of the image: its word and the address in its device record.
struct SlotSetup {
    int slot;
    // Index of the name set through SetName; it goes into the low byte of the slot's word.
    uint8_t nameNumber;
    uint8_t byte1; // in-use bit 7, channel - 1 in the low bits
    // Device record that gets the address as hex; it goes into bits 16 to 23 of the word.
    uint8_t record;
    uint32_t address;
};

// The saved pairs go into names_; with withCatalogue false a null catalogue is passed.
struct DescribeCase {
    const char* name;
    std::vector<SlotSetup> slots;
    std::vector<SensorName> saved;
    uint32_t code;
    NameSource source;
    DeviceDescription expected;
    bool withCatalogue = true;
};

// Lets gtest print a failing case by its name rather than by its bytes.
void PrintTo(const DescribeCase& c, std::ostream* out)
{
    *out << c.name;
}

constexpr uint8_t kInUse = 0x80;
// A code is the address shifted left by 8 with the channel in the low byte: kBlind << 8 | 1 is
// 0x411A0101, whose top byte 0x41 is the blind record's type code.
constexpr uint32_t kBlind = 0x411A01;
// Same type byte as kBlind but another address, so no slot of the cases matches it.
constexpr uint32_t kOther = 0x411A02;

DeviceDescription Described(std::string description, std::string typeName, DescriptionQuality quality)
{
    return {std::move(description), std::move(typeName), quality};
}

class DescribeTest : public LoadedManagerTest, public ::testing::WithParamInterface<DescribeCase> {
protected:
    void SetUp() override
    {
        LoadedManagerTest::SetUp();
        CSpeicher& image = *manager_.currentImage();
        for (int i = 0; i < image.GetDeviceWordCount(); ++i)
            image.SetDeviceWord(i, 0);
        // Name 0 is used with the slot number after it, and name 7 is left empty for the case of a
        // match with an empty name.
        const std::pair<int, const char*> names[] = {{0, "Ger\xE4t "}, {5, "K\xFC" "che"}, {6, "Flur"}, {7, ""}};
        for (const auto& [n, name] : names)
            ASSERT_EQ(manager_.SetName(n, name), kOk);
        for (const SlotSetup& slot : GetParam().slots) {
            char hex[16];
            // Six uppercase hex digits, 0x411A01 giving "411A01".
            std::snprintf(hex, sizeof hex, "%06X", static_cast<unsigned>(slot.address));
            image.SetDeviceHex(slot.record, hex);
            // For kKitchen the word is 5 | 0x80 << 8 | 2 << 16 = 0x028005.
            image.SetDeviceWord(slot.slot, static_cast<uint32_t>(slot.nameNumber) | slot.byte1 << 8
                                               | static_cast<uint32_t>(slot.record) << 16);
        }
        for (const SensorName& entry : GetParam().saved)
            ASSERT_EQ(names_.SetSavedName(entry.code, entry.name), kOk);
        DeviceTypeRecord blind;
        blind.typeCode = 0x41;
        blind.nameText = 1;
        DeviceTypeRecord catchAll;
        catchAll.typeCode = 0x00;
        catchAll.nameText = 0;
        // Type 0x41 takes text 1 of object 5 and the type 0x00 record text 0; code 0x99000001
        // resolves to the latter in UnknownTypeByTheCatchAll.
        catalogue_.records = {blind, catchAll};
    }

    DeviceCatalogue catalogue_;
    SensorNameList names_;
    ScreenDescription texts_ = CommonTexts({"Unbekannt", "Rollladen"}, {});
};

TEST_P(DescribeTest, NamesTheCode)
{
    // Only the catalogue is dropped when withCatalogue is false; the other three sources stay.
    const DescriptionSources sources{GetParam().withCatalogue ? &catalogue_ : nullptr, &manager_, &names_, &texts_};
    const DeviceDescription described = DescribeDeviceCode(sources, GetParam().code, GetParam().source);
    EXPECT_EQ(described.description, GetParam().expected.description);
    EXPECT_EQ(described.typeName, GetParam().expected.typeName);
    EXPECT_EQ(described.quality, GetParam().expected.quality);
}

// Slot 2 with name 5, in use on channel 1 (low bits 0), pointing at record 2, which holds kBlind's
// address.
const SlotSetup kKitchen{2, 5, kInUse, 2, kBlind};

// A low code byte of 0 takes every channel and joins the names with " & ", and a name number of 0
// gives name 0 followed by the slot number plus one in two digits, so slot 6 gives "07". Byte 1 of
// 0x92 is in use, bit 4 is ignored and channel 3 is taken from the low bits. Record 200 is passed
// over while slot 2 still names the device. SavedNameOnly leaves the type name empty.
INSTANTIATE_TEST_SUITE_P(
    Codes, DescribeTest,
    ::testing::Values(
        DescribeCase{"NamedSlot", {kKitchen}, {}, kBlind << 8 | 1, NameSource::AnySource,
                     Described("K\xFC" "che", "Rollladen", DescriptionQuality::DeviceWords)},
        DescribeCase{"NameNumberZeroAddsTheSlotNumber", {{6, 0, kInUse, 9, kBlind}}, {}, kBlind << 8 | 1, NameSource::AnySource,
                     Described("Ger\xE4t 07", "Rollladen", DescriptionQuality::DeviceWords)},
        DescribeCase{"SlotsOfEveryChannelJoined", {kKitchen, {3, 6, kInUse | 1, 4, kBlind}}, {}, kBlind << 8, NameSource::AnySource,
                     Described("K\xFC" "che & Flur", "Rollladen", DescriptionQuality::DeviceWords)},
        DescribeCase{"OnlyTheSlotOfTheChannel", {kKitchen, {3, 6, kInUse | 1, 4, kBlind}}, {}, kBlind << 8 | 2,
                     NameSource::AnySource, Described("Flur", "Rollladen", DescriptionQuality::DeviceWords)},
        // Bit 4 of the word's byte 1 is the device list's option H, not part of the channel.
        DescribeCase{"OptionBitIsNoChannelBit", {{2, 5, kInUse | 0x10 | 2, 2, kBlind}}, {}, kBlind << 8 | 3, NameSource::AnySource,
                     Described("K\xFC" "che", "Rollladen", DescriptionQuality::DeviceWords)},
        DescribeCase{"OtherChannel", {kKitchen}, {}, kBlind << 8 | 2, NameSource::AnySource,
                     Described("Rollladen", "Rollladen", DescriptionQuality::TypeOnly)},
        DescribeCase{"OtherAddress", {kKitchen}, {}, kOther << 8 | 1, NameSource::AnySource,
                     Described("Rollladen", "Rollladen", DescriptionQuality::TypeOnly)},
        DescribeCase{"SlotNotInUse", {{2, 5, 0x00, 2, kBlind}}, {}, kBlind << 8 | 1, NameSource::AnySource,
                     Described("Rollladen", "Rollladen", DescriptionQuality::TypeOnly)},
        DescribeCase{"RecordBeyondTheDevices", {{2, 5, kInUse, 2, kBlind}, {4, 6, kInUse, 200, kBlind}}, {},
                     kBlind << 8, NameSource::AnySource, Described("K\xFC" "che", "Rollladen", DescriptionQuality::DeviceWords)},
        // A match with an empty name still counts, but the words fall back to the type.
        DescribeCase{"MatchWithAnEmptyName", {{2, 7, kInUse, 2, kBlind}}, {}, kBlind << 8 | 1, NameSource::AnySource,
                     Described("Rollladen", "Rollladen", DescriptionQuality::TypeOnly)},
        DescribeCase{"SavedNameWithoutSlot", {}, {{kBlind << 8, "Dachfenster"}}, kBlind << 8, NameSource::AnySource,
                     Described("Dachfenster", "Rollladen", DescriptionQuality::SavedName)},
        DescribeCase{"SlotBeforeSavedName", {kKitchen}, {{kBlind << 8, "Dachfenster"}}, kBlind << 8, NameSource::AnySource,
                     Described("K\xFC" "che", "Rollladen", DescriptionQuality::DeviceWords)},
        DescribeCase{"OnlyTheSavedNameAsked", {kKitchen}, {{kBlind << 8, "Dachfenster"}}, kBlind << 8, NameSource::SavedNameOnly,
                     Described("Dachfenster", "", DescriptionQuality::SavedName)},
        DescribeCase{"NoSavedNameAsked", {kKitchen}, {}, kBlind << 8, NameSource::SavedNameOnly,
                     Described("", "", DescriptionQuality::Unknown)},
        DescribeCase{"UnknownTypeByTheCatchAll", {}, {}, 0x99000001, NameSource::AnySource,
                     Described("Unbekannt", "Unbekannt", DescriptionQuality::TypeOnly)},
        // Without a catalogue the central's and the user's names still name the device.
        DescribeCase{"NoCatalogueNamesTheSlot", {kKitchen}, {}, kBlind << 8 | 1, NameSource::AnySource,
                     Described("K\xFC" "che", "", DescriptionQuality::DeviceWords), false},
        DescribeCase{"NoCatalogueNamesBySavedName", {}, {{kBlind << 8, "Dachfenster"}}, kBlind << 8, NameSource::AnySource,
                     Described("Dachfenster", "", DescriptionQuality::SavedName), false},
        DescribeCase{"NoCatalogueNoName", {}, {}, kBlind << 8, NameSource::AnySource, Described("", "", DescriptionQuality::Unknown),
                     false}),
    [](const ::testing::TestParamInfo<DescribeCase>& info) { return std::string(info.param.name); });

TEST(DescribeDeviceCodeTest, WithoutAnyOfItsSourcesNamesNothing)
{
    // Empty sources, all null, give no description and Unknown quality.
    const DeviceDescription described = DescribeDeviceCode({}, 0x411A0101, NameSource::AnySource);
    EXPECT_EQ(described.description, "");
    EXPECT_EQ(described.quality, DescriptionQuality::Unknown);
}

} // namespace
} // namespace quillon::test
