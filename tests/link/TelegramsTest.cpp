/*
 * Tests how telegram requests are laid out as 18 data bytes and how the text inputs behind them
 * are parsed. It also covers sending one over a scripted line. The requests come from builder
 * functions, and TelegramPacket turns each into a frame for kDevice, which the layout cases
 * compare byte by byte. The SendTelegram tests use LinkFixture's scripted line, virtual clock and
 * context.
 */
#include "LinkFixture.h"
#include "Telegrams.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillon::test {
namespace {

using namespace std::chrono_literals;

constexpr RadioCode kDevice{0x31, 0x42, 0x53};

struct LayoutCase {
    const char* name;
    TelegramRequest request;
    // In each expected telegram, byte 0 is the mode, bytes 1..3 the code, byte 4 the parameter and
    // bytes 5 and 6 the group and command. Any extension bytes follow.
    Bytes telegram; // the 18 data bytes of the frame sent to kDevice
};

class TelegramLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(TelegramLayoutTest, LaysOutTheEighteenBytes)
{
    const LinkPacket packet = TelegramPacket(GetParam().request, kDevice);
    EXPECT_EQ(packet.command, CMD_TELEGRAM);
    ASSERT_EQ(packet.length, 18);
    EXPECT_EQ(Bytes(packet.data.begin(), packet.data.begin() + 18), GetParam().telegram);
    // Data bytes after the eighteenth must stay zero.
    EXPECT_TRUE(std::all_of(packet.data.begin() + 18, packet.data.end(), [](uint8_t b) { return b == 0; }));
}

TelegramRequest ClockSet()
{
    ClockTime time;
    time.year = 2024;
    time.month = 12;
    time.dayOfWeek = 0;
    time.day = 29;
    time.hour = 23;
    time.minute = 5;
    time.second = 59;
    return SensorClockSet(time);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, TelegramLayoutTest,
    ::testing::Values(
        LayoutCase{"DeviceStatus", DeviceStatusRequest(kDevice, 3),
                   {0, 0x31, 0x42, 0x53, 3, 0x0F, 0x40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        LayoutCase{"DeviceCommand", DeviceCommand(kDevice, 2, {0x0A, 0x05, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}),
                   {1, 0x31, 0x42, 0x53, 2, 0x0A, 0x05, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0}},
        LayoutCase{"TeachDirect", TeachTelegram(3, {0x31, 0x42, 0x53, 0x78, 0x9A}, TeachForm::Direct),
                   {1, 0x31, 0x42, 0x53, 0x78, 6, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        LayoutCase{"TeachExtended", TeachTelegram(2, {0x31, 0x42, 0x53, 0x78, 0x9A}, TeachForm::Extended),
                   {0, 0x31, 0x42, 0x53, 0xFF, 6, 2, 0x78, 0x9A, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0}},
        LayoutCase{"SensorStatus", SensorStatusRequest(),
                   {0, 0x31, 0x42, 0x53, 0, 0x13, 0x40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        LayoutCase{"SensorClock", SensorClockRequest(),
                   {0, 0x31, 0x42, 0x53, 0, 0x10, 0x40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        LayoutCase{"SensorClockSet", ClockSet(),
                   {1, 0x31, 0x42, 0x53, 0xFF, 0x10, 0x80, 0x00, 0x01, 0x24, 0x12, 0x00, 0x29, 0x23, 0x05, 0x59, 0x00,
                    0}},
        LayoutCase{"SensorTestGroupC", *SensorTestTelegram("0F 40 01 02", 2),
                   {1, 0x31, 0x42, 0x53, 0x43, 0x0F, 0x40, 0x01, 0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST(TelegramsTest, OnlyDeviceRequestsNameTheirReceiver)
{
    EXPECT_EQ(DeviceStatusRequest(kDevice, 1).code, kDevice);
    EXPECT_EQ(TeachTelegram(1, {0x31, 0x42, 0x53, 0, 0}, TeachForm::Direct).code, kDevice);
    // Sensor requests leave the code empty, and the sender fills it in from the context's sensor
    // code.
    EXPECT_FALSE(SensorStatusRequest().code.has_value());
    EXPECT_FALSE(SensorClockSet(ClockTime{}).code.has_value());
    EXPECT_FALSE(SensorTestTelegram("0F40", 0)->code.has_value());
}

struct HexCase {
    const char* text;
    // Each case starts from five bytes of 0xEE, so untouched bytes show where decoding stopped.
    Bytes decoded; // of five bytes prepared as 0xEE
};

class DecodeHexBytesTest : public ::testing::TestWithParam<HexCase> {};

TEST_P(DecodeHexBytesTest, DecodesPairsUpToHalfTheTextsLength)
{
    std::array<uint8_t, 5> bytes;
    bytes.fill(0xEE);
    DecodeHexBytes(GetParam().text, bytes);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.end()), GetParam().decoded);
}

INSTANTIATE_TEST_SUITE_P(Texts, DecodeHexBytesTest,
                         ::testing::Values(HexCase{"0F4001", {0x0F, 0x40, 0x01, 0xEE, 0xEE}},
                                           HexCase{"0F 40 01", {0x0F, 0x40, 0x01, 0xEE, 0xEE}},
                                           HexCase{"0f 4", {0x0F, 0xEE, 0xEE, 0xEE, 0xEE}},
                                           HexCase{"0F zz 01", {0x0F, 0xEE, 0xEE, 0xEE, 0xEE}},
                                           HexCase{"00112233445566", {0x00, 0x11, 0x22, 0x33, 0x44}},
                                           HexCase{"", {0xEE, 0xEE, 0xEE, 0xEE, 0xEE}},
                                           HexCase{"A", {0xEE, 0xEE, 0xEE, 0xEE, 0xEE}}));

TEST(TelegramsTest, TestTemplatesNeedFourCharactersAndUseAtMostTwentyFour)
{
    EXPECT_FALSE(SensorTestTelegram("", 0).has_value());
    // Three hex digits are too few for a group and a command.
    EXPECT_FALSE(SensorTestTelegram("0F4", 0).has_value());

    const std::optional<TelegramRequest> five = SensorTestTelegram("0F401", 4);
    ASSERT_TRUE(five.has_value());
    EXPECT_EQ(five->group, 0x0F);
    EXPECT_EQ(five->command, 0x40);
    // The parameter is 'A' plus the index, so 4 gives 'E'. The fifth digit, "1", cannot form a
    // pair, so the extension stays empty.
    EXPECT_EQ(five->parameter, 'E');
    EXPECT_EQ(five->extension, TelegramExtension{});

    const std::optional<TelegramRequest> thirty = SensorTestTelegram("0102030405060708090A0B0C0D0E0F", 0);
    ASSERT_TRUE(thirty.has_value());
    EXPECT_EQ(thirty->group, 0x01);
    EXPECT_EQ(thirty->command, 0x02);
    // Only the first 24 of the 30 digits count, giving group, command and ten extension bytes. 0D,
    // 0E and 0F are dropped.
    EXPECT_EQ(thirty->extension, (TelegramExtension{3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(thirty->mode, kTelegramAwaitDevice);
}

// Blanks between the pairs do not count against the 24 digits, nor towards the four needed.
TEST(TelegramsTest, TestTemplatesCountDigitsNotBlanks)
{
    const std::optional<TelegramRequest> spaced =
        SensorTestTelegram("14 81 03 04 05 06 07 08 09 0A 0B 0C 0D 0E", 1);
    ASSERT_TRUE(spaced.has_value());
    EXPECT_EQ(spaced->group, 0x14);
    EXPECT_EQ(spaced->command, 0x81);
    EXPECT_EQ(spaced->parameter, 'B');
    EXPECT_EQ(spaced->extension, (TelegramExtension{3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    // "0 F 4" has only three digits, however long the text is.
    EXPECT_FALSE(SensorTestTelegram("0 F 4", 0).has_value());
    EXPECT_TRUE(SensorTestTelegram("0F 40", 0).has_value());
}

TEST(TelegramsTest, TeachBytesAreFiveAtMost)
{
    // Bytes not given are zero, and a sixth and seventh pair are dropped.
    EXPECT_EQ(ParseTeachBytes("12 34 56"), (TeachBytes{0x12, 0x34, 0x56, 0, 0}));
    EXPECT_EQ(ParseTeachBytes("123456789ABCDE"), (TeachBytes{0x12, 0x34, 0x56, 0x78, 0x9A}));
    EXPECT_EQ(kTeachActions, (std::array<uint8_t, 3>{1, 3, 2}));
}

struct ChannelCase {
    int channel;
    uint8_t mask;
};

class ChannelMaskTest : public ::testing::TestWithParam<ChannelCase> {};

// The channel n from 1 to 8 maps to the bit 1 << (n - 1), so 3 gives 0x04. Anything else gives 0.
TEST_P(ChannelMaskTest, OneBitForChannelsOneToEight)
{
    EXPECT_EQ(ChannelMask(GetParam().channel), GetParam().mask);
}

INSTANTIATE_TEST_SUITE_P(Channels, ChannelMaskTest,
                         ::testing::Values(ChannelCase{1, 0x01}, ChannelCase{3, 0x04}, ChannelCase{8, 0x80},
                                           ChannelCase{0, 0x00}, ChannelCase{9, 0x00}, ChannelCase{-1, 0x00},
                                           ChannelCase{33, 0x00}));

TEST(TelegramsTest, KeyFrameCarriesTheAction)
{
    for (const uint8_t action : kTeachActions)
        EXPECT_EQ(KeyPacket(action).Encode(), Frame(CMD_KEY, {action})) << int(action);
}

class SendTelegramRequestTest : public LinkFixture {};

TEST_F(SendTelegramRequestTest, AClockSetGoesToTheSensorAndWaitsForItsAcknowledgement)
{
    // The sensor code comes from this text and ends up in bytes 1..3 of the written frame.
    context.sensorCode = "31 42 53";
    line->AnswerNextWrite(std::vector<ScriptedLine::Chunk>{
        {5ms, Frame(CMD_ACK)},
        {200ms, Frame(CMD_TELEGRAM, {2, 0x31, 0x42, 0x53, 0xFF, 0x10, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})}});
    ASSERT_EQ(SendTelegram(context, ClockSet()), kOk);
    ASSERT_EQ(line->Writes().size(), 1u);
    EXPECT_EQ(line->Writes()[0], Frame(CMD_TELEGRAM, {1, 0x31, 0x42, 0x53, 0xFF, 0x10, 0x80, 0x00, 0x01, 0x24, 0x12,
                                                      0x00, 0x29, 0x23, 0x05, 0x59, 0x00, 0}));
    // At least 200 ms passing shows that SendTelegram waited for the sensor's telegram and did not
    // stop at the link's acknowledgement.
    EXPECT_GE(Elapsed(), 200ms);
}

TEST_F(SendTelegramRequestTest, ARequestWithoutCodeNeedsASensor)
{
    context.sensorCode = "";
    EXPECT_EQ(SendTelegram(context, SensorStatusRequest()), kLinkNoSensorCode);
    // Without a sensor code nothing is written.
    EXPECT_TRUE(line->Writes().empty());
}

} // namespace
} // namespace quillon::test
