/*
 * Loads the shipped device catalogue and the German and English common texts in SetUp before every
 * test, then checks them against the simulated devices. It checks that each status they answer
 * reads as a text and that chosen statuses read as exact strings. It also checks that every
 * command entry parses, that each simulated type has a record of its own, and that
 * CheckDeviceCatalogue reports nothing. StatusPayload and Text form the shared path: a simulated
 * reply is cut into a payload and handed, with type and channel number, to FormatFunctionValue.
 * The last test reads a small catalogue from text lines to show which faults the check reports and
 * on which line.
 */
#include "CatalogueTestSupport.h"
#include "DescribeDeviceCode.h"
#include "DeviceCatalogueCheck.h"
#include "DeviceCatalogueFile.h"
#include "SimRadioDevices.h"
#include "SimSensor.h"
#include "Status.h"

#include <gtest/gtest.h>

#include <array>

namespace quillon::test {
namespace {

using Payload = std::array<uint8_t, kLastPayloadByte + 1>;

// The catalogue and both languages' common texts as the program ships them.
class ShippedCatalogueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // ASSERT stops the test when a load fails, so no check runs on an empty catalogue or empty
        // texts.
        ASSERT_EQ(LoadDeviceCatalogue(ShippedCataloguePath(), catalogue_), kOk);
        ASSERT_EQ(german_.Load(ShippedLanguageFolder("Deutsch"), 0, 15), kOk);
        ASSERT_EQ(english_.Load(ShippedLanguageFolder("English"), 0, 15), kOk);
    }

    // What a simulated device answers to a status request on a channel, as the device screens
    // hand it on: from telegram byte 4.
    static Payload StatusPayload(SimRadioDevices& devices, const SimRadioCode& code, uint8_t channel)
    {
        using namespace simtelegram;
        // Sends one status request to the device with this code and channel and collects its
        // replies.
        const std::vector<SimTelegram> replies =
            devices.Receive(Make(0, code, channel, kDeviceStatusGroup, kStatusRequest));
        Payload payload{};
        // Exactly one reply is expected; with none, the payload stays all zeros and the checks
        // that follow see zeros.
        EXPECT_EQ(replies.size(), 1u);
        if (!replies.empty())
            std::copy_n(replies.back().begin() + telegram::kParameter, payload.size(), payload.begin());
        return payload;
    }

    // Takes a channel number, not a mask; FormatFunctionValue does the conversion.
    std::string Text(const ScreenDescription& texts, uint8_t type, int channel, int function, const Payload& payload)
    {
        return catalogue_.FormatFunctionValue(type, channel, function, payload, texts);
    }

    DeviceCatalogue catalogue_;
    ScreenDescription german_;
    ScreenDescription english_;
};

TEST_F(ShippedCatalogueTest, EveryStatusOfTheSimulatedDevicesReadsInBothLanguages)
{
    SimRadioDevices devices;
    // Walks a copy of Devices(), so nothing StatusPayload does to devices can touch the range
    // being iterated.
    for (const SimRadioDevice& device : std::vector<SimRadioDevice>(devices.Devices())) {
        const uint8_t type = device.code[0];
        // Both channels for every device, one-channel devices included, so the catalogue must have
        // a record for channel 2 of each type too.
        for (uint8_t channel = 1; channel <= 2; ++channel) {
            SCOPED_TRACE(::testing::Message() << "type " << std::hex << int(type) << " channel " << int(channel));
            const Payload payload = StatusPayload(devices, device.code, channel);
            // FindDeviceType has no fallback, so a type that only the catch-all would cover fails
            // here rather than reading through the catch-all.
            const DeviceTypeRecord* record = catalogue_.FindDeviceType(type, ChannelToMask(channel));
            ASSERT_NE(record, nullptr);
            // The status line every device shows, and the automatic functions of every actuator
            // (the room thermostat only reports).
            for (int f : {fn::kVer, fn::kMainPos})
                EXPECT_TRUE(FunctionEnabled(record->flags, f)) << FunctionKey(f);
            for (int f : {fn::kAutoZeit, fn::kAutoSonne, fn::kAutoMorDam, fn::kAutoAbdDam, fn::kAutoRegen,
                          fn::kAutoWind, fn::kAutoManu})
                EXPECT_EQ(FunctionEnabled(record->flags, f), type != 0x73) << FunctionKey(f);
            // Every function that reports a value reads as a text.
            for (int f = 0; f < kFunctionCount; ++f) {
                // Functions that are disabled or carry no texts have no value to show and are
                // skipped.
                if (!FunctionEnabled(record->flags, f) || record->functions[static_cast<std::size_t>(f)].texts.empty())
                    continue;
                EXPECT_NE(Text(german_, type, channel, f, payload), "") << FunctionKey(f);
                EXPECT_NE(Text(english_, type, channel, f, payload), "") << FunctionKey(f);
            }
        }
    }
}

