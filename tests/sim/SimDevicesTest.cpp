/*
 * Runs the simulated radio devices, the central's teach keys and device specs through the shipped
 * device catalogue, with no screen code involved. Shipped loads the catalogue once and RecordOf
 * picks a device's record from it. Meaning works out what each function should read from a
 * device's settings, and AskStatus or StatusThroughTheLink fetch the status bytes that
 * ReadFunctionValue decodes, so the two are compared. Command cases build real catalogue commands,
 * send them through the link, and check both the device's settings and its next status. The
 * teach-key tests press keys with PressKey and check the central's memory by decoding device words
 * with WordOf.
 */
#include "DeviceCatalogue.h"
#include "DeviceCatalogueFile.h"
#include "DeviceSlots.h"
#include "Paths.h"
#include "SimDeviceStatus.h"
#include "SimDeviceTable.h"
#include "SimHarness.h"
#include "SimRevisionLayout.h"
#include "SimTeachKeys.h"
#include "Status.h"
#include "StatusTelegram.h"
#include "Telegrams.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>

// The simulated radio devices as the device screens meet them: their status telegrams read
// through the shipped catalogue, the catalogue's commands change them, and the central's teach
// keys take them into its device words and out again.
namespace quillon::test {
namespace {

using namespace simtelegram;

const DeviceCatalogue& Shipped()
{
    // Loaded once, on first use, and shared by every later test. A failed load is recorded as a
    // failure of the first test that calls this, and the catalogue is returned anyway; RecordOf
    // then throws for any type it lacks.
    static const DeviceCatalogue catalogue = [] {
        DeviceCatalogue c;
        const std::string path = JoinPath(JoinPath(JoinPath(FromNativePath(QUILLON_SOURCE_DIR), "data"),
                                                   kDeviceCatalogueFolder),
                                          kDeviceCatalogueFile);
        EXPECT_EQ(LoadDeviceCatalogue(path, c), kOk) << path;
        return c;
    }();
    return catalogue;
}

const DeviceTypeRecord& RecordOf(const SimRadioDevice& device)
{
    // The lookup uses the type byte, code[0], and the channel turned into a mask. A missing record
    // throws, so the test fails with a message instead of going through a null pointer.
    const DeviceTypeRecord* record = Shipped().FindDeviceType(device.code[0], ChannelToMask(device.channel));
    if (record == nullptr)
        throw std::runtime_error("no catalogue record for the device");
    return *record;
}

int Flag(bool on)
{
    return on ? 1 : 0;
}

// What each function of the catalogue means in a device's settings, written from the meaning of
// the function and not from the status layout.
std::map<int, int> Meaning(const SimRadioDevice& device)
{
    const SimDeviceSettings& s = device.settings;
    std::map<int, int> values;
    // The automatic functions from kAutoZeit to kAutoManu use their own function number as the bit
    // number in the automatics byte.
    for (int f = fn::kAutoZeit; f <= fn::kAutoManu; ++f)
        values[f] = (s.automatics >> f) & 1;
    // The version byte is read as two decimal digits: 0x17 gives 1 * 10 + 7 = 17 and 0x99 gives
    // 99.
    values[fn::kVer] = (s.version >> 4) * 10 + (s.version & 0x0F);
    // The main position is the temperature for a thermostat, 0 or 1 for a switch, and the position
    // for every other kind.
    values[fn::kMainPos] = device.kind == SimDeviceKind::Thermostat ? s.temperature
                           : device.kind == SimDeviceKind::Switch   ? Flag(s.position != 0)
                                                                    : s.position;
    if (device.kind == SimDeviceKind::Blind) {
        values[fn::kLaufzeit] = s.runTime;
        values[fn::kSoPos] = s.sunPosition;
        // Ventilation counts as on only when it is switched on and its position is above 0. While
        // it is off, its position reads 0 whatever is stored.
        values[fn::kLuPosOnOff] = Flag(s.ventilationOn && s.ventilationPosition > 0);
        values[fn::kLuPos] = s.ventilationOn ? s.ventilationPosition : 0;
        values[fn::kFrRegen] = Flag(s.rainRelease);
        values[fn::kFrWind] = Flag(s.windRelease);
        values[fn::kJalLamLauf] = s.slatRunTime;
        values[fn::kJalWeX] = Flag(s.slatOnWindowX);
        values[fn::kJalWeLuPos] = Flag(s.slatOnVentilation);
        values[fn::kJalWeSo] = Flag(s.slatOnSun);
        values[fn::kJalLamPos] = s.slatPosition;
        values[fn::kJal] = Flag(s.slatOrStaircase);
    } else {
        values[fn::kTrp] = Flag(s.slatOrStaircase);
        values[fn::kTrpCnt] = s.staircaseTime;
        values[fn::kZwi] = Flag(s.intermediateOn);
        values[fn::kZwiManu] = Flag(s.intermediateManual);
        values[fn::kZwiPos] = s.intermediatePosition;
    }
    return values;
}

// The status payload (from telegram byte 4) that the device sends for a request on its channel.
StatusPayload AskStatus(SimRadioDevices& devices, const SimRadioDevice& device)
{
    // Sends a status request with first byte 0 on the device's own channel. Exactly one reply is
    // expected. If none comes, a zeroed payload is returned so that the caller can go on, since
    // the failure is already recorded.
    const std::vector<SimTelegram> replies =
        devices.Receive(Make(0, device.code, device.channel, kDeviceStatusGroup, kStatusRequest));
    StatusPayload payload{};
    EXPECT_EQ(replies.size(), 1u);
    if (replies.empty())
        return payload;
    const SimTelegram& t = replies.back();
    EXPECT_EQ(t[telegram::kMode], kDataReply);
    EXPECT_EQ(CodeOf(t), device.code);
    EXPECT_EQ(t[telegram::kParameter], ChannelToMask(device.channel));
    EXPECT_EQ(t[telegram::kGroup], kDeviceStatusGroup);
    EXPECT_EQ(t[telegram::kCommand] & kReplyBit, kReplyBit);
    // The payload starts at the parameter byte, which is why the channel mask is checked above as
    // well as its first byte.
    std::copy_n(t.begin() + telegram::kParameter, payload.size(), payload.begin());
    return payload;
}

// Every value the catalogue reads from the status is the device's own.
void ExpectStatusReadsAsSettings(SimRadioDevices& devices, const SimRadioDevice& device)
{
    const DeviceTypeRecord& record = RecordOf(device);
    const StatusPayload payload = AskStatus(devices, device);
    const std::map<int, int> meaning = Meaning(device);
    int read = 0;
    // Functions that the device's record does not read are skipped. Any value that is read must
    // have an entry in Meaning, so the catalogue cannot read a field the device never sets.
    for (int f = 0; f < kFunctionCount; ++f) {
        const std::optional<int32_t> value = ReadFunctionValue(record, f, payload);
        if (!value)
            continue;
        ++read;
        const auto it = meaning.find(f);
        ASSERT_NE(it, meaning.end()) << "the catalogue reads " << FunctionKey(f) << ", the device does not report it";
        EXPECT_EQ(*value, it->second) << FunctionKey(f);
    }
    EXPECT_GE(read, 2) << "version and main position at least";
}

// Settings far from the factory ones, every flag set the other way, so that a byte or a bit in
// the wrong place shows.
SimDeviceSettings Turned(const SimDeviceSettings& s, int variant)
{
    SimDeviceSettings t = s;
    // Variant 1 pushes values to their top; any other variant uses low, non-zero values and flips
    // the flags the other way.
    const bool on = variant == 1;
    t.position = static_cast<uint8_t>(on ? 100 : 0);
    t.version = on ? 0x99 : 0x01;
    t.automatics = on ? 0x7F : 0x2A;
    t.slatOrStaircase = on;
    t.runTime = on ? 255 : 1;
    t.sunPosition = on ? 100 : 33;
    t.rainRelease = on;
    t.ventilationOn = on;
    t.ventilationPosition = 77;
    t.windRelease = !on;
    t.slatRunTime = on ? 63 : 5;
    t.slatOnWindowX = on;
    t.slatOnVentilation = !on;
    t.slatOnSun = on;
    t.slatPosition = on ? 100 : 12;
    // 258 is 0x0102, so a swap of the two staircase-time bytes would read as 513 and be caught.
    t.staircaseTime = on ? 32767 : 258;
    t.intermediateOn = !on;
    t.intermediateManual = on;
    t.intermediatePosition = on ? 100 : 3;
    t.temperature = on ? 255 : 0;
    return t;
}

TEST(SimDevices, TheDefaultSetIsEveryKindOfDeviceWithItsChannels)
{
    const SimRadioDevices devices;
    std::vector<std::pair<uint8_t, uint8_t>> typeAndChannel;
    for (const SimRadioDevice& device : devices.Devices())
        typeAndChannel.emplace_back(device.code[0], device.channel);
    EXPECT_EQ(typeAndChannel, (std::vector<std::pair<uint8_t, uint8_t>>{
                                  {0x41, 1}, {0x43, 1}, {0x45, 1}, {0x4D, 1}, {0x4D, 2}, {0x73, 1}}));
}

TEST(SimDevices, EveryStatusReadsThroughTheShippedCatalogueAsTheDeviceStands)
{
    // Variant 0 keeps the factory settings; variants 1 and 2 apply Turned with 0 and then with 1.
    for (int variant = 0; variant <= 2; ++variant) {
        SimRadioDevices devices;
        for (SimRadioDevice& device : devices.Devices()) {
            if (variant > 0)
                device.settings = Turned(device.settings, variant - 1);
        }
        // Loops over a copy, because AskStatus hands devices to Receive, which records the request
        // on the live device.
        for (const SimRadioDevice& device : std::vector<SimRadioDevice>(devices.Devices())) {
            SCOPED_TRACE(::testing::Message() << "variant " << variant << ", type " << std::hex << int(device.code[0])
                                              << " channel " << int(device.channel));
            ExpectStatusReadsAsSettings(devices, device);
        }
    }
}

TEST(SimDevices, TheTwoChannelsOfOneDeviceAnswerEachForItself)
{
    SimRadioDevices devices;
    // Both channels share one code. Find tells them apart by channel, and each keeps its own
    // settings and received list.
    SimRadioDevice* blind = devices.Find({0x4D, 0x1A, 0x04}, 1);
    SimRadioDevice* light = devices.Find({0x4D, 0x1A, 0x04}, 2);
    ASSERT_NE(blind, nullptr);
    ASSERT_NE(light, nullptr);
    blind->settings.position = 70;
    light->settings.position = 1;
    EXPECT_EQ(AskStatus(devices, *blind)[simstatus::kPosition], 70);
    EXPECT_EQ(AskStatus(devices, *light)[simstatus::kPosition], 1);
    EXPECT_EQ(blind->received.size(), 1u);
    EXPECT_EQ(light->received.size(), 1u);
    // A channel the device does not have gets no status.
    EXPECT_TRUE(devices.Receive(Make(0, blind->code, 3, kDeviceStatusGroup, kStatusRequest)).empty());
}

TEST(SimDevices, TheSensorAnswersTheDeviceStatusRequestAsItsRecordReadsIt)
{
    SimHarness sim;
    const SimRadioCode code = sim.central.Sensor().Code();
    const std::vector<SimTelegram> replies =
        sim.central.Sensor().Receive(Make(0, code, 1, kDeviceStatusGroup, kStatusRequest));
    ASSERT_EQ(replies.size(), 1u);
    const SimTelegram& t = replies[0];
    EXPECT_EQ(CodeOf(t), code);
    // The sensor replies on parameter 0x01, with the reply bit added to the request command.
    EXPECT_EQ(t[telegram::kParameter], 0x01);
    EXPECT_EQ(t[telegram::kGroup], kDeviceStatusGroup);
    EXPECT_EQ(t[telegram::kCommand], kStatusRequest | kReplyBit);

    // Through the link: the frame a device screen accepts for the sensor, channel 1.
    const std::vector<Bytes> frames =
        SplitFrames(sim.Exchange(TelegramPacket(DeviceStatusRequest(code, 1), code)));
    ASSERT_EQ(frames.size(), 2u);
    LinkPacket frame;
    // Decodes frames[1] as the screens do: command, length, then data up to the two closing bytes.
    frame.command = frames[1][0];
    frame.length = frames[1][1];
    std::copy(frames[1].begin() + 2, frames[1].end() - 2, frame.data.begin());
    EXPECT_EQ(frame.length, telegram::kLength);
    EXPECT_TRUE(IsDeviceStatusAnswer(frame, code, 1));
    const DeviceTypeRecord* record = Shipped().FindDeviceType(code[0], 1);
    ASSERT_NE(record, nullptr);
    // The sensor's record reads none of the functions from its status, so every ReadFunctionValue
    // must come back empty.
    for (int f = 0; f < kFunctionCount; ++f)
        EXPECT_FALSE(ReadFunctionValue(*record, f, StatusPayloadOf(frame)).has_value()) << FunctionKey(f);
}

// ---- Commands of the catalogue ---------------------------------------------------------------

struct CommandCase {
    const char* name;
    SimRadioCode code;
    uint8_t channel;
    int function;
    // Which of the function's catalogue commands to send, 0 being the first.
    int index;
    std::vector<std::pair<std::size_t, uint8_t>> patch; // data bytes the screen puts its value into
    // What shows afterwards: the function's value in the next status, or, for a function the
    // status does not report (read < 0), a setting of the device.
    int read;
    int expected;
    // Used only when read is negative; it picks the setting to compare with expected.
    std::function<int(const SimDeviceSettings&)> setting = nullptr;
};

// Lets gtest print a failing case by its name instead of dumping its bytes.
void PrintTo(const CommandCase& c, std::ostream* out)
{
    *out << c.name;
}

// Each code matches a device of the default set (first byte 0x41, 0x43, 0x45, 0x4D, 0x73), so Find
// locates it in a fresh harness.
constexpr SimRadioCode kBlind{0x41, 0x1A, 0x01};
constexpr SimRadioCode kDimmer{0x43, 0x1A, 0x02};
constexpr SimRadioCode kSwitch{0x45, 0x1A, 0x03};
constexpr SimRadioCode kTwoChannel{0x4D, 0x1A, 0x04};
constexpr SimRadioCode kThermostat{0x73, 0x1A, 0x05};

// Link frame layout: command, length, the data, then two closing bytes, which are left out.
LinkPacket PacketOf(const Bytes& frame)
{
    LinkPacket packet;
    packet.command = frame.at(0);
    packet.length = frame.at(1);
    std::copy(frame.begin() + 2, frame.end() - 2, packet.data.begin());
    return packet;
}

// The status the device sends now, as the device screens receive it.
StatusPayload StatusThroughTheLink(SimHarness& sim, const SimRadioCode& code, uint8_t channel)
{
    // Both frames must come back, the acknowledgement and the status. If they do not, an empty
    // payload is returned and the failure is already recorded.
    const std::vector<Bytes> frames = SplitFrames(sim.Exchange(TelegramPacket(DeviceStatusRequest(code, channel), code)));
    EXPECT_EQ(frames.size(), 2u);
    if (frames.size() != 2)
        return {};
    const LinkPacket status = PacketOf(frames[1]);
    EXPECT_TRUE(IsDeviceStatusAnswer(status, code, channel));
    return StatusPayloadOf(status);
}

class SimDeviceCommandTest : public ::testing::TestWithParam<CommandCase> {};

TEST_P(SimDeviceCommandTest, TheCommandChangesTheDeviceAndItsNextStatus)
{
    const CommandCase& c = GetParam();
    SimHarness sim;
    CommandBytes bytes{};
    // GetFunctionCommand fills bytes with the group, the command, then the data bytes.
    ASSERT_EQ(Shipped().GetFunctionCommand(c.code[0], c.channel, c.function, c.index, bytes), kOk);
    // Patch offsets count from the first data byte, after group and command, which is why 2 is
    // added.
    for (const auto& [n, value] : c.patch)
        bytes[2 + n] = value;
    const LinkPacket packet = TelegramPacket(DeviceCommand(c.code, c.channel, bytes), c.code);

    // The central acknowledges, then the device (mode 0: it is to acknowledge).
    const std::vector<Bytes> frames = SplitFrames(sim.Exchange(packet));
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0], Encoded(CMD_ACK));
    // The command is sent with first byte 0, so the device answers with an acknowledgement rather
    // than data.
    EXPECT_EQ(PacketOf(frames[1]).data[telegram::kMode], kAcknowledge);

