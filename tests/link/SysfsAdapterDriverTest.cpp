/*
 * Tests adapter discovery against a fake sysfs, /dev and /proc built in a scratch folder. The
 * fixture creates USB device folders with the attribute files the driver reads, plus tty class
 * entries whose "device" symlinks point into those folders or elsewhere. It then points
 * AdapterSources at them. Each test builds the list and then opens entries by index, because Open,
 * ReadEeprom and GetPort work on handles to entries of the built list.
 */
#include "AdapterDriver.h"
#include "Status.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace quillon {
namespace {

namespace fs = std::filesystem;

// A fake sysfs, /dev and /proc in a scratch folder: two USB ttys (one held by process 4242),
// a platform serial port, a ttyUSB without USB parent, and two extra ports of which one exists.
class SysfsAdapterDriverTest : public ::testing::Test {
protected:
    SysfsAdapterDriverTest()
    {
        const fs::path root = folder.Path();
        // The second adapter has no serial file, because UsbDevice writes one only for a non-empty
        // serial.
        UsbDevice("1-1", {"maker", "Adapter A", "A1"});
        UsbDevice("1-2", {"maker", "Adapter B", ""});
        // The link goes one folder below the interface, while ttyACM0 links to the interface
        // itself. The driver must accept both depths.
        TtyLink("ttyUSB0", root / "sys/devices/pci0/usb1/1-1/1-1:1.0/ttyUSB0");
        TtyLink("ttyACM0", root / "sys/devices/pci0/usb1/1-2/1-2:1.0");
        TtyLink("ttyS0", root / "sys/devices/platform/serial8250");
        // The name looks like a USB tty, but no USB device folder lies above its link, so it stays
        // out of the list.
        TtyLink("ttyUSB7", root / "sys/devices/platform/fake");
        for (const char* name : {"ttyUSB0", "ttyACM0", "ttyS0", "ttyUSB7", "sim-link"})
            folder.Write(std::string("dev/") + name, "");
        fs::create_directories(root / "proc/4242/fd");
        // An fd symlink of process 4242 pointing at the node is what marks ttyACM0 as in use.
        fs::create_symlink(root / "dev/ttyACM0", root / "proc/4242/fd/5");
        fs::create_directories(root / "proc/sys");
        sources.ttyClassFolder = (root / "sys/class/tty").string();
        sources.deviceFolder = (root / "dev").string();
        sources.processFolder = (root / "proc").string();
        // Extra ports are joined with "::". The second one has no node.
        sources.extraPorts = (root / "dev/sim-link").string() + "::" + (root / "dev/missing").string();
    }

    void UsbDevice(const std::string& name, const AdapterEeprom& eeprom)
    {
        const std::string base = "sys/devices/pci0/usb1/" + name + "/";
        folder.Write(base + "idVendor", "0403\n");
        folder.Write(base + "manufacturer", eeprom.manufacturer + "\n");
        folder.Write(base + "product", eeprom.description + "\n");
        if (!eeprom.serialNumber.empty())
            folder.Write(base + "serial", eeprom.serialNumber + "\n");
        // Creates the interface folder "<name>:1.0" that TtyLink targets point into.
        fs::create_directories(folder.Path() / (base + name + ":1.0"));
    }

    void TtyLink(const std::string& name, const fs::path& device)
    {
        fs::create_directories(device);
        fs::create_directories(folder.Path() / "sys/class/tty" / name);
        // The symlink is made after its target folder exists, so following it resolves into the
        // fake device tree.
        fs::create_directory_symlink(device, folder.Path() / "sys/class/tty" / name / "device");
    }

    [[nodiscard]] std::string Dev(const std::string& name) const { return (folder.Path() / "dev" / name).string(); }