TEST_F(ShippedCatalogueTest, TheSimulatedDevicesReadAsTheyStand)
{
    SimRadioDevices devices;
    // Five simulated devices by code; the two-channel light is asked on channel 2, the rest on
    // channel 1.
    const Payload blind = StatusPayload(devices, {0x41, 0x1A, 0x01}, 1);
    const Payload dimmer = StatusPayload(devices, {0x43, 0x1A, 0x02}, 1);
    const Payload onOff = StatusPayload(devices, {0x45, 0x1A, 0x03}, 1);
    const Payload twoChannelLight = StatusPayload(devices, {0x4D, 0x1A, 0x04}, 2);
    const Payload thermostat = StatusPayload(devices, {0x73, 0x1A, 0x05}, 1);
    // The device screens read the version text as a hexadecimal number: "23" shows as 2.3.
    EXPECT_EQ(Text(german_, 0x41, 1, fn::kVer, blind), "23");
    EXPECT_EQ(Text(german_, 0x41, 1, fn::kMainPos, blind), "40%");
    EXPECT_EQ(Text(german_, 0x41, 1, fn::kLaufzeit, blind), "30 s");
    // Automatic flags 0x05: time program on, sun off, morning twilight on.
    EXPECT_EQ(Text(german_, 0x41, 1, fn::kAutoZeit, blind), "Ein");
    EXPECT_EQ(Text(english_, 0x41, 1, fn::kAutoSonne, blind), "Off");
    EXPECT_EQ(Text(english_, 0x41, 1, fn::kAutoMorDam, blind), "On");
    EXPECT_EQ(Text(german_, 0x43, 1, fn::kVer, dimmer), "12");
    EXPECT_EQ(Text(german_, 0x43, 1, fn::kMainPos, dimmer), "75%");
    EXPECT_EQ(Text(german_, 0x45, 1, fn::kMainPos, onOff), "Ein");
    EXPECT_EQ(Text(english_, 0x45, 1, fn::kMainPos, onOff), "On");
    EXPECT_EQ(Text(english_, 0x4D, 2, fn::kMainPos, twoChannelLight), "Off");
    EXPECT_EQ(Text(german_, 0x73, 1, fn::kMainPos, thermostat), "21.5\xB0" "C");
}

TEST_F(ShippedCatalogueTest, TheTwoChannelsOfTheDualActuatorReadDifferently)
{
    // Same value 100 in byte 3, only the channel byte differs: channel 1 must read it as a
    // percentage, channel 2 through an on/off text.
    const Payload channel1{0x01, 0x0F, 0x60, 100};
    const Payload channel2{0x02, 0x0F, 0x60, 100};
    EXPECT_EQ(Text(german_, 0x4D, 1, fn::kMainPos, channel1), "100%");
    EXPECT_EQ(Text(german_, 0x4D, 2, fn::kMainPos, channel2), "Ein");
    EXPECT_NE(Text(german_, 0x4D, 1, fn::kLaufzeit, channel1), "");
    EXPECT_EQ(Text(german_, 0x4D, 2, fn::kLaufzeit, channel2), ""); // a light has no run time
}

TEST_F(ShippedCatalogueTest, TheRoomThermostatShowsDegrees)
{
    // 123 half degrees minus 40 gives 61.5 - 40 = 21.5.
    const Payload payload{0x01, 0x0F, 0x60, 123};
    EXPECT_EQ(Text(german_, 0x73, 1, fn::kMainPos, payload), "21.5\xB0" "C");
}

TEST_F(ShippedCatalogueTest, TheDeviceCommandsAreTelegrams)
{
    // Every command entry of every record must parse; channel 0 lets the lookup take any record of
    // the type.
    for (const DeviceTypeRecord& record : catalogue_.records) {
        for (int f = 0; f < kFunctionCount; ++f) {
            const auto& commands = record.functions[static_cast<std::size_t>(f)].commands;
            for (std::size_t k = 0; k < commands.size(); ++k) {
                CommandBytes command{};
                EXPECT_EQ(catalogue_.GetFunctionCommand(record.typeCode, 0, f, static_cast<int>(k), command), kOk)
                    << std::hex << int(record.typeCode) << " " << FunctionKey(f) << " " << k;
            }
            // A function without a value is there for its commands.
            if (FunctionEnabled(record.flags, f) && record.functions[static_cast<std::size_t>(f)].texts.empty()) {
                EXPECT_FALSE(commands.empty()) << std::hex << int(record.typeCode) << " " << FunctionKey(f);
            }
        }
    }
}

