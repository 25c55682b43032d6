/*
 * Simulates a serial line on a virtual clock. Tests schedule bytes with Arrive or tie them to the
 * next write, and ports made by MakePort forward Read, Write, Restore and Close to the shared
 * line. Read hands out only chunks whose due time has been reached, in due order, so a test
 * controls timing by moving the clock. Write records every write and releases the next scripted
 * answer relative to its own time. All state sits under one mutex, so the test thread and a
 * reading thread can share the line.
 */
#include "ScriptedLine.h"

#include <algorithm>

namespace quillon::test {
namespace {

// The port keeps the line alive through a shared_ptr, so the line stays valid for as long as the
// link holds a port.
class ScriptedPort final : public SerialPort {
public:
    ScriptedPort(std::shared_ptr<ScriptedLine> line, std::string name) : line_(std::move(line)), name_(std::move(name)) {}
    int Read(uint8_t* buffer, std::size_t capacity) override { return line_->Read(buffer, capacity); }
    int Write(const uint8_t* data, std::size_t count) override { return line_->Write(data, count); }
    void RestoreSettings() override { line_->Restore(); }
    void Close() override { line_->Close(); }
    std::string Name() const override { return name_; }

private:
    std::shared_ptr<ScriptedLine> line_;
    std::string name_;
};

} // namespace

// Encodes command and data as one complete frame, CRC included.
Bytes Frame(uint8_t command, std::initializer_list<uint8_t> data)
{
    return LinkPacket::Make(command, data).Encode();
}

std::unique_ptr<SerialPort> ScriptedLine::MakePort(std::string name)
{
    std::lock_guard lock(mutex_);
    closed_ = false; // the device opened again
    // shared_from_this requires the line to be owned by a std::shared_ptr already; on a line not
    // owned that way it throws std::bad_weak_ptr.
    return std::make_unique<ScriptedPort>(shared_from_this(), std::move(name));
}

void ScriptedLine::Arrive(Milliseconds delay, const Bytes& bytes)
{
    std::lock_guard lock(mutex_);
    // Entries with equal due times keep their insertion order in the multimap, so bytes scheduled
    // for the same moment are read in the order they were scheduled.
    pending_.emplace(clock_.Now() + delay, bytes);
}

void ScriptedLine::AnswerNextWrite(std::vector<Chunk> chunks)
{
    std::lock_guard lock(mutex_);
    // Answer lists are used first in, first out, one list per write that gets past the failure
    // checks.
    answers_.push_back(std::move(chunks));
}

void ScriptedLine::AnswerNextWrite(const Bytes& frame, Milliseconds delay)
{
    AnswerNextWrite(std::vector<Chunk>{{delay, frame}});
}

void ScriptedLine::Flood(Bytes bytes, int reads)
{
    std::lock_guard lock(mutex_);
    flood_ = std::move(bytes);
    floodReads_ = reads;
}

void ScriptedLine::HangUp()
{
    std::lock_guard lock(mutex_);
    hungUp_ = true;
}

void ScriptedLine::ShortenWrites(int missing)
{
    std::lock_guard lock(mutex_);
    missing_ = missing;
}

void ScriptedLine::OnRead(std::function<void()> hook)
{
    std::lock_guard lock(mutex_);
    onRead_ = std::move(hook);
}

int ScriptedLine::Read(uint8_t* buffer, std::size_t capacity)
{
    std::function<void()> hook;
    {
        std::lock_guard lock(mutex_);
        ++reads_;
        hook = onRead_;
    }
    // The hook runs outside the lock so it can call back into the line or set flags elsewhere; it
    // runs and is counted on every read, even one that then fails.
    if (hook)
        hook();
    std::lock_guard lock(mutex_);
    // A hung-up or closed line fails every read; reopening with MakePort clears closed_ but not
    // hungUp_.
    if (hungUp_ || closed_)
        return -1;
    // While flood reads remain, they take precedence over scheduled bytes and never use up the
    // flood, so each read returns up to capacity bytes from its start.
    if (flood_ && floodReads_ > 0) {
        --floodReads_;
        const std::size_t n = std::min(capacity, flood_->size());
        std::copy_n(flood_->begin(), n, buffer);
        return static_cast<int>(n);
    }
    std::size_t n = 0;
    const Milliseconds now = clock_.Now();
    // The multimap is ordered by due time, so the first chunk not yet due ends the loop. A chunk
    // larger than the space left is cut: with capacity 4 and a 15-byte chunk, the read takes 4
    // bytes and leaves 11 due at the same time.
    while (n < capacity && !pending_.empty() && pending_.begin()->first <= now) {
        Bytes& chunk = pending_.begin()->second;
        const std::size_t take = std::min(capacity - n, chunk.size());
        std::copy_n(chunk.begin(), take, buffer + n);
        n += take;
        chunk.erase(chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(take));
        if (chunk.empty())
            pending_.erase(pending_.begin());
    }
    // Returns 0 when nothing is due yet; only a hung-up or closed line gives -1.
    return static_cast<int>(n);
}

int ScriptedLine::Write(const uint8_t* data, std::size_t count)
{
    std::lock_guard lock(mutex_);
    // A closed line neither records the write nor releases an answer.
    if (closed_)
        return -1;
    writes_.emplace_back(data, data + count);
    writeTimes_.push_back(clock_.Now());
    // A failing write is still recorded, but the scripted answer stays queued for the next write.
    if (missing_ < 0)
        return -1;
    if (!answers_.empty()) {
        for (Chunk& chunk : answers_.front())
            pending_.emplace(clock_.Now() + chunk.delay, std::move(chunk.bytes));
        answers_.erase(answers_.begin());
    }
    // With missing_ at 2, a 10-byte write reports 8.
    return static_cast<int>(count) - missing_;
}

void ScriptedLine::Restore()
{
    std::lock_guard lock(mutex_);
    ++restores_;
}

void ScriptedLine::Close()
{
    std::lock_guard lock(mutex_);
    ++closes_;
    closed_ = true;
}

std::vector<Bytes> ScriptedLine::Writes() const
{
    std::lock_guard lock(mutex_);
    return writes_;
}

std::vector<Milliseconds> ScriptedLine::WriteTimes() const
{
    std::lock_guard lock(mutex_);
    return writeTimes_;
}

int ScriptedLine::Reads() const
{
    std::lock_guard lock(mutex_);
    return reads_;
}

int ScriptedLine::Restores() const
{
    std::lock_guard lock(mutex_);
    return restores_;
}

int ScriptedLine::Closes() const
{
    std::lock_guard lock(mutex_);
    return closes_;
}

std::size_t ScriptedLine::Pending() const
{
    std::lock_guard lock(mutex_);
    std::size_t n = 0;
    // Counts every byte still queued, whether due or not.
    for (const auto& [due, bytes] : pending_)
        n += bytes.size();
    return n;
}

} // namespace quillon::test
