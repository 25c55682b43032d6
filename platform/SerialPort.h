#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace quillon {

// What the link needs of a serial port: reads never block, a write gives up after 500 ms.
// The POSIX port talks to a tty; the in-process port talks straight to the simulator.
class SerialPort {
public:
    virtual ~SerialPort() = default;
    // Whatever has arrived, at most `capacity` bytes (0 when nothing has); -1 when the port
    // failed or hung up: the port is dead then and reads keep failing.
    [[nodiscard]] virtual int Read(uint8_t* buffer, std::size_t capacity) = 0;
    // The number of bytes written (all of them, or fewer when the time limit ran out); -1 on error.
    [[nodiscard]] virtual int Write(const uint8_t* data, std::size_t count) = 0;
    // Puts back the settings the port had before it was opened.
    virtual void RestoreSettings() = 0;
    virtual void Close() = 0;
    // The device path or name, for messages and the ignore list.
    [[nodiscard]] virtual std::string Name() const = 0;
};

struct SerialSettings {
    int baudRate = 115200;
    int byteSize = 8;
    int parity = 0;   // none
    int stopBits = 0; // one
};

// Opens a tty for exclusive use in raw mode with the given settings. Null when it cannot be
// opened, configured or locked.
[[nodiscard]] std::unique_ptr<SerialPort> OpenPosixSerialPort(const std::string& devicePath,
                                                              const SerialSettings& settings);

} // namespace quillon