// Every radio code the simulated central and sensor know has a type of its own, and so has the
// central unit itself among a sensor's receivers (type 0x6F).
TEST_F(ShippedCatalogueTest, NamesTheTypesOfTheSimulatedDevicesAndReceivers)
{
    // Type 0xFE on mask 0x01 must land on the catch-all, and its type code must be 0.
    const DeviceTypeRecord* catchAll = catalogue_.FindDeviceTypeOrDefault(0xFE, 0x01);
    ASSERT_NE(catchAll, nullptr);
    EXPECT_EQ(catchAll->typeCode, 0);
    std::vector<uint8_t> types{0x6F};
    const SimRadioDevices devices;
    for (const SimRadioDevice& device : devices.Devices())
        types.push_back(device.code[0]);
    types.push_back(SimSensor().Code()[0]);
    for (uint8_t type : types) {
        // Mask 0 takes any channel; the record found must be the type's own, not the catch-all.
        const DeviceTypeRecord* record = catalogue_.FindDeviceTypeOrDefault(type, 0);
        ASSERT_NE(record, nullptr);
        EXPECT_NE(record, catchAll) << std::hex << int(type);
        EXPECT_GE(type, 0x40);
        EXPECT_LE(type, 0x7F);
        // The code carries only the type in its top byte, with the low 24 bits zero, so the best
        // the description can reach is TypeOnly; its name must still differ from the catch-all's
        // name.
        const DeviceDescription described = DescribeDeviceCode({&catalogue_, nullptr, nullptr, &english_},
                                                               static_cast<uint32_t>(type) << 24, NameSource::AnySource);
        EXPECT_EQ(described.quality, DescriptionQuality::TypeOnly);
        EXPECT_NE(described.typeName, TypeName(*catchAll, english_));
    }
}

TEST_F(ShippedCatalogueTest, HasATextForEveryNumberInBothLanguages)
{
    // Collects the faults reported while it lives; each recorded text is added as a failure so a
    // non-zero count shows what went wrong.
    RecordingFaults faults;
    const LanguageTexts languages[] = {{"Deutsch", &german_}, {"English", &english_}};
    EXPECT_EQ(CheckDeviceCatalogue(catalogue_, ShippedCataloguePath(), languages), 0);
    for (const RecordingFaults::Fault& fault : faults.faults)
        ADD_FAILURE() << fault.text;
}

TEST(DeviceCatalogueCheckTest, TellsUnreadableValuesAndMissingTexts)
{
    RecordingFaults faults;
    // One type 0x41 with name 9. AUTO_ZEIT reads byte 13, past the payload. AUTO_SONNE has minimum
    // equal to maximum. VER names text 7. MAIN_POS has commands only and must draw no fault.
    const DeviceCatalogue catalogue = ReadCatalogue(CrLf({
        "[ANZ]", "1", "[TYP]", "41", "[NAME]", "9", "[FLAG]", "00 01 C0 03",
        "[AUTO_ZEIT]", "[SB_EB_SHIFT]", "0D 0D 00 00", "[MI_MA]", "00 00 00 01", "[TEXT]", "0", // byte 13
        "[AUTO_SONNE]", "[MI_MA]", "00 00 00 00", "[TEXT]", "0",                                  // one value
        "[VER]", "[MI_MA]", "00 00 00 FF", "[TEXT]", "7",                                         // no text 7
        "[MAIN_POS]", "[MSG_BUT]", "01 01",                                                      // commands only
    }));
    // Drops whatever reading the catalogue recorded, so only the check's faults are counted.
    faults.faults.clear();
    // Texts hold one name and one value text, so name 9 and text 7 are both missing.
    const ScreenDescription texts = CommonTexts({"Unbekannt"}, {"%d"});
    const LanguageTexts languages[] = {{"Screen000.dat", &texts}};
    EXPECT_EQ(CheckDeviceCatalogue(catalogue, "Devices.cfg", languages), 4);
    ASSERT_EQ(faults.faults.size(), 4u);
    EXPECT_NE(faults.faults[0].text.find("Name 9 fehlt in Objekt 5"), std::string::npos) << faults.faults[0].text;
    // The name fault points at the type line "41", the fourth line; the AUTO_ZEIT fault points at
    // its value line "0D 0D 00 00", the eleventh.
    EXPECT_EQ(faults.faults[0].line, 4);
    EXPECT_NE(faults.faults[1].text.find("[AUTO_ZEIT]: Wert nicht lesbar"), std::string::npos);
    EXPECT_EQ(faults.faults[1].line, 11);
    EXPECT_NE(faults.faults[2].text.find("[AUTO_SONNE]: Wert nicht lesbar"), std::string::npos);
    EXPECT_NE(faults.faults[3].text.find("[VER]: Text 7 fehlt in Objekt 6"), std::string::npos);
}

} // namespace
} // namespace quillon::test
