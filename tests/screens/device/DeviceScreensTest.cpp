/*
 * Checks device screens 20 to 23, and moving between them and 24, against a simulated central.
 * Each screen is described by a ScreenPlan, a top-to-bottom list of rows. FirstButton and
 * EditIndex turn a row into its index in the window's button and edit pools by counting what the
 * rows above it own. DeviceScreensTest builds expected results from the catalogue: command
 * telegrams, value texts and the status line. Most tests call OpenWithDevice first, which runs
 * OpenOn and then ChooseDevice. They then click, type or choose, call Settle, and compare what the
 * simulated device received or what the page shows.
 */
#include "DeviceScreenFixture.h"

#include "CMyButton.h"
#include "CMyStatic.h"
#include "CSpeicherManager.h"
#include "DeviceCatalogue.h"
#include "DeviceChoice.h"
#include "DisplayText.h"
#include "ListRows.h"
#include "MessageTexts.h"
#include "SimFaults.h"
#include "TextEncoding.h"
#include "TextHelpers.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstdio>
#include <map>

namespace quillon {
namespace {

using test::DeviceScreenFixture;

// How each row of a device screen works its function, from top to bottom.
enum class Kind { Pair, Single, Set, OptionSet, Choice };
// One row of a device screen. `function` is the catalogue function index the row works. `kind`
// fixes how many buttons the row owns and whether it owns an edit. `placeholderObject` is the
// screen text object shown when the catalogue gives no value text.
struct RowPlan {
    int function;
    Kind kind;
    int placeholderObject = 3;
};
// The order of `rows` must match the screen from top to bottom, because FirstButton and EditIndex
// sum over the rows above.
struct ScreenPlan {
    int number;
    SimDeviceKind device; // the kind of device the screen is for
    std::vector<RowPlan> rows;
};

// Seven Pair rows, so the rows own buttons 1 to 14 in pairs and the screen has no edits.
const ScreenPlan kAuto{20, SimDeviceKind::Blind,
                       {{0, Kind::Pair}, {1, Kind::Pair}, {2, Kind::Pair}, {3, Kind::Pair}, {4, Kind::Pair},
                        {5, Kind::Pair}, {6, Kind::Pair}}};
// The Set rows 0, 1 and 3 own edits 0, 1 and 2. Each row has its own placeholder object.
const ScreenPlan kSpecial{21, SimDeviceKind::Blind,
                          {{7, Kind::Set, 3}, {8, Kind::Set, 8}, {9, Kind::Pair, 13}, {10, Kind::Set, 16},
                           {11, Kind::Pair, 21}, {12, Kind::Pair, 25}, {13, Kind::Single, 30}}};
// The functions are not in ascending order. Rows 5 to 8 own edits 0 to 3. Row 8, an OptionSet,
// also uses the option combo (Combo(1)).
const ScreenPlan kBlind{22, SimDeviceKind::Blind,
                        {{24, Kind::Pair}, {22, Kind::Pair}, {18, Kind::Pair}, {17, Kind::Pair}, {20, Kind::Pair},
                         {23, Kind::Set}, {19, Kind::Set}, {16, Kind::Set}, {21, Kind::OptionSet}}};
// The last row, a Choice, is the reset row the reset test clicks. Its kind is picked in Combo(1).
const ScreenPlan kDimmer{23, SimDeviceKind::Dimmer,
                         {{25, Kind::Pair}, {26, Kind::Set}, {27, Kind::Pair}, {28, Kind::Pair}, {29, Kind::Set},
                          {30, Kind::Choice}}};

// Linear search over the four plans. Any other number, such as 24, throws std::out_of_range.
const ScreenPlan& Plan(int number)
{
    for (const ScreenPlan* plan : {&kAuto, &kSpecial, &kBlind, &kDimmer})
        if (plan->number == number)
            return *plan;
    throw std::out_of_range("no such device screen");
}

// A Pair row has two buttons, for catalogue commands 0 and 1. Every other kind has one button, for
// command 0.
int ButtonsOf(Kind kind)
{
    return kind == Kind::Pair ? 2 : 1;
}

// Pool index of the first button of row r (the read-status button is button 0).
int FirstButton(const ScreenPlan& plan, int row)
{
    // Counting starts at 1 because button 0 is the read-status button. Example: kBlind row 5
    // follows five Pair rows, so 1 + 5 * 2 = 11.
    int index = 1;
    for (int r = 0; r < row; ++r)
        index += ButtonsOf(plan.rows[static_cast<std::size_t>(r)].kind);
    return index;
}

// Pool index of the edit of row r.
int EditIndex(const ScreenPlan& plan, int row)
{
    // Only Set and OptionSet rows own an edit. Example: kSpecial row 3 follows two Set rows and
    // one Pair row, so its edit is 2.
    int index = 0;
    for (int r = 0; r < row; ++r) {
        const Kind kind = plan.rows[static_cast<std::size_t>(r)].kind;
        index += kind == Kind::Set || kind == Kind::OptionSet ? 1 : 0;
    }
    return index;
}

// Used so that a failed comparison prints readable bytes. Each pair needs four chars: two digits,
// a space and the terminator. An empty vector gives an empty string.
std::string Hex(const std::vector<uint8_t>& bytes)
{
    std::string text;
    for (const uint8_t b : bytes) {
        char pair[4];
        std::snprintf(pair, sizeof pair, "%02X ", b);
        text += pair;
    }
    return text;
}

// Combines gtest with the window fixture, so tests can use the fixture's helpers directly.
class DeviceScreensTest : public ::testing::Test, public DeviceScreenFixture {
protected:
    // Returns the code of the first simulated device of `kind`. If there is none, it records a
    // failure and returns a default code, so the test goes on and fails later with more detail.
    [[nodiscard]] SimRadioCode CodeOf(SimDeviceKind kind) const
    {
        for (const SimRadioDevice& device : Radio().Devices())
            if (device.kind == kind)
                return device.code;
        ADD_FAILURE() << "the simulator has no such device";
        return {};
    }
    // Returns `devices.size()` when the code is not among the simulator's devices.
    [[nodiscard]] std::size_t IndexOf(const SimRadioCode& code) const
    {
        const auto& devices = Radio().Devices();
        for (std::size_t i = 0; i < devices.size(); ++i)
            if (devices[i].code == code)
                return i;
        return devices.size();
    }
    // Opens the screen with its kind of device chosen.
    ChosenDevice OpenWithDevice(const ScreenPlan& plan)
    {
        // The screen must be open before a device can be chosen, and the device must be chosen
        // before the page has a selection.
        OpenOn(plan.number);
        ChooseDevice(CodeOf(plan.device));
        const std::optional<ChosenDevice> chosen = Page().SelectedDevice();
        EXPECT_TRUE(chosen.has_value());
        // value_or lets a missing selection show up as a failed expectation instead of an
        // exception.
        return chosen.value_or(ChosenDevice{});
    }
    [[nodiscard]] const DeviceTypeRecord* Record(const ChosenDevice& device) const
    {
        // Looks up the type record by type code and the mask of the device's channel. The result
        // can be null, which callers assert against.
        return dialog->Catalogue().FindDeviceType(device.TypeCode(), ChannelToMask(device.channel));
    }
    // The telegram the catalogue's command k of the function makes for the device.
    [[nodiscard]] std::vector<uint8_t> CatalogueTelegram(const ChosenDevice& device, int function, int k,
                                                         const std::map<int, uint8_t>& patched = {}) const
    {
        // The catalogue's command k of the function. A return other than 0 is a failure.
        CommandBytes command{};
        EXPECT_EQ(dialog->Catalogue().GetFunctionCommand(device.TypeCode(), device.channel, function, k, command), 0);
        // Data byte d sits at command byte d + 2. For example, {4, 100} writes command[6] = 100.
        for (const auto& [data, value] : patched)
            command[static_cast<std::size_t>(data) + 2] = value;
        // The telegram is laid out as 1, the three code bytes, the channel and then the command
        // bytes.
        std::vector<uint8_t> telegram{1, device.code[0], device.code[1], device.code[2],
                                      static_cast<uint8_t>(device.channel)};
        telegram.insert(telegram.end(), command.begin(), command.end());
        return telegram;
    }
    [[nodiscard]] std::vector<uint8_t> LastReceived(const SimRadioCode& code, std::size_t before) const
    {
        const std::vector<SimTelegram> received = CommandsReceivedBy(code);
        // Exactly one new command since `before` is required. Any other count returns empty, whose
        // Hex ("") cannot match a non-empty expected telegram.
        if (received.size() != before + 1)
            return {};
        // Keeps bytes from the start up to kExtension + kExtensionLength and drops anything after
        // them.
        return {received.back().begin(), received.back().begin() + telegram::kExtension + telegram::kExtensionLength};
    }
    [[nodiscard]] std::string Placeholder(int object) const { return ScreenText(object, 0); }
    // The status line as the page's template makes it from the catalogue's texts.
    [[nodiscard]] std::string ExpectedStatusLine(const ChosenDevice& device, const StatusPayload& payload,
                                                 int templateObject, int emptyObject, bool versionAlways) const
    {
        // Both texts come from the same payload the page was given.
        std::string position = CatalogueText(device, fn::kMainPos, payload);
        std::string version = CatalogueText(device, fn::kVer, payload);
        if (!version.empty() || versionAlways) {
            // The version text is read as hex and shown as high nibble "." low nibble, so "23"
            // becomes "2.3". With versionAlways and no version text, t is 0 and the line shows
            // "0.0" instead of the placeholder.
            const uint32_t t = version.empty() ? 0 : ParseHex32(version);
            version = std::to_string((t >> 4) & 0xF) + "." + std::to_string(t & 0xF);
        }
        // Every %e is replaced by the position and every %f by the version, or by the empty
        // placeholder when a value is empty.
        std::string line = ScreenText(templateObject, 0);
        for (const auto& [mark, value] : {std::pair<std::string, std::string>{"%e", position}, {"%f", version}}) {
            const std::string shown = value.empty() ? Placeholder(emptyObject) : value;
            // The search resumes after the inserted text, so a replacement that itself contains
            // the mark is not replaced again.
            for (std::size_t at = line.find(mark); at != std::string::npos; at = line.find(mark, at + shown.size()))
                line.replace(at, mark.size(), shown);
        }
        return line;
    }
};

// The parameter is the screen number.
class DeviceValuesTest : public DeviceScreensTest, public ::testing::WithParamInterface<int> {};

// The value fields show what the catalogue reads from the status the device sent.
TEST_P(DeviceValuesTest, ValueFieldsShowTheCatalogueTextsOfTheDevicesStatus)
{
    const ScreenPlan& plan = Plan(GetParam());
    const ChosenDevice device = OpenWithDevice(plan);
    // The status the simulator currently holds for the device's channel. It is the same status the
    // page was answered with when the device was chosen.
    const StatusPayload payload =
        PayloadOf(Radio().StatusOf(IndexOf(device.code), static_cast<uint8_t>(device.channel)));

    int known = 0;
    for (std::size_t r = 0; r < plan.rows.size(); ++r) {
        const std::string expected = CatalogueText(device, plan.rows[r].function, payload);
        // Counting known values keeps the test from passing when every row shows only its
        // placeholder.
        known += expected.empty() ? 0 : 1;
        EXPECT_EQ(ValueText(static_cast<int>(r)), expected.empty() ? Placeholder(plan.rows[r].placeholderObject) : expected)
            << "row " << r;
    }
    EXPECT_GT(known, 0) << "the device gave no value the screen shows";
    const bool special = plan.number == 21;
    // Screen 21 builds its status line from text objects 34 and 35. The others use 7 and 3. Only
    // screen 20 shows the version even when the device gives none.
    EXPECT_EQ(StatusText(), ExpectedStatusLine(device, payload, special ? 34 : 7, special ? 35 : 3, plan.number == 20));
    // Nothing on the way may have opened a message box.
    EXPECT_TRUE(boxes.Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Screens, DeviceValuesTest, ::testing::Values(20, 21, 22, 23));

class DeviceCommandsTest : public DeviceScreensTest, public ::testing::WithParamInterface<int> {};

// Every command button the device has sends its catalogue telegram, as the device receives it;
// the buttons of functions the device lacks stay disabled.
TEST_P(DeviceCommandsTest, EachCommandButtonSendsTheCataloguesTelegram)
{
    const ScreenPlan& plan = Plan(GetParam());
    const ChosenDevice device = OpenWithDevice(plan);
    const DeviceTypeRecord* record = Record(device);
    ASSERT_NE(record, nullptr);
    int sent = 0;
    for (std::size_t r = 0; r < plan.rows.size(); ++r) {
        const RowPlan& row = plan.rows[r];
        // Only Pair and Single rows are plain command buttons. Set, OptionSet and Choice rows need
        // a typed value or a choice and are tested separately.
        if (row.kind != Kind::Pair && row.kind != Kind::Single)
            continue;
        for (int k = 0; k < ButtonsOf(row.kind); ++k) {
            CMyButton* button = Button(FirstButton(plan, static_cast<int>(r)) + k);
            // Whether the device type supports the function decides whether the button may be
            // enabled. Disabled buttons are not clicked.
            const bool has = FunctionEnabled(record->flags, row.function);
            EXPECT_EQ(button->isEnabled(), has) << "row " << r;
            if (!has)
                continue;
            // The count before the click lets LastReceived insist on exactly one new command.
            const std::size_t before = CommandsReceivedBy(device.code).size();
            Click(button);
            Settle();
            EXPECT_EQ(Hex(LastReceived(device.code, before)), Hex(CatalogueTelegram(device, row.function, k)))
                << "row " << r << " command " << k;
            ++sent;
        }
    }
    // At least one command must have been sent, so that a device type with no functions cannot
    // pass.
    EXPECT_GT(sent, 0);
    EXPECT_TRUE(boxes.Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Screens, DeviceCommandsTest, ::testing::Values(20, 21, 22, 23));

class DeviceEffectTest : public DeviceScreensTest, public ::testing::WithParamInterface<int> {};

// After a command the page asks the device again: each value field shows what the catalogue reads
// from the device's new status, and the commands did change what the device reports.
TEST_P(DeviceEffectTest, TheStatusAfterACommandShowsItsEffect)
{
    const ScreenPlan& plan = Plan(GetParam());
    const ChosenDevice device = OpenWithDevice(plan);
    // Re-reads the simulator on each call, so the value after a command reflects the device's new
    // state.
    const auto status = [&] {
        return PayloadOf(Radio().StatusOf(IndexOf(device.code), static_cast<uint8_t>(device.channel)));
    };
    const StatusPayload first = status();
    int changed = 0;
    for (std::size_t r = 0; r < plan.rows.size(); ++r) {
        const RowPlan& row = plan.rows[r];
        // Only Pair rows whose function the device type has are clicked.
        if (row.kind != Kind::Pair || !FunctionEnabled(Record(device)->flags, row.function))
            continue;
        // The button that is not the shown state: "on" when it shows off and the other way round.
        for (int k = ButtonsOf(row.kind) - 1; k >= 0; --k) {
            // Taken before each click, so `changed` counts each click that altered the row's text.
            const std::string before = ValueText(static_cast<int>(r));
            Click(Button(FirstButton(plan, static_cast<int>(r)) + k));
            Settle();
            const std::string expected = CatalogueText(device, row.function, status());
            EXPECT_EQ(ValueText(static_cast<int>(r)), expected.empty() ? Placeholder(row.placeholderObject) : expected)
                << "row " << r << " command " << k;
            changed += ValueText(static_cast<int>(r)) != before ? 1 : 0;
        }
    }
    EXPECT_GT(changed, 0) << "no command changed what the page shows";
    // The simulated device's status must differ from the one read when the device was chosen.
    EXPECT_NE(status(), first);
    EXPECT_TRUE(boxes.Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Screens, DeviceEffectTest, ::testing::Values(20, 21, 22, 23));

// One typed value for a Set or OptionSet row. `data` maps a data byte index to the byte expected
// there, which is then patched into command 0 of the row's function.
struct PatchCase {
    const char* label;
    int screen;
    int row;
    const char* edit;
    int option; // entry of the row's option combo, -1 for none
    std::map<int, uint8_t> data; // the data bytes the value goes into; empty: nothing is sent
};

// gtest prints the label for a case instead of a byte dump of the struct.
void PrintTo(const PatchCase& c, std::ostream* os)
{
    *os << c.label;
}

class DevicePatchTest : public DeviceScreensTest, public ::testing::WithParamInterface<PatchCase> {};

// A set button sends command 0 of its function with the typed value in its data bytes.
TEST_P(DevicePatchTest, SetButtonsSendTheTypedValue)
{
    const PatchCase& c = GetParam();
    const ScreenPlan& plan = Plan(c.screen);
    const ChosenDevice device = OpenWithDevice(plan);
    const int function = plan.rows[static_cast<std::size_t>(c.row)].function;
    // Types into the row's own edit, found by its pool index.
    TypeOver(dialog->Pools().edits.At(EditIndex(plan, c.row)), QString::fromUtf8(c.edit));
    // Combo(1) is the option combo. Combo(0) is the type filter.
    if (c.option >= 0)
        Choose(Combo(1), c.option);
    const std::size_t before = CommandsReceivedBy(device.code).size();
    // The row's first button is its set button.
    Click(Button(FirstButton(plan, c.row)));
    Settle();
    if (c.data.empty())
        EXPECT_EQ(CommandsReceivedBy(device.code).size(), before);
    else
        EXPECT_EQ(Hex(LastReceived(device.code, before)), Hex(CatalogueTelegram(device, function, 0, c.data)));
}

// The table shows how typed values are converted. Slat position is clamped to 0..100. Slat run
// time is taken in tenths: "0.9" gives 9, and "1,25" gives 13 with a comma as the decimal
// separator. It is capped at 63, and "-2" also gives 63. Dimming time is tenths in two bytes:
// "180.0" gives 1800 = 0x0708, and "3276.8" or "-1" give 0x7FFF. Without an option, dead time
// sends nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, DevicePatchTest,
    ::testing::Values(PatchCase{"SlatPosition", 22, 5, "100", -1, {{4, 100}}},
                      PatchCase{"SlatPositionAbove100", 22, 5, "101", -1, {{4, 100}}},
                      PatchCase{"SlatPositionNegative", 22, 5, "-3", -1, {{4, 0}}},
                      PatchCase{"ReversingFactor", 22, 6, "55", -1, {{0, 55}}},
                      PatchCase{"ReversingFactorNotANumber", 22, 6, "abc", -1, {{0, 0}}},
                      PatchCase{"SlatRunTime", 22, 7, "0.9", -1, {{0, 9}}},
                      PatchCase{"SlatRunTimeWithComma", 22, 7, "1,25", -1, {{0, 13}}},
                      PatchCase{"SlatRunTimeAbove63", 22, 7, "7", -1, {{0, 63}}},
                      PatchCase{"SlatRunTimeNegative", 22, 7, "-2", -1, {{0, 63}}},
                      PatchCase{"DeadTime", 22, 8, "30", 2, {{0, 2}, {1, 1}}},
                      PatchCase{"DeadTime400", 22, 8, "400", 0, {{0, 0}, {1, 20}}},
                      PatchCase{"DeadTimeAbove50", 22, 8, "2000", 3, {{0, 3}, {1, 50}}},
                      PatchCase{"DeadTimeNegative", 22, 8, "-40", 1, {{0, 1}, {1, 50}}},
                      PatchCase{"DeadTimeWithoutOption", 22, 8, "400", -1, {}},
                      PatchCase{"DimmingTimeZero", 23, 1, "0", -1, {{2, 0}, {3, 1}}},
                      PatchCase{"DimmingTime", 23, 1, "180.0", -1, {{2, 0x07}, {3, 0x08}}},
                      PatchCase{"DimmingTimeWithComma", 23, 1, "25,5", -1, {{2, 0}, {3, 255}}},
                      PatchCase{"DimmingTimeLimit", 23, 1, "3276.8", -1, {{2, 127}, {3, 255}}},
                      PatchCase{"DimmingTimeNegative", 23, 1, "-1", -1, {{2, 127}, {3, 255}}},
                      PatchCase{"IntermediatePosition", 23, 4, "50", -1, {{1, 50}}},
                      PatchCase{"IntermediatePositionAbove100", 23, 4, "150", -1, {{1, 100}}},
                      PatchCase{"RunTime", 21, 0, "45", -1, {{0, 45}}},
                      PatchCase{"SunPosition", 21, 1, "30", -1, {{1, 30}}},
                      PatchCase{"VentilationPosition", 21, 3, "20", -1, {{1, 20}}}),
    [](const ::testing::TestParamInfo<PatchCase>& info) { return std::string(info.param.label); });

// A typed value for a row of screen 21. `sent` says whether exactly one command must go out.
struct RangeCase {
    const char* label;
    int row;
    const char* edit;
    bool sent;
};

void PrintTo(const RangeCase& c, std::ostream* os)
{
    *os << c.label;
}

class DeviceRangeTest : public DeviceScreensTest, public ::testing::WithParamInterface<RangeCase> {};

// Screen 21 sends a typed value only within the function's range; otherwise a box gives the range.
TEST_P(DeviceRangeTest, ValuesOutsideTheDevicesRangeAreRefused)
{
    const RangeCase& c = GetParam();
    const ChosenDevice device = OpenWithDevice(kSpecial);
    const int function = kSpecial.rows[static_cast<std::size_t>(c.row)].function;
    // The function's minimum and maximum come from the device type's record. `at` throws if the
    // function index is beyond the record.
    const FunctionRecord& range = Record(device)->functions.at(static_cast<std::size_t>(function));
    TypeOver(dialog->Pools().edits.At(EditIndex(kSpecial, c.row)), QString::fromUtf8(c.edit));
    const std::size_t before = CommandsReceivedBy(device.code).size();
    Click(Button(FirstButton(kSpecial, c.row)));
    Settle();
    EXPECT_EQ(CommandsReceivedBy(device.code).size(), before + (c.sent ? 1 : 0));
    if (c.sent) {
        EXPECT_TRUE(boxes.Messages().empty());
        return;
    }
    // Text object 36 holds two %d marks, filled in order with minimum and maximum.
    std::string expected = ScreenText(36, 0);
    for (const int32_t bound : {range.minimum, range.maximum})
        expected.replace(expected.find("%d"), 2, std::to_string(bound));
    // A refused value gives exactly one box, with the error icon.
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_EQ(BoxTexts()[0], expected);
    EXPECT_EQ(boxes.Messages()[0].icon, MessageIcon::Error);
}

// Run time accepts 1 to 255 and refuses 0, 256 and an empty edit.
INSTANTIATE_TEST_SUITE_P(Table, DeviceRangeTest,
                         ::testing::Values(RangeCase{"RunTimeBelow", 0, "0", false},
                                           RangeCase{"RunTimeLowest", 0, "1", true},
                                           RangeCase{"RunTimeHighest", 0, "255", true},
                                           RangeCase{"RunTimeAbove", 0, "256", false},
                                           RangeCase{"RunTimeEmpty", 0, "", false},
                                           RangeCase{"SunPositionAbove", 1, "101", false},
                                           RangeCase{"VentilationNegative", 3, "-1", false}),
                         [](const ::testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.label); });

// `change` edits the status frame before it is delivered. `accepted` says whether the status line
// must then show the frame's main position.
struct FilterCase {
    const char* label;
    std::function<void(LinkPacket&)> change;
    bool accepted;
};

void PrintTo(const FilterCase& c, std::ostream* os)
{
    *os << c.label;
}

class DeviceStatusFilterTest : public DeviceScreensTest, public ::testing::WithParamInterface<FilterCase> {};

// Only the chosen device's status answer on its channel changes what the screen shows.
TEST_P(DeviceStatusFilterTest, OnlyTheChosenDevicesStatusIsShown)
{
    const ChosenDevice device = OpenWithDevice(kBlind);
    const std::string before = StatusText();
    StatusPayload payload = PayloadOf(Radio().StatusOf(IndexOf(device.code), static_cast<uint8_t>(device.channel)));
    // Choosing 8 when the position is 7, and 7 otherwise, guarantees that the new position differs
    // from the one shown.
    payload[3] = static_cast<uint8_t>(payload[3] == 7 ? 8 : 7); // another main position
    LinkPacket frame = StatusFrame(device.code, payload);
    GetParam().change(frame);
    Deliver(frame);
    const std::string position = CatalogueText(device, fn::kMainPos, payload);
    // An empty position would be found in any text, so the accepted check would prove nothing.
    ASSERT_FALSE(position.empty());
    if (GetParam().accepted) {
        EXPECT_NE(StatusText().find(position), std::string::npos) << StatusText();
    } else {
        // A refused frame must leave the status line exactly as it was.
        EXPECT_EQ(StatusText(), before);
    }
}

// Leaves the frame as StatusFrame built it.
const auto kSame = [](LinkPacket&) {};

// Each case changes one byte of the frame, or its length. Adding other channel bits next to the
// device's own is still accepted. Shifting the channel mask, changing a code byte, the group byte
// or the reply byte, or cutting the frame to 17 bytes is refused.
INSTANTIATE_TEST_SUITE_P(
    Table, DeviceStatusFilterTest,
    ::testing::Values(FilterCase{"Answer", kSame, true},
                      FilterCase{"SeveralChannelsWithItsOwn", [](LinkPacket& f) { f.data[4] |= 0x06; }, true},
                      FilterCase{"OtherGroup", [](LinkPacket& f) { f.data[5] = 0x0E; }, false},
                      FilterCase{"NoReplyBit", [](LinkPacket& f) { f.data[6] = 0x40; }, false},
                      FilterCase{"OtherCode", [](LinkPacket& f) { f.data[3] ^= 0x01; }, false},
                      FilterCase{"OtherChannel", [](LinkPacket& f) { f.data[4] = static_cast<uint8_t>(f.data[4] << 1); }, false},
                      FilterCase{"ShortFrame", [](LinkPacket& f) { f.length = 17; }, false}),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.label); });

// Any `way` other than "next" or "back" goes through GoTo(to), entering the target screen by its
// tab.
struct RememberCase {
    const char* label;
    int from;
    std::string way; // "next", "back" or a screen entered by its tab
    int to;
};

void PrintTo(const RememberCase& c, std::ostream* os)
{
    *os << c.label;
}

class DeviceRowTest : public DeviceScreensTest, public ::testing::WithParamInterface<RememberCase> {};

// The device chosen on one device screen is the one chosen on the next.
TEST_P(DeviceRowTest, TheChosenRowIsKeptAcrossTheDeviceScreens)
{
    const RememberCase& c = GetParam();
    OpenOn(c.from);
    // The last row is used so the choice differs from the first row. This needs at least two
    // listed devices.
    const int row = RowCount(List()) - 1;
    ASSERT_GT(row, 0) << "needs a device other than the first";
    ClickRow(List(), row);
    Settle();
    if (c.way == "next" || c.way == "back")
        Leave(c.way);
    else
        ASSERT_TRUE(GoTo(c.to));
    Settle();
    ASSERT_EQ(dialog->ActiveScreen()->ScreenNumber(), c.to);
    EXPECT_EQ(SelectedRow(List()), row);
}

INSTANTIATE_TEST_SUITE_P(Table, DeviceRowTest,
                         ::testing::Values(RememberCase{"BlindToDimmerByNext", 22, "next", 23},
                                           RememberCase{"AutoToSpecialByNext", 20, "next", 21},
                                           RememberCase{"DimmerToBlindByBack", 23, "back", 22},
                                           RememberCase{"DimmerToTeachByNext", 23, "next", 24},
                                           RememberCase{"TeachToAutoByTab", 24, "tab", 20},
                                           RememberCase{"SpecialToBlindByTab", 21, "tab", 22}),
                         [](const ::testing::TestParamInfo<RememberCase>& info) { return std::string(info.param.label); });

// Back on a device screen after screen 19, the row chosen before is still chosen.
TEST_F(DeviceScreensTest, TheRowSurvivesAVisitOfTheLoadScreen)
{
    // Chooses a row on 21, visits load screen 19, then enters a different device screen, 22.
    OpenOn(21);
    const int row = RowCount(List()) - 1;
    ASSERT_GT(row, 0);
    ClickRow(List(), row);
    Settle();
    ASSERT_TRUE(GoTo(19));
    ASSERT_TRUE(GoTo(22));
    Settle();
    EXPECT_EQ(SelectedRow(List()), row);
}

// A telegram the device does not acknowledge is said in the status line, without a box.
TEST_F(DeviceScreensTest, AFailedTelegramShowsInTheStatusLine)
{
    const ChosenDevice device = OpenWithDevice(kAuto);
    // The status line must not already show entry 28, or the final check would prove nothing.
    ASSERT_NE(StatusText(), Entry(28));
    central->SetFault(FaultKind::Silence);
    Click(Button(FirstButton(kAuto, 0)));
    // With the device silent, the link requests end only after their retries. The wait allows up
    // to 30000 of the clock's units.
    ASSERT_TRUE(WaitFor([this] { return dialog->PendingLinkRequests() == 0; }, 30000));
    Settle();
    EXPECT_EQ(StatusText(), Entry(28));
    EXPECT_TRUE(boxes.Messages().empty());
    // The device is needed only to have one chosen. The cast avoids an unused-variable warning.
    static_cast<void>(device);
}

// Radio traffic while no device can be chosen is reported once per visit of screen 20.
TEST_F(DeviceScreensTest, StrayTelegramsWithoutADeviceAreReportedOncePerVisit)
{
    // Open reads nothing from the central, so the device list on screen 20 is empty.
    Open(); // nothing read: the window's own configuration has no devices
    ASSERT_TRUE(GoTo(20));
    ASSERT_EQ(RowCount(List()), 0);
    // The central sends a stray telegram every 100 ms, about ten in the second waited.
    central->SetUnsolicitedPeriod(Milliseconds(100));
    const auto strayBoxes = [this] {
        int count = 0;
        for (const std::string& text : BoxTexts())
            count += text.rfind("E001\n", 0) == 0 ? 1 : 0;
        return count;
    };
    const Milliseconds start = clock.Now();
    ASSERT_TRUE(WaitFor([&] { return clock.Now() > start + Milliseconds(1000); }));
    ProcessEvents();
    // Many stray telegrams arrived, but the visit reported them in one box.
    EXPECT_EQ(strayBoxes(), 1);
    // Leaving and re-entering screen 20 starts a new visit, which may report once more. The count
    // is cumulative, hence 2.
    ASSERT_TRUE(GoTo(21));
    ASSERT_TRUE(GoTo(20));
    const Milliseconds again = clock.Now();
    ASSERT_TRUE(WaitFor([&] { return clock.Now() > again + Milliseconds(1000); }));
    ProcessEvents();
    EXPECT_EQ(strayBoxes(), 2);
}

// `entry` is both the reset kind chosen in Combo(1) and the catalogue command index the reset must
// send.
struct ResetCase {
    const char* label;
    MessageAnswer answer;
    int entry;
};

void PrintTo(const ResetCase& c, std::ostream* os)
{
    *os << c.label;
}

class DeviceResetTest : public DeviceScreensTest, public ::testing::WithParamInterface<ResetCase> {};

// The reset goes out, with the kind chosen, only after the user said yes.
TEST_P(DeviceResetTest, TheResetIsAskedFirst)
{
    const ChosenDevice device = OpenWithDevice(kDimmer);
    Choose(Combo(1), GetParam().entry);
    // The answer is set before the click, because the question box is asked during it.
    boxes.Answer(GetParam().answer);
    const std::size_t before = CommandsReceivedBy(device.code).size();
    Click(Button(FirstButton(kDimmer, 5)));
    Settle();
    // One question box, with text object 13, comes up whatever the answer.
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_EQ(BoxTexts()[0], ScreenText(13, 0));
    EXPECT_EQ(boxes.Messages()[0].icon, MessageIcon::Question);
    if (GetParam().answer == MessageAnswer::Yes)
        EXPECT_EQ(Hex(LastReceived(device.code, before)), Hex(CatalogueTelegram(device, fn::kReset, GetParam().entry)));
    else
        EXPECT_EQ(CommandsReceivedBy(device.code).size(), before);
}

INSTANTIATE_TEST_SUITE_P(Table, DeviceResetTest,
                         ::testing::Values(ResetCase{"No", MessageAnswer::No, 1}, ResetCase{"YesFirst", MessageAnswer::Yes, 0},
                                           ResetCase{"YesLast", MessageAnswer::Yes, 2}),
                         [](const ::testing::TestParamInfo<ResetCase>& info) { return std::string(info.param.label); });

// The channel is taken as the device word stores it: channel 8 is asked on channel 8, not on 0.
TEST_F(DeviceScreensTest, ChannelEightIsAddressedAsEight)
{
    const ChosenDevice device = OpenWithDevice(kAuto);
    uint32_t word = 0;
    ASSERT_EQ(Memory().GetDeviceWord(device.slot, &word), 0);
    // Writes 7 into bits 8 to 11 of the stored device word. The page must take this as channel 8.
    ASSERT_EQ(Memory().SetDeviceWord(device.slot, (word & ~0x0F00u) | 0x0700u), 0);
    // Leaving and re-entering screen 20 makes the page read the changed word.
    ASSERT_TRUE(GoTo(21));
    ASSERT_TRUE(GoTo(20));
    Settle();
    const std::optional<ChosenDevice> chosen = Page().SelectedDevice();
    ASSERT_TRUE(chosen.has_value());
    ASSERT_EQ(chosen->code, device.code);
    EXPECT_EQ(chosen->channel, 8);
    const std::vector<SimTelegram> received = ReceivedBy(device.code);
    ASSERT_FALSE(received.empty());
    // The status request sent after re-entering carries 8 in its parameter byte.
    EXPECT_EQ(received.back()[telegram::kParameter], 8);
    EXPECT_NE(StatusText().find(CatalogueText(*chosen, fn::kMainPos,
                                              PayloadOf(Radio().StatusOf(IndexOf(device.code), 8)))),
              std::string::npos)
        << StatusText();
}

// Each type of the filter lists exactly its devices; the first entry lists all.
TEST_F(DeviceScreensTest, TheTypeFilterListsTheDevicesOfItsType)
{
    // Entry 0 of the filter lists all devices. Each later entry is one type name.
    OpenOn(22);
    QComboBox* filter = Combo(0);
    const int all = RowCount(List());
    ASSERT_GE(filter->count(), 3);
    int listed = 0;
    for (int entry = 1; entry < filter->count(); ++entry) {
        Choose(filter, entry);
        ASSERT_GT(RowCount(List()), 0) << entry;
        for (int row = 0; row < RowCount(List()); ++row)
            EXPECT_EQ(CellText(List(), row, DeviceChoice::kTypeColumn), ToCp1252(filter->itemText(entry)));
        listed += RowCount(List());
    }
    // The entries' counts sum to the full list only if every device passes exactly one type entry.
    EXPECT_EQ(listed, all);
    Choose(filter, 0);
    EXPECT_EQ(RowCount(List()), all);
}

struct TypeNamesCase {
    const char* label;
    std::vector<std::string> names;
    std::vector<std::string> entries;
};

void PrintTo(const TypeNamesCase& c, std::ostream* os)
{
    *os << c.label;
}

// Tests the free filter functions on their own, without opening the window.
class TypeFilterEntriesTest : public ::testing::TestWithParam<TypeNamesCase> {};

// A type whose name begins another's still gets its entry, and each entry lets its devices through.
TEST_P(TypeFilterEntriesTest, EveryTypeGetsAnEntryThatListsIt)
{
    // Entries keep the first appearance of each non-empty name, in order, and drop repeats.
    EXPECT_EQ(TypeFilterEntries(GetParam().names), GetParam().entries);
    for (const std::string& name : GetParam().names) {
        int passing = 0;
        for (const std::string& entry : GetParam().entries)
            passing += PassesTypeFilter(name, entry) ? 1 : 0;
        // Each named type passes exactly one entry, so "Dimmer" must not also let "Dimmer 2"
        // through. An unnamed type passes none.
        EXPECT_EQ(passing, name.empty() ? 0 : 1) << name;
    }
}

// The table covers repeated names, a name that begins another in either order, and an unnamed
// type.
INSTANTIATE_TEST_SUITE_P(
    Table, TypeFilterEntriesTest,
    ::testing::Values(TypeNamesCase{"Repeated", {"Dimmer", "Dimmer", "Schaltaktor"}, {"Dimmer", "Schaltaktor"}},
                      TypeNamesCase{"LongerNameFirst", {"Dimmer 2", "Dimmer"}, {"Dimmer 2", "Dimmer"}},
                      TypeNamesCase{"ShorterNameFirst", {"Dimmer", "Dimmer 2"}, {"Dimmer", "Dimmer 2"}},
                      TypeNamesCase{"UnnamedType", {"", "Dimmer"}, {"Dimmer"}}),
    [](const ::testing::TestParamInfo<TypeNamesCase>& info) { return std::string(info.param.label); });

} // namespace
} // namespace quillon
