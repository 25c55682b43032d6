/*
 * Finds USB-serial adapters by walking a sysfs-style tree. BuildList collects the ttyUSB and
 * ttyACM entries that have a USB ancestor, in name order, then appends the colon-separated extra
 * ports and clears every open flag. A handle is the list index plus one, so 0 never names an
 * adapter, and Opened maps a handle back while refusing closed or out-of-range ones. GetList and
 * ReadEeprom read the USB folder's text attributes, and the in-use flag comes from scanning the
 * open file links of the other processes. Every folder comes from AdapterSources, so a fake tree
 * can stand in for the system's.
 */
#include "AdapterDriver.h"

#include "Status.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <unistd.h>

namespace quillon {
namespace fs = std::filesystem;
namespace {

bool IsUsbSerialName(const std::string& name)
{
    return name.starts_with("ttyUSB") || name.starts_with("ttyACM");
}

// The USB device above a tty's device folder: the first ancestor that carries a vendor id.
std::string FindUsbFolder(const fs::path& ttyEntry)
{
    std::error_code error;
    // canonical resolves the tty's device link into the real device folder, from which the walk
    // goes up.
    fs::path folder = fs::canonical(ttyEntry / "device", error);
    if (error)
        return {};
    // The walk stops before the root. An exists error counts as absent, and the walk moves on to
    // the parent.
    for (; !folder.empty() && folder != folder.root_path(); folder = folder.parent_path()) {
        if (fs::exists(folder / "idVendor", error))
            return folder.string();
    }
    return {};
}

std::string ReadAttribute(const fs::path& file)
{
    std::ifstream in(file);
    std::string value;
    // Only the first line is taken, and a missing or unreadable attribute gives an empty string.
    std::getline(in, value);
    return value;
}

std::vector<std::string> SplitPorts(const std::string& list)
{
    std::vector<std::string> ports;
    std::size_t start = 0;
    // The <= lets the text after the last colon count, and empty pieces are skipped: "a::b:" gives
    // "a" and "b", and an empty list gives nothing.
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(':', start), list.size());
        if (end > start)
            ports.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return ports;
}

} // namespace

AdapterSources SystemAdapterSources()
{
    AdapterSources sources;
    // An unset variable leaves extraPorts empty, so no extra ports are offered.
    if (const char* ports = std::getenv("QUILLON_PORTS"))
        sources.extraPorts = ports;
    return sources;
}

SysfsAdapterDriver::SysfsAdapterDriver(AdapterSources sources) : sources_(std::move(sources)) {}

int SysfsAdapterDriver::BuildList(uint32_t& count)
{
    // A rebuild discards the old list; the open flags are reset below, so earlier handles count as
    // closed.
    adapters_.clear();
    std::vector<std::string> names;
    std::error_code error;
    // An unreadable tty folder ends the scan quietly, and the extra ports are still listed with
    // kOk.
    for (fs::directory_iterator it(sources_.ttyClassFolder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (IsUsbSerialName(name))
            names.push_back(name);
    }
    // The order is plain string order, so ttyUSB10 comes before ttyUSB2.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        std::string usbFolder = FindUsbFolder(fs::path(sources_.ttyClassFolder) / name);
        if (!usbFolder.empty())
            adapters_.push_back({(fs::path(sources_.deviceFolder) / name).string(), std::move(usbFolder)});
    }
    for (std::string& port : SplitPorts(sources_.extraPorts))
        adapters_.push_back({std::move(port), {}});
    open_.assign(adapters_.size(), false);
    count = static_cast<uint32_t>(adapters_.size());
    return kOk;
}

int SysfsAdapterDriver::GetList(std::vector<AdapterRecord>& records)
{
    records.clear();
    for (const Adapter& adapter : adapters_) {
        AdapterRecord record;
        record.inUse = IsHeldElsewhere(adapter.devicePath);
        record.description = adapter.usbFolder.empty() ? adapter.devicePath
                                                        : ReadAttribute(fs::path(adapter.usbFolder) / "product");
        records.push_back(std::move(record));
    }
    // The records are cleared even when this fails on an empty list.
    return records.empty() ? kFailed : kOk;
}

int SysfsAdapterDriver::Open(uint32_t index, AdapterHandle& handle)
{
    std::error_code error;
    // The device must still exist now, and an already-open index is refused, so each adapter has
    // at most one handle.
    if (index >= adapters_.size() || open_[index] || !fs::exists(adapters_[index].devicePath, error))
        return kFailed;
    open_[index] = true;
    // Index 0 becomes handle 1; Opened and Close subtract the one again.
    handle = index + 1;
    return kOk;
}

int SysfsAdapterDriver::ReadEeprom(AdapterHandle handle, AdapterEeprom& eeprom)
{
    const Adapter* adapter = Opened(handle);
    if (adapter == nullptr)
        return kFailed;
    eeprom = {};
    if (adapter->usbFolder.empty())
        return kOk; // a port without an adapter behind it has nothing to read
    std::error_code error;
    const fs::path folder(adapter->usbFolder);
    if (!fs::is_directory(folder, error))
        return kFailed; // unplugged since the list was built
    eeprom.manufacturer = ReadAttribute(folder / "manufacturer");
    eeprom.description = ReadAttribute(folder / "product");
    eeprom.serialNumber = ReadAttribute(folder / "serial");
    return kOk;
}

int SysfsAdapterDriver::GetPort(AdapterHandle handle, std::string& port)
{
    const Adapter* adapter = Opened(handle);
    if (adapter == nullptr)
        return kFailed;
    std::error_code error;
    // A device that has vanished gives an empty port, while the call still succeeds.
    port = fs::exists(adapter->devicePath, error) ? adapter->devicePath : std::string();
    return kOk;
}

int SysfsAdapterDriver::Close(AdapterHandle handle)
{
    if (Opened(handle) == nullptr)
        return kFailed;
    open_[handle - 1] = false;
    return kOk;
}

const SysfsAdapterDriver::Adapter* SysfsAdapterDriver::Opened(AdapterHandle handle) const
{
    if (handle == 0 || handle > adapters_.size() || !open_[handle - 1])
        return nullptr;
    return &adapters_[handle - 1];
}

// Another process holds the device when one of its open files links to it. Our own process is
// left out: the port this program itself last used is replaced when discovery opens it again.
bool SysfsAdapterDriver::IsHeldElsewhere(const std::string& devicePath) const
{
    std::error_code error;
    const fs::path device(devicePath);
    // Links are compared with both spellings, so a link naming the device by another path still
    // matches.
    const fs::path resolved = fs::weakly_canonical(device, error);
    const std::string self = std::to_string(::getpid());
    for (fs::directory_iterator it(sources_.processFolder, error), end; !error && it != end; it.increment(error)) {
        const std::string pid = it->path().filename().string();
        // Non-numeric entries are not processes and are skipped.
        if (pid == self || pid.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::error_code fdError;
        // A process whose fd folder cannot be read is passed over.
        for (fs::directory_iterator fd(it->path() / "fd", fdError), fdEnd; !fdError && fd != fdEnd;
             fd.increment(fdError)) {
            std::error_code linkError;
            const fs::path target = fs::read_symlink(fd->path(), linkError);
            if (!linkError && (target == device || target == resolved))
                return true;
        }
    }
    return false;
}

} // namespace quillon
