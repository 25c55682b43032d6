#include "CDeviceLink.h"

#include "LinkExchange.h"
#include "MessageSink.h"
#include "Paths.h"
#include "Status.h"

#include <mutex>

namespace quillon {
namespace {

using namespace std::chrono_literals;

constexpr Milliseconds kAdapterPause = 100ms;

// An adapter opened through the driver; closed on every path out of the discovery step.
class AdapterSession {
public:
    AdapterSession(AdapterDriver& driver, AdapterHandle handle) : driver_(driver), handle_(handle) {}
    ~AdapterSession()
    {
        if (open_)
            static_cast<void>(Close());
    }
    AdapterSession(const AdapterSession&) = delete;
    AdapterSession& operator=(const AdapterSession&) = delete;

    [[nodiscard]] AdapterHandle Handle() const { return handle_; }
    [[nodiscard]] int Close()
    {
        open_ = false;
        return driver_.Close(handle_);
    }

private:
    AdapterDriver& driver_;
    AdapterHandle handle_;
    bool open_ = true;
};

void ShowDriverError(const char* text)
{
    ShowMessage(text, "FT-Fehler", MessageIcon::Error, MessageButtons::Ok, Topmost::Yes);
}

std::unique_ptr<SerialPort> OpenSystemPort(const std::string& devicePath)
{
    return OpenPosixSerialPort(devicePath, SerialSettings{});
}

} // namespace

CDeviceLink::CDeviceLink(std::unique_ptr<AdapterDriver> driver, PortOpener opener, Clock& clock, LinkLocks& locks)
    : driver_(driver != nullptr ? std::move(driver) : std::make_unique<SysfsAdapterDriver>()),
      opener_(opener ? std::move(opener) : PortOpener(OpenSystemPort)),
      context_(clock, locks)
{
    context_.link = this;
}

CDeviceLink::~CDeviceLink()
{
    context_.SetFlags(CANCEL);
    context_.ClosePort();
}

int CDeviceLink::Init(MessageTarget* owner)
{
    if (owner == nullptr)
        return kFailed;
    context_.owner = owner;
    context_.ClearFlags(PORT_OPEN);
    SetPortName({});
    return kOk;
}

void CDeviceLink::LoadIgnorePortList()
{
    std::lock_guard lock(context_.locks.port);
    ignored_.Load(JoinPath(context_.dataFolder, "IgnorePortList.txt"));
}

// Takes no lock of its own: the driver's error boxes wait for the user, and a lock held across
// them would stop every job and the screens' exchanges until the box is closed.
int CDeviceLink::FindAdapter()
{
    uint32_t count = 0;
    if (Failed(driver_->BuildList(count)) || count == 0)
        return kFailed;
    std::vector<AdapterRecord> records;
    if (Failed(driver_->GetList(records)) || records.empty())
        return kFailed;
    for (uint32_t i = 0; i < records.size(); ++i) {
        if (context_.Cancelled())
            return kFailed;
        if (records[i].inUse)
            continue;
        if (i != 0)
            context_.clock.Sleep(kAdapterPause);
        AdapterHandle handle = 0;
        if (Failed(driver_->Open(i, handle)))
            continue;
        AdapterSession session(*driver_, handle);
        AdapterEeprom eeprom;
        if (Failed(driver_->ReadEeprom(handle, eeprom))) {
            ShowDriverError("Fehler bei FT_EE_Read");
            continue;
        }
        std::string port;
        if (Failed(driver_->GetPort(handle, port))) {
            ShowDriverError("Fehler bei FT_GetComPortNumber");
            continue;
        }
        if (port.empty())
            continue;
        // The port can be opened only once the driver has let go of the adapter.
        if (Failed(session.Close()))
            ShowDriverError("Fehler bei FT_Close");
        if (Succeeded(OpenPort(context_.owner, port))) {
            context_.SetFlags(PORT_OPEN);
            return kOk;
        }
    }
    return kFailed;
}

int CDeviceLink::OpenPort(MessageTarget* owner, const std::string& portName)
{
    if (ignored_.Excludes(portName))
        return kFailed;
    std::lock_guard lock(context_.locks.port);
    context_.ClosePort();
    SetPortName({});
    if (portName.empty())
        return kFailed;
    std::unique_ptr<SerialPort> port = opener_(portName);
    if (port == nullptr)
        return kFailed;
    context_.InstallPort(std::move(port));
    LinkPacket probe = LinkPacket::Make(CMD_PROBE);
    if (Succeeded(Transact(context_, probe)) && probe.command == CMD_ACK) {
        if (context_.owner != owner)
            context_.owner = owner;
        SetPortName(portName);
        return kOk;
    }
    // Whatever answered (or did not) is not the central: leave the port as it was found.
    if (std::unique_ptr<SerialPort> failed = context_.TakePort()) {
        failed->RestoreSettings();
        failed->Close();
    }
    return kFailed;
}

bool CDeviceLink::QueueFrame(const LinkPacket& packet)
{
    std::lock_guard lock(stateLock_);
    return queue_.Push(packet);
}

int CDeviceLink::PopFrame(LinkPacket& packet)
{
    std::lock_guard lock(stateLock_);
    return queue_.Pop(packet) ? kOk : kFailed;
}

std::string CDeviceLink::PortName() const
{
    // A port that died in a read is closed at once; its name goes with it.
    if (!context_.HasPort())
        return {};
    std::lock_guard lock(stateLock_);
    return portName_;
}

void CDeviceLink::SetPortName(const std::string& name)
{
    std::lock_guard lock(stateLock_);
    portName_ = name;
}

} // namespace quillon
