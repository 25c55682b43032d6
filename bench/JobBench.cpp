// Wall time of each link job against the in-process simulated central, paced at the real wire
// speed on the real clock, beside the protocol's own time: the same job run on a virtual clock,
// where time moves only by the link's waits (answer delay, polls, pauses), and the wire time of
// every byte both ways. A measurement, not a test.

#include "CDeviceLink.h"
#include "CSpeicherManager.h"
#include "ChangedBlocks.h"
#include "InProcessPort.h"
#include "LinkJobs.h"
#include "JobRun.h"
#include "MessageSink.h"
#include "Paths.h"
#include "SimCentral.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quillon {
namespace {

// One byte on the wire is ten bit times at 115200 baud: 1e6 × 10 / 115200 ≈ 86.8 µs.
constexpr double kByteMicroseconds = 1e6 * 10 / 115200; // 86.8 us

// Answers every box with Ok so no job waits for a user, and prints and counts each one on stderr.
class SilentSink : public MessageSink {
public:
    MessageAnswer Show(const Message& message) override
    {
        ++boxes;
        std::fprintf(stderr, "  box: %s\n", message.text.c_str());
        return MessageAnswer::Ok;
    }
    int boxes = 0;
};

// Keeps only the last posted message id; the link needs a target, but nothing here acts on its
// posts.
class NullTarget : public MessageTarget {
public:
    void Post(uint32_t message, uintptr_t, intptr_t) override { last = message; }
    uint32_t last = 0;
};

// Counts the bytes on the wire both ways.
class CountingPort : public SerialPort {
public:
    // bytes_ refers to RunOnce's counter, which RunOnce zeroes after the prepare step so only the
    // measured job's traffic counts.
    CountingPort(SimCentral& central, uint64_t& bytes) : inner_(central), bytes_(bytes) {}
    int Read(uint8_t* buffer, std::size_t capacity) override
    {
        const int n = inner_.Read(buffer, capacity);
        // Only positive returns are counted; zero or negative returns add nothing.
        if (n > 0)
            bytes_ += static_cast<uint64_t>(n);
        return n;
    }
    int Write(const uint8_t* data, std::size_t count) override
    {
        const int n = inner_.Write(data, count);
        if (n > 0)
            bytes_ += static_cast<uint64_t>(n);
        return n;
    }
    void RestoreSettings() override {}
    void Close() override { inner_.Close(); }
    std::string Name() const override { return "sim:counted"; }

private:
    InProcessPort inner_;
    uint64_t& bytes_;
};

// A firmware image of 48 KiB in 16-byte records.
std::string FirmwareFile()
{
    // Writes Intel HEX data records for 0x0000–0xBFFF, then the end-of-file record; each RunOnce
    // rewrites the same file with the same content.
    const std::string path = "/tmp/quillon-bench-firmware.hex";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    for (uint32_t address = 0; address < 48 * 1024; address += 16) {
        // The checksum starts from the count byte 16 and the two address bytes; the record type 0
        // adds nothing. For address 0x0010 it starts at 16 + 0 + 16 = 32.
        unsigned sum = 16 + (address >> 8) + (address & 0xFF);
        std::fprintf(file, ":10%04X00", address);
        for (uint32_t i = 0; i < 16; ++i) {
            const unsigned b = (address + i * 13) & 0xFF;
            std::fprintf(file, "%02X", b);
            sum += b;
        }
        // The two's complement of the low byte; the outer mask turns a low byte of 0x00 into 00
        // rather than 0x100.
        std::fprintf(file, "%02X\r\n", (0x100 - (sum & 0xFF)) & 0xFF);
    }
    std::fprintf(file, ":00000001FF\r\n");
    std::fclose(file);
    return FromNativePath(path);
}

struct Case {
    const char* name;
    // Passed to the simulated central's configuration; the job itself is the same for both values.
    int revision;
    // Work done before the measured job (not timed), e.g. a read before a fast write.
    std::function<void(LinkContext&, CSpeicherManager&)> prepare;
    std::function<int(LinkContext&, CSpeicherManager&)> job;
};

// seconds is measured on whichever clock the run used; bytes covers only the job, not the prepare
// step.
struct Outcome {
    double seconds = 0;
    uint64_t bytes = 0;
    int result = 0;
};

// Everything is built afresh per run: the manager loaded from the source tree's data folder, a
// simulated central on the given clock, and a link whose opener wraps that central in a
// CountingPort.
Outcome RunOnce(const Case& c, Clock& clock, bool paced)
{
    SilentSink sink;
    ScopedMessageSink scoped(sink);
    CSpeicherManager manager;
    (void)manager.Load(JoinPath(FromNativePath(QUILLON_SOURCE_DIR), "data"), "LoaderDaten\\Load.cfg",
                       CSpeicherManager::kCentralPart | CSpeicherManager::kSensorPart, nullptr);
    SimConfig config;
    config.revision = c.revision;
    config.pace = paced;
    SimCentral central(clock, config);
    uint64_t bytes = 0;
    LinkLocks locks;
    NullTarget target;
    CDeviceLink link(
        nullptr, [&](const std::string&) { return std::make_unique<CountingPort>(central, bytes); }, clock, locks);
    (void)link.Init(&target);
    (void)link.OpenPort(&target, "sim");
    LinkContext& context = link.Context();
    // Set before prepare, so both the prepare step and the measured job see the same sensor code
    // and firmware file.
    context.sensorCode = "69 0A 1B";
    context.firmwareFile = FirmwareFile();
    if (c.prepare)
        c.prepare(context, manager);
    // Zeroed after prepare so the bytes of a preparatory read do not count toward the measured
    // job.
    bytes = 0;
    const auto start = clock.Now();
    Outcome outcome;
    outcome.result = c.job(context, manager);
    outcome.seconds = std::chrono::duration<double>(clock.Now() - start).count();
    outcome.bytes = bytes;
    return outcome;
}

// Sets both kind and mask to the job, and clears the write and firmware flags before setting the
// wanted ones, so flags from the prepare step's job on the same context do not carry into the
// measured job.
void SetJob(LinkContext& context, uint32_t kind, uint32_t flags = 0)
{
    context.jobKind = kind;
    context.jobMask = kind;
    context.ClearFlags(WRITE_ALL | WRITE_RANGES | FIRMWARE_READY);
    context.SetFlags(flags);
}

int Read(LinkContext& context, CSpeicherManager& manager)
{
    SetJob(context, JOB_READ);
    return ReadAllThread(context, manager);
}

// The backup `quillon-cli write` reads first: the central's whole memory.
int BackupRead(LinkContext& context, CSpeicherManager& manager)
{
    SetJob(context, JOB_READ);
    return ReadAllThread(context, manager, ReadExtent::Whole);
}

// The backup read, then one name changed in the image, as a user's typical edit.
void ReadAndRenameOne(LinkContext& context, CSpeicherManager& manager)
{
    (void)BackupRead(context, manager);
    (void)manager.SetName(5, "Werkstatt");
}

// The write of only the blocks that differ from the backup read.
int ChangedWrite(LinkContext& context, CSpeicherManager& manager)
{
    // Needs a prior read, since readImage is dereferenced; only ReadAndRenameOne prepares it. The
    // plan restricts the write to the blocks ChangedBlocks finds within the spans a ranges write
    // covers.
    WritePlan plan;
    plan.only = ChangedBlocks(*manager.readImage(), manager, WrittenSpans(manager, WriteExtent::Ranges));
    SetJob(context, JOB_WRITE, WRITE_RANGES);
    return WriteThread(context, manager, &plan);
}

} // namespace
} // namespace quillon

