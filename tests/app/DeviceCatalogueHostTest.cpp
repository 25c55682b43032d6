#include "AppFixture.h"
#include "DeviceCatalogue.h"
#include "SensorNameList.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>

// The window reads the device catalogue at start-up and lends it to the screens: the names of
// radio codes and the texts of status answers follow the chosen language.
namespace quillon {
namespace {

namespace fs = std::filesystem;

using Payload = std::array<uint8_t, kLastPayloadByte + 1>;

// The blind actuator's status: position 40, version 0x23, automatics 0x05, run time 30.
constexpr Payload kBlindStatus{0x01, 0x0F, 0x60, 40, 0x23, 0x05, 30};
constexpr uint32_t kBlindCode = 0x411A0101;

class DeviceCatalogueHostTest : public ::testing::Test, public test::AppFixture {};

TEST_F(DeviceCatalogueHostTest, NamesTypesAndReadsValuesInTheChosenLanguage)
{
    const auto dialog = MakeDialog();
    ScreenHost& host = *dialog;
    ASSERT_FALSE(host.Catalogue().Empty());
    ASSERT_NE(host.Catalogue().FindDeviceType(0x41, 0x01), nullptr);

    dialog->SelectLanguage(0);
    EXPECT_EQ(host.DescribeDevice(kBlindCode, NameSource::AnySource).typeName, "Jalousieaktor");
    EXPECT_EQ(host.FormatFunctionValue(0x41, 1, fn::kMainPos, kBlindStatus), "40%");
    EXPECT_EQ(host.FormatFunctionValue(0x41, 1, fn::kAutoZeit, kBlindStatus), "Ein");

    dialog->SelectLanguage(1);
    EXPECT_EQ(host.DescribeDevice(kBlindCode, NameSource::AnySource).typeName, "Blind actuator");
    EXPECT_EQ(host.FormatFunctionValue(0x41, 1, fn::kAutoZeit, kBlindStatus), "On");
    EXPECT_EQ(host.FormatFunctionValue(0x41, 1, fn::kAutoSonne, kBlindStatus), "Off");
}

// Without "Geräte.cfg" the window still runs: nothing reads as a value, and devices are named by
// the names the user gave them only.
TEST_F(DeviceCatalogueHostTest, RunsWithoutTheCatalogueFile)
{
    test::ScratchFolder program;
    fs::copy(fs::path(DataProgramFolder()) / "LoaderDaten", program.Path() / "LoaderDaten", fs::copy_options::recursive);
    fs::remove_all(program.Path() / "LoaderDaten" / "Config");
    const auto dialog = MakeDialog({}, {}, {}, program.Path().string());
    ScreenHost& host = *dialog;
    dialog->SelectLanguage(0);
    EXPECT_TRUE(host.Catalogue().Empty());
    EXPECT_EQ(host.FormatFunctionValue(0x41, 1, fn::kMainPos, kBlindStatus), "");
    EXPECT_EQ(host.DescribeDevice(kBlindCode, NameSource::AnySource).quality, DescriptionQuality::Unknown);

    ASSERT_EQ(host.SensorNames()->SetSavedName(kBlindCode, "Dachfenster"), 0);
    const DeviceDescription named = host.DescribeDevice(kBlindCode, NameSource::AnySource);
    EXPECT_EQ(named.description, "Dachfenster");
    EXPECT_EQ(named.typeName, "");
    EXPECT_EQ(named.quality, DescriptionQuality::SavedName);
}

} // namespace
} // namespace quillon
