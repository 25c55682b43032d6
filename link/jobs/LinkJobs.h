#pragma once

#include "HexCoverage.h"
#include "LinkContext.h"

#include <cstdint>
#include <optional>
#include <vector>

// The worker jobs of the link. Each is a plain function of the link context and the memory model
// it works on, returning kOk on success and kFailed otherwise; the window runs one on a thread, the command
// line and the tests in a thread of their own choosing. CANCEL stops any of them at its next check.
namespace quillon {

class CSpeicherManager;
class JobRun;

// Whether the program runs with the "-UWSCMD" switch: sensor reads ask for the sensor's
// acknowledgement before its data.
enum class SensorAcknowledge { Off, On };

// How much of the central a read takes: as its design asks (a central of the program's own revision
// only in its fast-read ranges), or all of its memory, as a backup needs.
enum class ReadExtent { AsDesigned, Whole };

[[nodiscard]] int ReadAllThread(LinkContext& context, CSpeicherManager& manager,
                                ReadExtent extent = ReadExtent::AsDesigned);
// What a write sends beyond its first 64 bytes, and whether it reads back what it sent.
struct WritePlan {
    // Only these spans (16-byte aligned) instead of the whole image or the fast-read ranges.
    std::optional<std::vector<AddressSpan>> only;
    // Read every written block back before the restart; a block unlike what was sent fails the job.
    bool verify = false;
    // Filled by the job: the blocks read back unlike what was sent, by address.
    std::vector<uint32_t> differing;
};

[[nodiscard]] int WriteThread(LinkContext& context, CSpeicherManager& manager, WritePlan* plan = nullptr);
[[nodiscard]] int FirmwareThread(LinkContext& context);
[[nodiscard]] int SensorReadThread(LinkContext& context, CSpeicherManager& manager,
                                   SensorAcknowledge acknowledge = SensorAcknowledge::Off);
[[nodiscard]] int SensorWriteThread(LinkContext& context, CSpeicherManager& manager);

// One range each. Reports of their own (the write range's boxes) go into the job's run.
[[nodiscard]] bool ReadRange(uint32_t start, uint32_t length, LinkContext& context, CSpeicherManager& manager,
                             JobRun& run);
[[nodiscard]] bool WriteRange(uint32_t start, uint32_t length, LinkContext& context,
                              const CSpeicherManager& manager, const uint8_t* keptAddress, JobRun& run);
// Reads the blocks of a written range back and adds those unlike what WriteRange sent to `differing`.
[[nodiscard]] bool VerifyRange(uint32_t start, uint32_t length, LinkContext& context, const CSpeicherManager& manager,
                               const uint8_t* keptAddress, std::vector<uint32_t>& differing);
[[nodiscard]] bool SensorReadRange(uint32_t start, uint32_t length, LinkContext& context, CSpeicherManager& manager,
                                   int index, int count, SensorAcknowledge acknowledge);
[[nodiscard]] bool SensorWriteRange(uint32_t start, uint32_t length, LinkContext& context,
                                    const CSpeicherManager& manager, int index, int count);

} // namespace quillon