// An optional argument keeps only the cases whose names contain it. Each kept case runs twice: on
// a virtual clock for protocol time and bytes, then on the real clock for wall time.
int main(int argc, char** argv)
{
    using namespace quillon;
    // The first two cases run the same Read job and differ only in the simulated central's
    // revision.
    const std::vector<Case> cases = {
        {"full read (k = 248)", 3, nullptr, Read},
        {"fast read", 14, nullptr, Read},
        {"full write", 14, nullptr,
         [](LinkContext& c, CSpeicherManager& m) {
             SetJob(c, JOB_WRITE, WRITE_ALL);
             return WriteThread(c, m);
         }},
        {"fast write", 14, [](LinkContext& c, CSpeicherManager& m) { (void)Read(c, m); },
         [](LinkContext& c, CSpeicherManager& m) {
             // The same ranges write as below, but prepared by a default read rather than the
             // backup read and a rename.
             SetJob(c, JOB_WRITE, WRITE_RANGES);
             return WriteThread(c, m);
         }},
        {"backup read (whole memory, k = 248), revision 14", 14, nullptr, BackupRead},
        {"one-name edit: fast write", 14, ReadAndRenameOne,
         [](LinkContext& c, CSpeicherManager& m) {
             SetJob(c, JOB_WRITE, WRITE_RANGES);
             return WriteThread(c, m);
         }},
        {"one-name edit: changed write", 14, ReadAndRenameOne, ChangedWrite},
        {"firmware 48 KiB", 14, nullptr,
         [](LinkContext& c, CSpeicherManager&) {
             // The firmware job reads only the context, so the manager goes unused.
             SetJob(c, JOB_FIRMWARE, FIRMWARE_READY);
             return FirmwareThread(c);
         }},
        {"sensor read 1 KiB", 14, nullptr,
         [](LinkContext& c, CSpeicherManager& m) {
             // The bool result is mapped to kOk or kFailed to fit the int job signature; 1024
             // bytes from address 0 make the 1 KiB.
             return SensorReadRange(0x0000, 1024, c, m, 0, 1, SensorAcknowledge::Off) ? kOk : kFailed;
         }},
    };
    const char* only = argc > 1 ? argv[1] : nullptr;
    std::printf("| job | bytes on the wire | wire time (s) | protocol time (s) | wall time (s) | wall / protocol |\n");
    std::printf("|---|---:|---:|---:|---:|---:|\n");
    for (const Case& c : cases) {
        if (only != nullptr && std::strstr(c.name, only) == nullptr)
            continue;
        VirtualClock virtualClock;
        // The printed byte count and wire time come from the virtual run only.
        const Outcome protocol = RunOnce(c, virtualClock, true);
        const Outcome wall = RunOnce(c, RealClock(), true);
        // Wire time is bytes × 86.8 µs: for example, 10000 bytes give about 0.87 s.
        const double wire = static_cast<double>(protocol.bytes) * kByteMicroseconds / 1e6;
        // " (job failed)" is appended when either run did not return kOk; the row is printed
        // anyway.
        std::printf("| %s | %llu | %.2f | %.2f | %.2f | %.3f |%s\n", c.name,
                    static_cast<unsigned long long>(protocol.bytes), wire, protocol.seconds, wall.seconds,
                    wall.seconds / protocol.seconds, protocol.result == kOk && wall.result == kOk ? "" : " (job failed)");
        // Flushed per row, since each real-clock run can take long and rows should appear as they
        // finish.
        std::fflush(stdout);
    }
    return 0;
}