    test::ScratchFolder folder;
    AdapterSources sources;
};

TEST_F(SysfsAdapterDriverTest, ListsUsbTtysThenTheExtraPorts)
{
    SysfsAdapterDriver driver(sources);
    uint32_t count = 0;
    ASSERT_EQ(driver.BuildList(count), kOk);
    // The count is 2 USB ttys plus 2 extra ports. ttyS0 and ttyUSB7 are left out, and the missing
    // extra port is still counted.
    ASSERT_EQ(count, 4u);
    std::vector<AdapterRecord> records;
    ASSERT_EQ(driver.GetList(records), kOk);
    ASSERT_EQ(records.size(), 4u);
    const std::vector<bool> inUse{records[0].inUse, records[1].inUse, records[2].inUse, records[3].inUse};
    EXPECT_EQ(inUse, (std::vector<bool>{true, false, false, false}));
    // The USB ttys come in name order (ttyACM0 before ttyUSB0), followed by the extra ports in the
    // order given.
    const std::vector<std::string> expected{Dev("ttyACM0"), Dev("ttyUSB0"), Dev("sim-link"), ""};
    for (uint32_t i = 0; i < 3; ++i) {
        AdapterHandle handle = 0;
        ASSERT_EQ(driver.Open(i, handle), kOk) << i;
        AdapterEeprom eeprom;
        EXPECT_EQ(driver.ReadEeprom(handle, eeprom), kOk);
        std::string port;
        EXPECT_EQ(driver.GetPort(handle, port), kOk);
        EXPECT_EQ(port, expected[i]);
        EXPECT_EQ(driver.Close(handle), kOk);
        // A handle that is already closed cannot be closed again.
        EXPECT_EQ(driver.Close(handle), kFailed);
    }
    AdapterHandle handle = 0;
    EXPECT_EQ(driver.Open(3, handle), kFailed); // the extra port that does not exist
    // Index 4 lies past the four entries.
    EXPECT_EQ(driver.Open(4, handle), kFailed);
}

TEST_F(SysfsAdapterDriverTest, EepromComesFromTheUsbDevice)
{
    SysfsAdapterDriver driver(sources);
    uint32_t count = 0;
    ASSERT_EQ(driver.BuildList(count), kOk);
    AdapterHandle handle = 0;
    // Entry 1 is ttyUSB0, whose adapter is "Adapter A".
    ASSERT_EQ(driver.Open(1, handle), kOk);
    AdapterEeprom eeprom;
    ASSERT_EQ(driver.ReadEeprom(handle, eeprom), kOk);
    EXPECT_EQ(eeprom.description, "Adapter A");
    EXPECT_EQ(eeprom.serialNumber, "A1");
    // Unplugged after the list was built.
    fs::remove_all(folder.Path() / "sys/devices/pci0/usb1/1-1");
    // ReadEeprom reads the USB folder again at each call instead of keeping what it found when the
    // list was built, so removing the folder makes it fail.
    EXPECT_EQ(driver.ReadEeprom(handle, eeprom), kFailed);
}

TEST_F(SysfsAdapterDriverTest, PortWithoutDeviceNodeIsNoPort)
{
    SysfsAdapterDriver driver(sources);
    uint32_t count = 0;
    ASSERT_EQ(driver.BuildList(count), kOk);
    AdapterHandle handle = 0;
    ASSERT_EQ(driver.Open(1, handle), kOk);
    fs::remove(Dev("ttyUSB0"));
    std::string port = "x";
    // A missing device node is not an error: GetPort succeeds and clears the port it was given to
    // an empty string.
    ASSERT_EQ(driver.GetPort(handle, port), kOk);
    EXPECT_EQ(port, "");
}

TEST_F(SysfsAdapterDriverTest, NothingAttachedGivesAnEmptyList)
{
    sources.ttyClassFolder = (folder.Path() / "nowhere").string();
    sources.extraPorts.clear();
    SysfsAdapterDriver driver(sources);
    // The count starts at 7 to show that BuildList sets it to 0.
    uint32_t count = 7;
    EXPECT_EQ(driver.BuildList(count), kOk);
    EXPECT_EQ(count, 0u);
    std::vector<AdapterRecord> records;
    // GetList fails on an empty list instead of returning no records.
    EXPECT_EQ(driver.GetList(records), kFailed);
}

} // namespace
} // namespace quillon
