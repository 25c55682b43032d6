#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace quillon {

// The simulator's end of a pseudo-terminal: the master side in raw mode, the slave path for the
// program, and optionally a symbolic link that always names the current slave.
class PtyServer {
public:
    explicit PtyServer(std::string linkPath = {}) : linkPath_(std::move(linkPath)) {}
    ~PtyServer();
    PtyServer(const PtyServer&) = delete;
    PtyServer& operator=(const PtyServer&) = delete;

    // A new terminal; empty text on success, else what failed.
    [[nodiscard]] std::string Open();
    // Closes the master (the program's port hangs up) and removes the link.
    void Close();
    [[nodiscard]] bool IsOpen() const { return master_ >= 0; }
    [[nodiscard]] int MasterFd() const { return master_; }
    [[nodiscard]] const std::string& SlavePath() const { return slavePath_; }

    // What the program wrote; 0 when nothing (or nobody has the slave open).
    [[nodiscard]] std::size_t Read(uint8_t* buffer, std::size_t capacity);
    // Queues bytes for the program and sends what the terminal takes now.
    void Write(const uint8_t* data, std::size_t count);
    // Sends queued bytes; true while some are still waiting.
    bool Flush();
    [[nodiscard]] bool HasQueued() const { return !queued_.empty(); }

private:
    std::string linkPath_;
    std::string slavePath_;
    std::string queued_;
    int master_ = -1;
};

} // namespace quillon
