/*
 * Provides the shared machinery of the job tests. EventLog turns message boxes and posted messages
 * into comparable strings, and HookedClock runs a test hook after each virtual sleep.
 * InterceptPort lets a test answer chosen frames itself instead of the central. JobTest loads the
 * configuration images, builds a simulated central with a CDeviceLink over it, and reconnects
 * without losing the job a test has set up.
 */
#include "JobFixture.h"

#include "LinkExchange.h"
#include "Paths.h"
#include "TextEncoding.h"

#include <algorithm>

namespace quillon::test {

MessageAnswer EventLog::Show(const Message& message)
{
    // Records whether the job mutex was free while the box was shown. A successful try_lock is
    // released at once, so the probe leaves the lock as it found it.
    const bool free = locks_.job.try_lock();
    if (free)
        locks_.job.unlock();
    std::lock_guard lock(mutex_);
    lockFree_.push_back(free);
    boxes_.push_back(message);
    // Text is converted from Windows-1252 so expectations can be written in UTF-8, and boxes that
    // are not topmost get a suffix.
    events_.push_back(BoxEvent(message.caption.c_str(), message.icon, Windows1252ToUtf8(message.text)) +
                      (message.topmost == Topmost::Yes ? "" : "|not topmost"));
    return MessageAnswer::Ok;
}

void EventLog::Post(uint32_t message, uintptr_t, intptr_t)
{
    std::lock_guard lock(mutex_);
    posts_.push_back(message);
    events_.push_back(PostEvent(message));
}

std::vector<std::string> EventLog::Events() const
{
    std::lock_guard lock(mutex_);
    return events_;
}

std::vector<bool> EventLog::LockFreeDuringBoxes() const
{
    std::lock_guard lock(mutex_);
    return lockFree_;
}

std::vector<quillon::Message> EventLog::Boxes() const
{
    std::lock_guard lock(mutex_);
    return boxes_;
}

std::vector<uint32_t> EventLog::Posts() const
{
    std::lock_guard lock(mutex_);
    return posts_;
}

void EventLog::Clear()
{
    std::lock_guard lock(mutex_);
    events_.clear();
    boxes_.clear();
    posts_.clear();
    lockFree_.clear();
}

std::string BoxEvent(const char* caption, MessageIcon icon, const std::string& utf8Text)
{
    // Names are looked up by the icon's integer value, so their order follows MessageIcon's
    // values.
    static const char* const kIcons[] = {"none", "error", "warning", "information", "question"};
    return std::string("box:") + caption + "|" + kIcons[static_cast<int>(icon)] + "|" + utf8Text;
}

std::string ErrorEvent(const std::string& utf8Text)
{
    return BoxEvent("Fehler...", MessageIcon::Error, utf8Text);
}

std::string PlainEvent(const std::string& utf8Text)
{
    return BoxEvent("Fehler...", MessageIcon::None, utf8Text);
}

std::string InfoEvent(const std::string& utf8Text)
{
    return BoxEvent("Info...", MessageIcon::Information, utf8Text);
}

std::string PostEvent(uint32_t message)
{
    return "post:" + std::to_string(message);
}

void HookedClock::Sleep(Milliseconds duration)
{
    VirtualClock::Sleep(duration);
    // The hook runs after each sleep, so a test acts only at points where the job waits.
    if (hook)
        hook();
}

int InterceptPort::Read(uint8_t* buffer, std::size_t capacity)
{
    if (!queued_.empty()) {
        // A queued answer may be handed out over several reads, and delivered bytes are removed.
        const std::size_t n = std::min(capacity, queued_.size());
        std::copy_n(queued_.begin(), n, buffer);
        queued_.erase(queued_.begin(), queued_.begin() + static_cast<std::ptrdiff_t>(n));
        return static_cast<int>(n);
    }
    return inner_.Read(buffer, capacity);
}

int InterceptPort::Write(const uint8_t* data, std::size_t count)
{
    const Bytes frame(data, data + count);
    // Any answer, even an empty one, swallows the frame: it never reaches the inner port, yet the
    // writer is told all bytes went out. Only nullopt forwards the frame.
    if (const std::optional<Bytes> answer = intercept_(frame)) {
        queued_.insert(queued_.end(), answer->begin(), answer->end());
        return static_cast<int>(count);
    }
    return inner_.Write(data, count);
}

Bytes Frame(uint8_t command, const Bytes& data)
{
    LinkPacket packet;
    packet.command = command;
    packet.length = static_cast<uint8_t>(data.size());
    std::copy(data.begin(), data.end(), packet.data.begin());
    // Encoded the way the link encodes packets, so an injected answer parses like one from the
    // central.
    return packet.Encode();
}

uint32_t RequestAddress(const LinkPacket& packet)
{
    // The address is big-endian: data bytes 0x12 and 0x34 give 0x1234.
    return static_cast<uint32_t>((packet.data[0] << 8) | packet.data[1]);
}

JobTest::JobTest()
{
    // Both the central and the sensor part are loaded, so tests can use either image.
    const int loaded = manager.Load(JoinPath(FromNativePath(QUILLON_SOURCE_DIR), "data"), "LoaderDaten\\Load.cfg",
                                    CSpeicherManager::kCentralPart | CSpeicherManager::kSensorPart, nullptr);
    EXPECT_GE(loaded, 0);
    UseCentral(SimConfig{});
}

JobTest::~JobTest()
{
    // The hook captures this, so it is cleared before the link goes away.
    clock.hook = nullptr;
    link.reset();
}

void JobTest::Connect(std::function<std::unique_ptr<SerialPort>()> open)
{
    // A new link keeps the job the test has set up.
    const uint32_t kind = link != nullptr ? Context().jobKind : 0;
    const uint32_t mask = link != nullptr ? Context().jobMask : 0;
    // Only these three choices carry over, so flags such as CANCEL do not; on the first connect
    // everything starts empty.
    const uint32_t choices = link != nullptr ? Context().Flags() & (FIRMWARE_READY | WRITE_ALL | WRITE_RANGES) : 0;
    const std::string sensorCode = link != nullptr ? Context().sensorCode : std::string();
    const std::string firmwareFile = link != nullptr ? Context().firmwareFile : std::string();
    link.reset();
    link = std::make_unique<CDeviceLink>(
        nullptr, [open](const std::string&) { return open(); }, clock, locks);
    // The settings go back after Init and before OpenPort.
    ASSERT_EQ(link->Init(&log), kOk);
    Context().jobKind = kind;
    Context().jobMask = mask;
    Context().SetFlags(choices);
    Context().sensorCode = sensorCode;
    Context().firmwareFile = firmwareFile;
    ASSERT_EQ(link->OpenPort(&log, "sim"), kOk);
    // Frames and events caused by opening the port are dropped, so tests see only what the job
    // caused.
    central->ClearReceived();
    log.Clear();
}

void JobTest::UseCentral(SimConfig config)
{
    // The open port holds a reference to the current central, so it is closed before that central
    // is replaced.
    if (link != nullptr)
        link->Context().ClosePort();
    central = std::make_unique<SimCentral>(clock, config);
    SimCentral* sim = central.get();
    Connect([sim] { return std::make_unique<InProcessPort>(*sim); });
}

void JobTest::Intercept(InterceptPort::Intercept intercept)
{
    SimCentral* sim = central.get();
    // The same central is kept; only the port in front of it changes.
    Connect([sim, intercept] { return std::make_unique<InterceptPort>(*sim, intercept); });
}

void JobTest::SetJob(uint32_t kind, uint32_t mask)
{
    Context().jobKind = kind;
    // A mask of 0 means the mask equals the kind.
    Context().jobMask = mask == 0 ? kind : mask;
}

std::vector<LinkPacket> JobTest::SentAll() const
{
    std::vector<LinkPacket> packets;
    for (const SimReceivedFrame& frame : central->Received())
        packets.push_back(frame.packet);
    return packets;
}

std::vector<LinkPacket> JobTest::Sent(uint8_t command) const
{
    std::vector<LinkPacket> packets;
    for (const SimReceivedFrame& frame : central->Received()) {
        if (frame.packet.command == command)
            packets.push_back(frame.packet);
    }
    return packets;
}

void JobTest::CancelAt(Milliseconds at)
{
    clock.hook = [this, at] {
        // Once the context reports cancelled, later sleeps change nothing, so cancelledAt_ keeps
        // the first time.
        if (!Context().Cancelled() && clock.Now() >= at) {
            cancelledAt_ = clock.Now();
            Context().SetFlags(CANCEL);
        }
    };
}

Bytes JobTest::CentralBytes(uint32_t address, uint32_t count) const
{
    return central->Memory().Read(address, count);
}

Bytes JobTest::ImageBytes(const CSpeicher* image, uint32_t address, uint32_t count) const
{
    Bytes bytes(count, 0);
    // A missing image or a failed read gives an empty vector, which never equals a non-empty
    // range.
    if (image == nullptr || Failed(image->Read(bytes.data(), address, count)))
        return {};
    return bytes;
}

} // namespace quillon::test
