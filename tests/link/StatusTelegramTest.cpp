/*
 * Tests the status and key-result filters and decoders on frames built in place. Answer() makes
 * one correct status answer, and each parameterised case changes a single field of it before
 * checking IsDeviceStatusAnswer against the expected verdict. The other tests read the status
 * payload and key results out of fixed frames.
 */
#include "StatusTelegram.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace quillon {
namespace {

// The same three bytes sit in data[1..3] of Answer(), so the code checks pass unless a case
// changes them.
constexpr RadioCode kDevice{0x31, 0x42, 0x53};

// A status answer of kDevice on channel 3, payload bytes 0x80 + i after the parameter byte.
LinkPacket Answer()
{
    LinkPacket frame;
    frame.command = CMD_TELEGRAM;
    frame.length = 18;
    frame.data[0] = 0;
    frame.data[1] = 0x31;
    frame.data[2] = 0x42;
    frame.data[3] = 0x53;
    // Byte 4 is a bit mask of channels: 0x04 has only the third bit set, which the filter takes as
    // channel 3. The SeveralChannels case sets 0x06 so that channel 2 matches too.
    frame.data[4] = 0x04;
    frame.data[5] = telegram::kDeviceStatusGroup;
    // The filter needs the reply bit. ReplyBitAlone (0x20) is still accepted, while NoReplyBit
    // (0x40, the bare request) is rejected.
    frame.data[6] = telegram::kStatusRequest | telegram::kReplyBit;
    // Bytes 7..17 become 0x87..0x91. PayloadStartsAtTheParameterByte uses this to check where the
    // payload starts.
    for (std::size_t i = 7; i < 18; ++i)
        frame.data[i] = static_cast<uint8_t>(0x80 + i);
    return frame;
}

struct FilterCase {
    const char* name;
    std::function<void(LinkPacket&)> change;
    int channel;
    bool accepted;
};

class DeviceStatusFilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(DeviceStatusFilterTest, AcceptsOnlyTheSelectedDevicesAnswer)
{
    LinkPacket frame = Answer();
    GetParam().change(frame);
    EXPECT_EQ(IsDeviceStatusAnswer(frame, kDevice, GetParam().channel), GetParam().accepted);
}

// This change leaves the frame as Answer() built it.
const auto kSame = [](LinkPacket&) {};

INSTANTIATE_TEST_SUITE_P(
    Frames, DeviceStatusFilterTest,
    ::testing::Values(FilterCase{"Answer", kSame, 3, true},
                      FilterCase{"ReplyBitAlone", [](LinkPacket& f) { f.data[6] = 0x20; }, 3, true},
                      FilterCase{"NoReplyBit", [](LinkPacket& f) { f.data[6] = 0x40; }, 3, false},
                      FilterCase{"OtherGroup", [](LinkPacket& f) { f.data[5] = 0x13; }, 3, false},
                      FilterCase{"Shorter", [](LinkPacket& f) { f.length = 17; }, 3, false},
                      FilterCase{"Longer", [](LinkPacket& f) { f.length = 19; }, 3, false},
                      FilterCase{"OtherCodeFirstByte", [](LinkPacket& f) { f.data[1] = 0x30; }, 3, false},
                      FilterCase{"OtherCodeLastByte", [](LinkPacket& f) { f.data[3] = 0x54; }, 3, false},
                      FilterCase{"KeyResultFrame", [](LinkPacket& f) { f.command = CMD_KEY; }, 3, false},
                      FilterCase{"OtherChannel", kSame, 2, false},
                      FilterCase{"SeveralChannels", [](LinkPacket& f) { f.data[4] = 0x06; }, 2, true},
                      FilterCase{"ChannelZero", [](LinkPacket& f) { f.data[4] = 0xFF; }, 0, false},
                      FilterCase{"ChannelNine", [](LinkPacket& f) { f.data[4] = 0xFF; }, 9, false}),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.name); });

TEST(StatusTelegramTest, SensorAnswersAreTakenByGroupWithoutAChannel)
{
    LinkPacket frame = Answer();
    // A sensor answer has no channel, so byte 4 is cleared. The group and the code alone decide.
    frame.data[4] = 0;
    frame.data[5] = telegram::kSensorStatusGroup;
    EXPECT_TRUE(IsStatusAnswer(frame, kDevice, telegram::kSensorStatusGroup));
    EXPECT_FALSE(IsStatusAnswer(frame, kDevice, telegram::kSensorClockGroup));
    EXPECT_FALSE(IsStatusAnswer(frame, RadioCode{0x31, 0x42, 0x00}, telegram::kSensorStatusGroup));
}

TEST(StatusTelegramTest, PayloadStartsAtTheParameterByte)
{
    const StatusPayload payload = StatusPayloadOf(Answer());
    EXPECT_EQ(payload[0], 0x04);
    EXPECT_EQ(payload[1], telegram::kDeviceStatusGroup);
    for (std::size_t i = 3; i < kStatusPayloadLength; ++i)
        EXPECT_EQ(payload[i], 0x80 + 4 + i) << i; // telegram bytes 7..16
}

TEST(StatusTelegramTest, KeyResultsNameTheirTypeAndDevice)
{
    // The first byte gives the type and bytes 2..4 the device code. The 0x00 at index 1 is
    // skipped.
    LinkPacket frame = LinkPacket::Make(CMD_KEY, {2, 0x00, 0x69, 0x0A, 0x1B});
    ASSERT_TRUE(IsKeyResult(frame));
    KeyResult result = DecodeKeyResult(frame);
    EXPECT_TRUE(result.hasType);
    EXPECT_EQ(result.type, kKeyResultDevice);
    EXPECT_EQ(result.device, (RadioCode{0x69, 0x0A, 0x1B}));

    // An empty key frame has no type byte, so hasType stays false.
    result = DecodeKeyResult(LinkPacket::Make(CMD_KEY));
    EXPECT_FALSE(result.hasType);

    result = DecodeKeyResult(LinkPacket::Make(CMD_KEY, {12}));
    EXPECT_TRUE(result.hasType);
    EXPECT_EQ(result.type, 12);

    EXPECT_FALSE(IsKeyResult(Answer()));
    // A telegram frame is no key result, and decoding it gives no type.
    EXPECT_FALSE(DecodeKeyResult(Answer()).hasType);
}

} // namespace
} // namespace quillon
