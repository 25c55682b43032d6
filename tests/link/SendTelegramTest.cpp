/*
 * Checks SendTelegram against the scripted line. It covers how the mode decides whether
 * SendTelegram also waits for the device's own telegram after the central's ACK, and the byte
 * layout of the 18-byte telegram it writes. It also covers how the sensor code is parsed when no
 * code is passed, and how the central is retried after silence or a wrong answer.
 */
#include "LinkFixture.h"

#include <string>

namespace quillon::test {
namespace {

using namespace std::chrono_literals;

class SendTelegramTest : public LinkFixture {};

// Builds a telegram frame as the device would answer: first byte 2, the code used by the mode
// test, then group and command at data positions 5 and 6, with the rest zero.
Bytes DeviceAck(uint8_t group, uint8_t command)
{
    return Frame(CMD_TELEGRAM, {2, 0xAB, 0xCD, 0xEF, 0, group, command, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
}

struct ModeCase {
    const char* name;
    int mode;
    bool deviceAnswers;
    uint8_t firstByte; // of the telegram sent
    int status;
};

class SendTelegramModeTest : public LinkFixture, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(SendTelegramModeTest, WaitsForTheDeviceOnlyInModeZero)
{
    // The central's ACK comes 5 ms after the write; in the device-answers case the device telegram
    // follows 400 ms after the write.
    std::vector<ScriptedLine::Chunk> answer{{5ms, Frame(CMD_ACK)}};
    if (GetParam().deviceAnswers)
        answer.push_back({400ms, DeviceAck(0x0F, 0x40)});
    line->AnswerNextWrite(answer);
    const uint8_t code[3] = {0xAB, 0xCD, 0xEF};
    EXPECT_EQ(SendTelegram(context, 0x0F, 0x40, GetParam().mode, nullptr, code, nullptr), GetParam().status);
    ASSERT_EQ(line->Writes().size(), 1u);
    // Wire index 2 is the first telegram byte, since index 0 is the command and 1 the length.
    EXPECT_EQ(line->Writes()[0][2], GetParam().firstByte);
    if (GetParam().status == kOk && GetParam().mode != kTelegramAwaitDevice) {
        EXPECT_LT(Elapsed(), 100ms); // returned on the central's acknowledgement
    }
}

// Only mode 0 fails when the device stays silent. Modes 0 and 2 put 1 in the first telegram byte,
// and mode 1 puts 0.
INSTANTIATE_TEST_SUITE_P(
    Modes, SendTelegramModeTest,
    ::testing::Values(ModeCase{"Mode0DeviceAnswers", 0, true, 1, kOk},
                      ModeCase{"Mode0DeviceSilent", 0, false, 1, kLinkTimeout},
                      ModeCase{"Mode1", 1, false, 0, kOk},
                      ModeCase{"Mode2", 2, false, 1, kOk}),
    [](const ::testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

TEST_F(SendTelegramTest, LaysOutTheTelegram)
{
    line->AnswerNextWrite(Frame(CMD_ACK));
    const uint8_t parameter = 8;
    const uint8_t code[3] = {0x01, 0x02, 0x03};
    const uint8_t extension[10] = {0x10, 0x20, 1, 2, 3, 4, 5, 6, 7, 0x99};
    // The expected frame shows the layout: first byte, three code bytes, parameter, group,
    // command, ten extension bytes and a final 0, 18 bytes in all.
    ASSERT_EQ(SendTelegram(context, 0x18, 0x03, kTelegramNoAcknowledge, &parameter, code, extension), kOk);
    EXPECT_EQ(line->Writes()[0], Frame(CMD_TELEGRAM, {0, 0x01, 0x02, 0x03, 8, 0x18, 0x03, 0x10, 0x20, 1, 2, 3, 4, 5,
                                                      6, 7, 0x99, 0}));
}

TEST_F(SendTelegramTest, WithoutCodeUsesTheSensorCode)
{
    // With no code passed, the three hex pairs of the sensor code become code bytes 1 to 3, and
    // the absent parameter and extension are sent as zeros.
    context.sensorCode = "12 AB 3C";
    line->AnswerNextWrite(Frame(CMD_ACK));
    ASSERT_EQ(SendTelegram(context, 0x10, 0x40, kTelegramNoAcknowledge, nullptr, nullptr, nullptr), kOk);
    EXPECT_EQ(line->Writes()[0], Frame(CMD_TELEGRAM, {0, 0x12, 0xAB, 0x3C, 0, 0x10, 0x40, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                      0, 0}));
}

class SendTelegramSensorCodeTest : public LinkFixture, public ::testing::WithParamInterface<const char*> {};

// Empty, blank, too short, too long or non-hex codes must be refused before anything is written to
// the line.
TEST_P(SendTelegramSensorCodeTest, UnusableSensorCodeSendsNothing)
{
    context.sensorCode = GetParam();
    EXPECT_EQ(SendTelegram(context, 0x10, 0x40, kTelegramNoAcknowledge, nullptr, nullptr, nullptr), kLinkNoSensorCode);
    EXPECT_TRUE(line->Writes().empty());
}

INSTANTIATE_TEST_SUITE_P(Codes, SendTelegramSensorCodeTest, ::testing::Values("", "   ", "12 AB", "12 AB 3C 4D", "12 XY 3C"));

// Silence and a wrong answer each cost one attempt; the central's acknowledgement then counts.
TEST_F(SendTelegramTest, RetriesTheCentralAfterSilenceAndAWrongAnswer)
{
    // An empty answer list still takes the first write's turn, so the wrong BEGIN_OK answers the
    // second write and the ACK answers the third.
    line->AnswerNextWrite(std::vector<ScriptedLine::Chunk>{});
    line->AnswerNextWrite(Frame(CMD_BEGIN_OK));
    line->AnswerNextWrite(Frame(CMD_ACK));
    const uint8_t code[3] = {1, 2, 3};
    EXPECT_EQ(SendTelegram(context, 0x0F, 0x40, kTelegramNoAcknowledge, nullptr, code, nullptr), kOk);
    EXPECT_EQ(line->Writes().size(), 3u);
}

} // namespace
} // namespace quillon::test
