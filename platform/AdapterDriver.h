#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The six calls by which discovery finds the USB-serial adapters and their ports. Every call
// returns a status (0 success, negative failure) and is used in the order: build the list, get
// it, then per adapter open, read the EEPROM, get the port, close.
namespace quillon {

struct AdapterRecord {
    bool inUse = false; // opened by some program already
    std::string description;
};

// What the EEPROM read gives; discovery does not select on it.
struct AdapterEeprom {
    std::string manufacturer;
    std::string description;
    std::string serialNumber;
};

using AdapterHandle = uint32_t;

class AdapterDriver {
public:
    virtual ~AdapterDriver() = default;
    [[nodiscard]] virtual int BuildList(uint32_t& count) = 0;
    [[nodiscard]] virtual int GetList(std::vector<AdapterRecord>& records) = 0;
    [[nodiscard]] virtual int Open(uint32_t index, AdapterHandle& handle) = 0;
    [[nodiscard]] virtual int ReadEeprom(AdapterHandle handle, AdapterEeprom& eeprom) = 0;
    // The adapter's serial port as a device path; empty when the adapter has none.
    [[nodiscard]] virtual int GetPort(AdapterHandle handle, std::string& port) = 0;
    [[nodiscard]] virtual int Close(AdapterHandle handle) = 0;
};

// Where the system driver looks; tests point it at a fake tree.
struct AdapterSources {
    std::string ttyClassFolder = "/sys/class/tty";
    std::string deviceFolder = "/dev";
    std::string processFolder = "/proc";
    // Colon-separated device paths offered besides the USB ttys (the simulator's link).
    std::string extraPorts;
};

// The sources of this machine, with the extra ports taken from QUILLON_PORTS.
[[nodiscard]] AdapterSources SystemAdapterSources();

// USB-serial ttys (ttyUSB*, ttyACM* with a USB parent) in name order, then the extra ports.
// An adapter is in use when another process holds its device open.
class SysfsAdapterDriver final : public AdapterDriver {
public:
    explicit SysfsAdapterDriver(AdapterSources sources = SystemAdapterSources());

    int BuildList(uint32_t& count) override;
    int GetList(std::vector<AdapterRecord>& records) override;
    int Open(uint32_t index, AdapterHandle& handle) override;
    int ReadEeprom(AdapterHandle handle, AdapterEeprom& eeprom) override;
    int GetPort(AdapterHandle handle, std::string& port) override;
    int Close(AdapterHandle handle) override;

private:
    struct Adapter {
        std::string devicePath;
        std::string usbFolder; // sysfs folder of the USB device; empty for an extra port
    };

    [[nodiscard]] bool IsHeldElsewhere(const std::string& devicePath) const;
    [[nodiscard]] const Adapter* Opened(AdapterHandle handle) const;

    AdapterSources sources_;
    std::vector<Adapter> adapters_;
    std::vector<bool> open_;
};

} // namespace quillon