    const SimRadioDevice* device = sim.central.Devices().Find(c.code, c.channel);
    ASSERT_NE(device, nullptr);
    ASSERT_EQ(device->received.size(), 1u);
    // The device must have received exactly the bytes of the telegram that was sent.
    EXPECT_TRUE(std::equal(device->received[0].begin(), device->received[0].end(), packet.data.begin()));

    if (c.read >= 0) {
        const StatusPayload payload = StatusThroughTheLink(sim, c.code, c.channel);
        EXPECT_EQ(ReadFunctionValue(RecordOf(*device), c.read, payload), c.expected) << FunctionKey(c.read);
        // The next status echoes the group and command of the last command the device took.
        EXPECT_EQ(payload[simstatus::kLastGroup], bytes[0]);
        EXPECT_EQ(payload[simstatus::kLastCommand], bytes[1]);
    } else {
        // For a function that the status does not report, the device's own setting is checked
        // instead.
        EXPECT_EQ(c.setting(device->settings), c.expected);
    }
}

// Worked values: a position patched to 130 reads 100; the staircase bytes 0x01 and 0x2C read 300,
// high byte first; DeadTime's bytes 2 and 20 give 2 * 100 + 20 = 220 through its setting lambda; a
// stop leaves the blind at its starting 40.
INSTANTIATE_TEST_SUITE_P(
    Commands, SimDeviceCommandTest,
    ::testing::Values(
        CommandCase{"BlindUp", kBlind, 1, fn::kMainPos, 0, {}, fn::kMainPos, 100},
        CommandCase{"BlindDown", kBlind, 1, fn::kMainPos, 1, {}, fn::kMainPos, 0},
        CommandCase{"BlindStopStays", kBlind, 1, fn::kMainPos, 2, {}, fn::kMainPos, 40},
        CommandCase{"BlindToHalf", kBlind, 1, fn::kMainPos, 3, {}, fn::kMainPos, 50},
        CommandCase{"BlindToPatchedPosition", kBlind, 1, fn::kMainPos, 3, {{0, 130}}, fn::kMainPos, 100},
        CommandCase{"SunAutomaticOn", kBlind, 1, fn::kAutoSonne, 1, {}, fn::kAutoSonne, 1},
        CommandCase{"TimeAutomaticOff", kBlind, 1, fn::kAutoZeit, 0, {}, fn::kAutoZeit, 0},
        CommandCase{"WindAutomaticOn", kDimmer, 1, fn::kAutoWind, 1, {}, fn::kAutoWind, 1},
        CommandCase{"RunTime", kBlind, 1, fn::kLaufzeit, 0, {{0, 120}}, fn::kLaufzeit, 120},
        CommandCase{"SunPosition", kBlind, 1, fn::kSoPos, 0, {{1, 65}}, fn::kSoPos, 65},
        CommandCase{"VentilationOn", kBlind, 1, fn::kLuPosOnOff, 1, {}, fn::kLuPos, 20},
        CommandCase{"ReleaseOnRain", kBlind, 1, fn::kFrRegen, 1, {}, fn::kFrRegen, 1},
        CommandCase{"ReleaseOnWind", kBlind, 1, fn::kFrWind, 1, {}, fn::kFrWind, 1},
        CommandCase{"FunctionChange", kBlind, 1, fn::kFunktioChange, 0, {}, -1, 1,
                    [](const SimDeviceSettings& s) { return s.functionChanges; }},
        CommandCase{"SlatRunTime", kBlind, 1, fn::kJalLamLauf, 0, {{0, 13}}, fn::kJalLamLauf, 13},
        CommandCase{"SlatOnWindowX", kBlind, 1, fn::kJalWeX, 1, {}, fn::kJalWeX, 1},
        CommandCase{"SlatOnVentilation", kBlind, 1, fn::kJalWeLuPos, 1, {}, fn::kJalWeLuPos, 1},
        CommandCase{"SlatOnSun", kBlind, 1, fn::kJalWeSo, 1, {}, fn::kJalWeSo, 1},
        CommandCase{"SlatPosition", kBlind, 1, fn::kJalLamPos, 0, {{4, 80}}, fn::kJalLamPos, 80},
        CommandCase{"SlatOperation", kBlind, 1, fn::kJal, 1, {}, fn::kJal, 1},
        CommandCase{"ReversingFactor", kBlind, 1, fn::kJalRevFak, 0, {{0, 40}}, -1, 40,
                    [](const SimDeviceSettings& s) { return s.reversingFactor; }},
        CommandCase{"StopOnDown", kBlind, 1, fn::kJalWeStpAb, 1, {}, -1, 1,
                    [](const SimDeviceSettings& s) { return int(s.slatStopOnDown); }},
        CommandCase{"DeadTime", kBlind, 1, fn::kJalTotZeit, 0, {{0, 2}, {1, 20}}, -1, 220,
                    [](const SimDeviceSettings& s) { return s.deadTimeOption * 100 + s.deadTime; }},
        CommandCase{"DimmerOff", kDimmer, 1, fn::kMainPos, 0, {}, fn::kMainPos, 0},
        CommandCase{"DimmerToQuarter", kDimmer, 1, fn::kMainPos, 2, {}, fn::kMainPos, 25},
        CommandCase{"StaircaseLight", kDimmer, 1, fn::kTrp, 1, {}, fn::kTrp, 1},
        CommandCase{"StaircaseTime", kDimmer, 1, fn::kTrpCnt, 0, {{2, 0x01}, {3, 0x2C}}, fn::kTrpCnt, 300},
        CommandCase{"IntermediateOn", kDimmer, 1, fn::kZwi, 1, {}, fn::kZwi, 1},
        CommandCase{"IntermediateManual", kDimmer, 1, fn::kZwiManu, 1, {}, fn::kZwiManu, 1},
        CommandCase{"IntermediatePosition", kDimmer, 1, fn::kZwiPos, 0, {{1, 65}}, fn::kZwiPos, 65},
        CommandCase{"SwitchOff", kSwitch, 1, fn::kMainPos, 0, {}, fn::kMainPos, 0},
        CommandCase{"SwitchStaircaseTime", kSwitch, 1, fn::kTrpCnt, 0, {{2, 0x7F}, {3, 0xFF}}, fn::kTrpCnt, 32767},
        CommandCase{"TwoChannelBlindToHalf", kTwoChannel, 1, fn::kMainPos, 3, {}, fn::kMainPos, 50},
        CommandCase{"TwoChannelLightOn", kTwoChannel, 2, fn::kMainPos, 1, {}, fn::kMainPos, 1}),
    [](const ::testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

TEST(SimDevices, ACommandForOneChannelLeavesTheOtherAsItWas)
{
    SimRadioDevices devices;
    const SimDeviceSettings before = devices.Find(kTwoChannel, 1)->settings;
    // This command is sent to channel 2 only. Channel 1 keeps its settings and its received list
    // stays empty.
    SimTelegram on = Make(1, kTwoChannel, 2, 0x01, 0x01);
    (void)devices.Receive(on);
    EXPECT_EQ(devices.Find(kTwoChannel, 1)->settings, before);
    EXPECT_TRUE(devices.Find(kTwoChannel, 1)->received.empty());
    EXPECT_EQ(devices.Find(kTwoChannel, 2)->settings.position, 1);
    // Every channel: parameter 0xFF.
    (void)devices.Receive(Make(1, kTwoChannel, 0xFF, 0x01, 0x02));
    // A parameter of 0xFF reaches both channels, so command 0x02 leaves both at position 0.
    EXPECT_EQ(devices.Find(kTwoChannel, 1)->settings.position, 0);
    EXPECT_EQ(devices.Find(kTwoChannel, 2)->settings.position, 0);
}

TEST(SimDevices, AResetBringsBackTheFactorySettings)
{
    SimRadioDevices devices;
    SimRadioDevice& dimmer = *devices.Find(kDimmer);
    const SimDeviceSettings factory = dimmer.settings;
    SimTelegram toPosition = Make(1, kDimmer, 1, 0x01, 0x04);
    // The target position travels in the extension byte, and the intermediate position in the byte
    // after it.
    toPosition[telegram::kExtension] = 10;
    (void)devices.Receive(toPosition);
    SimTelegram intermediate = Make(1, kDimmer, 1, 0x05, 0x05);
    intermediate[telegram::kExtension + 1] = 90;
    (void)devices.Receive(intermediate);
    ASSERT_EQ(dimmer.settings.position, 10);
    ASSERT_EQ(dimmer.settings.intermediatePosition, 90);

    SimTelegram reset = Make(1, kDimmer, 1, 0x05, 0x06);
    reset[telegram::kExtension] = 2;
    (void)devices.Receive(reset);
    EXPECT_EQ(dimmer.settings.position, factory.position);
    EXPECT_EQ(dimmer.settings.intermediatePosition, factory.intermediatePosition);
    // A reset puts back the factory position and intermediate position, while counting resets and
    // keeping the extension byte as lastReset.
    EXPECT_EQ(dimmer.settings.resets, 1);
    EXPECT_EQ(dimmer.settings.lastReset, 2);
    // All three telegrams are recorded, the reset included.
    EXPECT_EQ(dimmer.received.size(), 3u);
}

TEST(SimDevices, CommandsOfAnotherKindAndTheThermostatChangeNothing)
{
    SimRadioDevices devices;
    const std::vector<SimRadioDevice> before = devices.Devices();
    (void)devices.Receive(Make(1, kDimmer, 1, 0x04, 0x06)); // slat position: a blind's command
    (void)devices.Receive(Make(1, kBlind, 1, 0x05, 0x06));  // reset: a dimmer's command
    (void)devices.Receive(Make(1, kThermostat, 1, 0x01, 0x01));
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(devices.Devices()[i].settings, before[i].settings) << i;
    // Nothing changes for any device, but the thermostat still records the telegram it was sent.
    EXPECT_EQ(devices.Find(kThermostat)->received.size(), 1u);
}

// ---- Teach keys ---------------------------------------------------------------------------------

SimConfig QuickKeys(std::vector<SimDeviceSpec> devices = DefaultSimDevices())
{
    SimConfig config;
    // The key result is made to come 50 ms after the key, so one Exchange in PressKey collects
    // both the acknowledgement and the result.
    config.keyResultDelay = Milliseconds(50);
    config.devices = std::move(devices);
    return config;
}

// Presses a teach key of the central; the data of the result frame that follows its
// acknowledgement.
Bytes PressKey(SimHarness& sim, uint8_t key)
{
    const std::vector<Bytes> frames = SplitFrames(sim.Exchange(Request(CMD_KEY, {key})));
    EXPECT_EQ(frames.size(), 2u);
    if (frames.size() != 2)
        return {};
    EXPECT_EQ(frames[0], Encoded(CMD_ACK));
    EXPECT_EQ(frames[1][0], CMD_KEY);
    // Returns only the result frame's data, without its command, length or closing bytes. An empty
    // result means the frame count was wrong, which is already recorded.
    return Bytes(frames[1].begin() + 2, frames[1].end() - 2);
}

void SendTeachTelegram(SimHarness& sim, uint8_t action, const SimRadioCode& code, uint8_t channel, TeachForm form)
{
    // The teach telegram's answer is discarded. Only its effect on the next key press is checked.
    const TelegramRequest request = TeachTelegram(action, {code[0], code[1], code[2], channel, 0}, form);
    (void)sim.Exchange(TelegramPacket(request, code));
}

// The device words of the central's memory as the program reads them: the word in use for the
// code and channel.
std::optional<DeviceWord> WordOf(const SimMemory& memory, const SimRadioCode& code, uint8_t channel)
{
    // The word area starts where the revision's layout says. It holds 81 words of 4 bytes, each
    // assembled little-endian.
    const uint32_t words = SimRevisionLayout::For(memory.Revision())->deviceWords;
    for (uint32_t i = 0; i < 81; ++i) {
        const uint32_t at = words + 4 * i;
        const DeviceWord word(static_cast<uint32_t>(memory.At(at)) | (memory.At(at + 1) << 8) | (memory.At(at + 2) << 16)
                              | (static_cast<uint32_t>(memory.At(at + 3)) << 24));
        // Each record is 7 bytes long, from 0x40 upwards, and its first three bytes are the device
        // code compared below.
        const uint32_t record = 0x40 + 7 * word.RecordIndex();
        const SimRadioCode address{memory.At(record), memory.At(record + 1), memory.At(record + 2)};
        // The first word that is in use and matches both code and channel is returned, so a freed
        // word never counts.
        if (word.InUse() && address == code && word.Channel() == channel)
            return word;
    }
    return std::nullopt;
}

std::vector<SimDeviceSpec> WithUntaught(SimDeviceSpecKind kind, const SimRadioCode& code)
{
    // The untaught device is appended after the default devices, so it is the only one teach-in
    // can pick.
    std::vector<SimDeviceSpec> specs = DefaultSimDevices();
    SimDeviceSpec spec;
    spec.kind = kind;
    spec.code = code;
    spec.taught = false;
    specs.push_back(spec);
    return specs;
}

constexpr SimRadioCode kNewBlind{0x41, 0x22, 0x33};
constexpr SimRadioCode kNewTwoChannel{0x4D, 0x44, 0x55};

TEST(SimTeachKeys, TeachInTakesTheFirstDeviceNotTaughtIntoTheDeviceWords)
{
    SimHarness sim(QuickKeys(WithUntaught(SimDeviceSpecKind::Blind, kNewBlind)));
    ASSERT_FALSE(WordOf(sim.central.Memory(), kNewBlind, 1));
    const int before = SimDeviceTable(sim.central.Memory()).InUseCount();

    // The result reads: outcome, key number, the device's code, then channel 1.
    EXPECT_EQ(PressKey(sim, 1), (Bytes{simkey::kTaughtIn, 1, 0x41, 0x22, 0x33, 1}));
    const std::optional<DeviceWord> word = WordOf(sim.central.Memory(), kNewBlind, 1);
    ASSERT_TRUE(word.has_value());
    // The in-use count grows by exactly one, and the words already taught stay where they were.
    EXPECT_EQ(SimDeviceTable(sim.central.Memory()).InUseCount(), before + 1);
    // The taught devices keep their words.
    EXPECT_TRUE(WordOf(sim.central.Memory(), kBlind, 1));
    EXPECT_TRUE(WordOf(sim.central.Memory(), kTwoChannel, 2));

    // Nobody is left to teach in.
    EXPECT_EQ(PressKey(sim, 1), (Bytes{simkey::kNoDevice, 1, 0, 0, 0, 0}));
}

TEST(SimTeachKeys, TeachTelegramsChooseTheDeviceAndItsChannels)
{
    SimHarness sim(QuickKeys(WithUntaught(SimDeviceSpecKind::TwoChannel, kNewTwoChannel)));
    // Extended form: every channel of the device goes into teach mode; each key takes one.
    SendTeachTelegram(sim, 1, kNewTwoChannel, 0, TeachForm::Extended);
    EXPECT_EQ(PressKey(sim, 1), (Bytes{simkey::kTaughtIn, 1, 0x4D, 0x44, 0x55, 1}));
    // Channel 0 in the extended form puts both channels into teach mode. Each key press takes one
    // channel, channel 1 first.
    EXPECT_EQ(PressKey(sim, 1), (Bytes{simkey::kTaughtIn, 1, 0x4D, 0x44, 0x55, 2}));
    EXPECT_TRUE(WordOf(sim.central.Memory(), kNewTwoChannel, 1));
    EXPECT_TRUE(WordOf(sim.central.Memory(), kNewTwoChannel, 2));

    // Direct form to a device already taught: the central says so and changes nothing.
    const SimImage before = sim.central.Memory().Image();
    SendTeachTelegram(sim, 1, kDimmer, 1, TeachForm::Direct);
    EXPECT_EQ(PressKey(sim, 1), (Bytes{simkey::kAlreadyTaught, 1, 0x43, 0x1A, 0x02, 1}));
    EXPECT_EQ(sim.central.Memory().Image(), before);
    // The already-taught dimmer still received the teach telegram, shown by the teach group in its
    // last telegram.
    EXPECT_EQ(sim.central.Devices().Find(kDimmer)->received.back()[telegram::kGroup], telegram::kTeachGroup);
}

TEST(SimTeachKeys, TeachOutFreesTheDevicesWord)
{
    SimHarness sim(QuickKeys());
    SendTeachTelegram(sim, 2, kDimmer, 1, TeachForm::Direct);
    // Teach-out of the dimmer frees only its own word; the blind's word stays.
    EXPECT_EQ(PressKey(sim, 2), (Bytes{simkey::kTaughtOut, 2, 0x43, 0x1A, 0x02, 1}));
    EXPECT_FALSE(WordOf(sim.central.Memory(), kDimmer, 1));
    EXPECT_TRUE(WordOf(sim.central.Memory(), kBlind, 1));

    // Again: it is no longer taught.
    SendTeachTelegram(sim, 2, kDimmer, 1, TeachForm::Direct);
    EXPECT_EQ(PressKey(sim, 2), (Bytes{simkey::kNotTaught, 2, 0x43, 0x1A, 0x02, 1}));

    // Without a teach telegram the last taught device goes; teach-in brings the dimmer back.
    EXPECT_EQ(PressKey(sim, 2), (Bytes{simkey::kTaughtOut, 2, 0x73, 0x1A, 0x05, 1}));
    // With no teach telegram, key 2 takes out the last taught device of the default set, the
    // thermostat at 0x73.
    EXPECT_FALSE(WordOf(sim.central.Memory(), kThermostat, 1));
    // The dimmer is now the first device not taught, so teach-in picks it again.
    EXPECT_EQ(PressKey(sim, 1), (Bytes{simkey::kTaughtIn, 1, 0x43, 0x1A, 0x02, 1}));
    EXPECT_TRUE(WordOf(sim.central.Memory(), kDimmer, 1));
}

TEST(SimTeachKeys, AFullTableAndTheOtherKeys)
{
    SimHarness sim(QuickKeys(WithUntaught(SimDeviceSpecKind::Blind, kNewBlind)));
    SimMemory& memory = sim.central.Memory();
    const uint32_t words = SimRevisionLayout::For(14)->deviceWords;
    // Setting bit 0x80 in byte 1 of all 81 words makes the table read as full, so teach-in reports
    // kTableFull and writes nothing.
    for (uint32_t i = 0; i < 81; ++i)
        memory.Write(words + 4 * i + 1, {static_cast<uint8_t>(memory.At(words + 4 * i + 1) | 0x80)});
    const SimImage full = memory.Image();
    EXPECT_EQ(PressKey(sim, 1), (Bytes{simkey::kTableFull, 1, 0x41, 0x22, 0x33, 1}));
    EXPECT_EQ(memory.Image(), full);

    SendTeachTelegram(sim, 1, kBlind, 1, TeachForm::Direct);
    ASSERT_EQ(sim.central.Devices().Find(kBlind)->teachMode, SimTeachAction::TeachIn);
    // Key 3 ends the blind's teach mode and reports zeros for the code. Key 7 is not a known key;
    // neither key changes memory.
    EXPECT_EQ(PressKey(sim, 3), (Bytes{simkey::kTeachModeEnded, 3, 0, 0, 0, 0}));
    EXPECT_FALSE(sim.central.Devices().Find(kBlind)->teachMode.has_value());
    EXPECT_EQ(PressKey(sim, 7), (Bytes{simkey::kUnknownKey, 7, 0, 0, 0, 0}));
    EXPECT_EQ(memory.Image(), full);
}

TEST(SimTeachKeys, AGivenResultTypeLeavesTheTableAlone)
{
    SimConfig config = QuickKeys(WithUntaught(SimDeviceSpecKind::Blind, kNewBlind));
    config.keyResultType = 11;
    SimHarness sim(config);
    const SimImage before = sim.central.Memory().Image();
    // A set result type is reported as given, with the first device's code, and no teach-in
    // happens, so the table is unchanged.
    EXPECT_EQ(PressKey(sim, 1), (Bytes{11, 1, 0x41, 0x1A, 0x01, 1}));
    EXPECT_EQ(sim.central.Memory().Image(), before);
}

// ---- What the user describes ----------------------------------------------------------------------

struct SpecCase {
    const char* text;
    bool ok;
    SimDeviceSpec expected;
};

class SimDeviceSpecTest : public ::testing::TestWithParam<SpecCase> {};

TEST_P(SimDeviceSpecTest, ReadsKindCodeAndSettings)
{
    SimDeviceSpec spec;
    // Preset to 0xEE so that a text the parser rejects can be seen to leave the spec's code
    // unchanged.
    spec.code = {0xEE, 0xEE, 0xEE};
    const std::string error = ParseSimDeviceSpec(GetParam().text, spec);
    EXPECT_EQ(error.empty(), GetParam().ok) << error;
    if (GetParam().ok)
        EXPECT_EQ(spec, GetParam().expected);
    else
        EXPECT_EQ(spec.code, (std::array<uint8_t, 3>{0xEE, 0xEE, 0xEE})) << "a wrong text changes nothing";
}

SimDeviceSpec Spec(SimDeviceSpecKind kind, std::array<uint8_t, 3> code)
{
    SimDeviceSpec spec;
    spec.kind = kind;
    spec.code = code;
    return spec;
}

SimDeviceSpec With(SimDeviceSpec spec, const std::function<void(SimDeviceSpec&)>& change)
{
    change(spec);
    return spec;
}

// Hex bytes may be in either case ("aB" gives 0xAB), ver=17 is stored as 0x17, and temp=-3.5 as
// -35 tenths. Rejected texts: a missing code byte, an unknown kind, a three-digit or non-hex byte,
// a switch position of 2, a position of 101, a temperature of 90, and an unknown key.
INSTANTIATE_TEST_SUITE_P(
    Texts, SimDeviceSpecTest,
    ::testing::Values(
        SpecCase{"blind:41:12:34", true, Spec(SimDeviceSpecKind::Blind, {0x41, 0x12, 0x34})},
        SpecCase{"dimmer:43:aB:0c:pos=30:ver=17", true,
                 With(Spec(SimDeviceSpecKind::Dimmer, {0x43, 0xAB, 0x0C}),
                      [](SimDeviceSpec& s) { s.position = 30; s.version = 0x17; })},
        SpecCase{"switch:45:00:01:pos=1:untaught", true,
                 With(Spec(SimDeviceSpecKind::Switch, {0x45, 0x00, 0x01}),
                      [](SimDeviceSpec& s) { s.position = 1; s.taught = false; })},
        SpecCase{"two-channel:4D:10:20", true, Spec(SimDeviceSpecKind::TwoChannel, {0x4D, 0x10, 0x20})},
        SpecCase{"thermostat:73:01:02:temp=-3.5", true,
                 With(Spec(SimDeviceSpecKind::Thermostat, {0x73, 0x01, 0x02}),
                      [](SimDeviceSpec& s) { s.temperatureTenths = -35; })},
        SpecCase{"sensor:69:0A:1B", true, Spec(SimDeviceSpecKind::Sensor, {0x69, 0x0A, 0x1B})},
        SpecCase{"blind:41:12", false, {}},
        SpecCase{"lamp:41:12:34", false, {}},
        SpecCase{"blind:41:12:345", false, {}},
        SpecCase{"blind:41:12:3G", false, {}},
        SpecCase{"switch:45:00:01:pos=2", false, {}},
        SpecCase{"blind:41:12:34:pos=101", false, {}},
        SpecCase{"thermostat:73:01:02:temp=90", false, {}},
        SpecCase{"blind:41:12:34:colour=red", false, {}}));

TEST(SimDevices, TheDevicesOfTheSpecsStandAsDescribedAndTheUntaughtHaveNoWord)
{
    std::vector<SimDeviceSpec> specs;
    for (const char* text : {"thermostat:73:01:02:temp=-3.5", "switch:45:00:01:pos=0:untaught", "blind:47:05:06:pos=15"}) {
        SimDeviceSpec spec;
        ASSERT_EQ(ParseSimDeviceSpec(text, spec), "");
        specs.push_back(spec);
    }
    SimHarness sim(QuickKeys(specs));
    const auto& devices = sim.central.Devices().Devices();
    ASSERT_EQ(devices.size(), 3u);
    // -3.5 degrees becomes -35 tenths, stored as (-35 + 400) / 5 = 73, and the catalogue later
    // reads that same 73.
    EXPECT_EQ(devices[0].settings.temperature, (-35 + 400) / 5);
    EXPECT_EQ(devices[1].settings.position, 0);
    EXPECT_EQ(devices[2].settings.position, 15);
    const SimMemory& memory = sim.central.Memory();
    EXPECT_TRUE(WordOf(memory, {0x73, 0x01, 0x02}, 1));
    EXPECT_FALSE(WordOf(memory, {0x45, 0x00, 0x01}, 1));
    EXPECT_TRUE(WordOf(memory, {0x47, 0x05, 0x06}, 1));
    // Without a sensor among them the sensor takes the word after the devices.
    EXPECT_TRUE(WordOf(memory, SimSensor::kDefaultCode, 1));
    // Three words are in use: the thermostat, the blind and the added sensor. The untaught switch
    // has none.
    EXPECT_EQ(SimDeviceTable(sim.central.Memory()).InUseCount(), 3);
    // The thermostat's temperature reads in degrees through the catalogue.
    const StatusPayload payload = StatusThroughTheLink(sim, {0x73, 0x01, 0x02}, 1);
    EXPECT_EQ(ReadFunctionValue(RecordOf(devices[0]), fn::kMainPos, payload), 73); // -3.5 degrees
}

TEST(SimDevices, ADeviceFileListsOneDeviceALine)
{
    const std::string path = ::testing::TempDir() + "/quillon-sim-devices.txt";
    {
        std::ofstream file(path);
        // Comment lines, empty lines, CRLF line ends and spaces around a spec are all skipped.
        file << "# the test's devices\r\n\r\n  blind:41:12:34  \r\nsensor:69:01:02\n";
    }
    std::vector<SimDeviceSpec> specs;
    ASSERT_EQ(ReadSimDeviceFile(path, specs), "");
    EXPECT_EQ(specs, (std::vector<SimDeviceSpec>{Spec(SimDeviceSpecKind::Blind, {0x41, 0x12, 0x34}),
                                                 Spec(SimDeviceSpecKind::Sensor, {0x69, 0x01, 0x02})}));
    {
        std::ofstream file(path);
        file << "blind:41:12:34\nblind:41\n";
    }
    std::vector<SimDeviceSpec> none;
    const std::string error = ReadSimDeviceFile(path, none);
    EXPECT_NE(error.find(":2:"), std::string::npos) << error;
    EXPECT_TRUE(none.empty());
}

} // namespace
} // namespace quillon::test
