/*
 * Pins the link's frame format: the CRC routine against a fixed check value, the exact bytes that
 * Encode produces for reference commands, and the size of a frame without data.
 */
#include "LinkPacket.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillon {
namespace {

TEST(Crc16ArcTest, MatchesTheCheckValue)
{
    // The input is just the characters of this string. A mismatch here therefore points at the CRC
    // routine itself, not at any frame layout.
    const std::string text = "123456789";
    EXPECT_EQ(Crc16Arc(reinterpret_cast<const uint8_t*>(text.data()), text.size()), 0xBB3D);
}

struct FrameCase {
    const char* name;
    LinkPacket packet;
    // The expected bytes are compared whole with Encode's output, so the order and the length must
    // both match.
    std::vector<uint8_t> wire;
};

class ReferenceFrameTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(ReferenceFrameTest, EncodesAsOnTheWire)
{
    EXPECT_EQ(GetParam().packet.Encode(), GetParam().wire);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, ReferenceFrameTest,
    ::testing::Values(FrameCase{"Probe", LinkPacket::Make(CMD_PROBE), {0x01, 0x00, 0x90, 0x01}},
                      FrameCase{"Begin", LinkPacket::Make(CMD_BEGIN), {0x09, 0x00, 0x50, 0x06}},
                      FrameCase{"BeginOk", LinkPacket::Make(CMD_BEGIN_OK), {0x0A, 0x00, 0xA0, 0x06}},
                      FrameCase{"Ack", LinkPacket::Make(CMD_ACK), {0x02, 0x00, 0x60, 0x01}},
                      FrameCase{"Restart", LinkPacket::Make(CMD_RESTART), {0x0C, 0x00, 0x00, 0x05}},
                      FrameCase{"ReadBlock0010", LinkPacket::Make(CMD_READ_MEM, {0x00, 0x10, MEM_CONFIG}),
                                {0x05, 0x03, 0x00, 0x10, 0x01, 0x44, 0x00}}),
    [](const ::testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

TEST(LinkPacketTest, AFrameWithoutDataIsFourBytes)
{
    LinkPacket packet = LinkPacket::Make(CMD_ACK);
    EXPECT_EQ(packet.Encode().size(), 4u);
    // Make leaves crc equal to a fresh ComputeCrc, so no separate step is needed to fill it in.
    EXPECT_EQ(packet.crc, packet.ComputeCrc());
}

} // namespace
} // namespace quillon
