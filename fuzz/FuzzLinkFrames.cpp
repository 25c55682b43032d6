// Bytes arriving from the adapter: frames taken apart, answers matched to requests, telegrams and
// key results read, whatever the bytes are.
#include "CDeviceLink.h"
#include "Clock.h"
#include "FuzzSupport.h"
#include "LinkExchange.h"
#include "LinkLocks.h"
#include "LinkMessages.h"
#include "MessageSink.h"
#include "StatusTelegram.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

using namespace quillon;

namespace {

// Answers the probe of the opening like a central, then hands out the input a few bytes per read.
class InputPort : public SerialPort {
public:
    explicit InputPort(std::vector<uint8_t>& input) : input_(input) {}
    int Read(uint8_t* buffer, std::size_t capacity) override
    {
        std::vector<uint8_t>& source = probeAnswer_.empty() ? input_ : probeAnswer_;
        const std::size_t n = std::min({capacity, source.size(), std::size_t{1} + reads_++ % 7});
        std::copy_n(source.begin(), n, buffer);
        source.erase(source.begin(), source.begin() + static_cast<std::ptrdiff_t>(n));
        return static_cast<int>(n);
    }
    int Write(const uint8_t*, std::size_t count) override
    {
        if (!opened_) {
            probeAnswer_ = LinkPacket::Make(CMD_ACK).Encode();
            opened_ = true;
        }
        return static_cast<int>(count);
    }
    void RestoreSettings() override {}
    void Close() override {}
    std::string Name() const override { return "fuzz"; }

private:
    std::vector<uint8_t>& input_;
    std::vector<uint8_t> probeAnswer_;
    bool opened_ = false;
    std::size_t reads_ = 0;
};

class NullTarget : public MessageTarget {
public:
    void Post(uint32_t, uintptr_t, intptr_t) override {}
};

void Read(const LinkPacket& frame)
{
    const RadioCode code{frame.data[2], frame.data[3], frame.data[4]};
    (void)IsStatusAnswer(frame, code, frame.data[5]);
    (void)IsDeviceStatusAnswer(frame, code, 1 + frame.data[6] % 8);
    (void)StatusPayloadOf(frame);
    if (IsKeyResult(frame))
        (void)DecodeKeyResult(frame);
    (void)AnswerFilter::Memory(CMD_READ_MEM, 0x1230).Accepts(frame);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    fuzz::SilenceBoxes();
    std::vector<uint8_t> input(data, data + size);
    VirtualClock clock;
    LinkLocks locks;
    NullTarget target;
    CDeviceLink link(
        nullptr, [&input](const std::string&) { return std::make_unique<InputPort>(input); }, clock, locks);
    if (Failed(link.Init(&target)) || Failed(link.OpenPort(&target, "fuzz")))
        return 0;
    LinkContext& context = link.Context();
    // An exchange first (its answer among the input), then frame after frame until none is left.
    LinkPacket answer = LinkPacket::Make(CMD_READ_MEM, {0x12, 0x30, MEM_CONFIG});
    if (Succeeded(Transact(context, answer, AnswerFilter::Memory(CMD_READ_MEM, 0x1230))))
        Read(answer);
    for (int frames = 0; frames < 1000 && !input.empty(); ++frames) {
        LinkPacket frame;
        if (Succeeded(ReceiveFrame(context, frame)))
            Read(frame);
    }
    for (LinkPacket queued; Succeeded(link.PopFrame(queued));)
        Read(queued);
    return 0;
}
