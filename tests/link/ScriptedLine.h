#pragma once

#include "Clock.h"
#include "LinkPacket.h"
#include "SerialPort.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace quillon::test {

using Bytes = std::vector<uint8_t>;

// The wire bytes of a frame.
[[nodiscard]] Bytes Frame(uint8_t command, std::initializer_list<uint8_t> data = {});

// A serial line driven by a script on a virtual clock. Bytes become readable once the clock has
// reached their due time; answers can be tied to the next write. The link owns the port made
// from the line, the test keeps the line to script it and to see what happened.
class ScriptedLine : public std::enable_shared_from_this<ScriptedLine> {
public:
    struct Chunk {
        Milliseconds delay; // after the write (answers) or after now (Arrive)
        Bytes bytes;
    };

    explicit ScriptedLine(VirtualClock& clock) : clock_(clock) {}

    [[nodiscard]] std::unique_ptr<SerialPort> MakePort(std::string name = "/dev/ttyUSB0");

    void Arrive(Milliseconds delay, const Bytes& bytes);
    // The next write is answered with these chunks; writes without a scripted answer get none.
    void AnswerNextWrite(std::vector<Chunk> chunks);
    void AnswerNextWrite(const Bytes& frame, Milliseconds delay = Milliseconds{0});
    // The next `reads` reads each find these bytes waiting: a flood no reader can outlast.
    void Flood(Bytes bytes, int reads);
    // Reads fail from now on, as on a hung-up tty.
    void HangUp();
    // Writes report this many bytes fewer than asked (-1 bytes: the write fails).
    void ShortenWrites(int missing);
    // Called at the start of every read, on the reading thread.
    void OnRead(std::function<void()> hook);

    [[nodiscard]] std::vector<Bytes> Writes() const;
    [[nodiscard]] std::vector<Milliseconds> WriteTimes() const;
    [[nodiscard]] int Reads() const;
    [[nodiscard]] int Restores() const;
    [[nodiscard]] int Closes() const;
    [[nodiscard]] std::size_t Pending() const;

    // Port side.
    int Read(uint8_t* buffer, std::size_t capacity);
    int Write(const uint8_t* data, std::size_t count);
    void Restore();
    void Close();

private:
    VirtualClock& clock_;
    mutable std::mutex mutex_;
    std::multimap<Milliseconds, Bytes> pending_;
    std::vector<std::vector<Chunk>> answers_;
    std::optional<Bytes> flood_;
    int floodReads_ = 0;
    std::function<void()> onRead_;
    std::vector<Bytes> writes_;
    std::vector<Milliseconds> writeTimes_;
    int missing_ = 0;
    bool hungUp_ = false;
    bool closed_ = false;
    int reads_ = 0;
    int restores_ = 0;
    int closes_ = 0;
};

} // namespace quillon::test
