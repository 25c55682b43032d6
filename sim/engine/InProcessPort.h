#pragma once

#include "SerialPort.h"
#include "SimCentral.h"

#include <atomic>
#include <string>

namespace quillon {

// A serial port wired straight to a simulated central on the same clock: what is written reaches
// the engine at once, a read returns what is due. Once the central hangs up, this port is dead
// for good, as a tty is after its adapter was pulled; open a new one after the central is back.
class InProcessPort : public SerialPort {
public:
    explicit InProcessPort(SimCentral& central, std::string name = "sim:central");

    [[nodiscard]] int Read(uint8_t* buffer, std::size_t capacity) override;
    [[nodiscard]] int Write(const uint8_t* data, std::size_t count) override;
    void RestoreSettings() override {}
    void Close() override { closed_ = true; }
    [[nodiscard]] std::string Name() const override { return name_; }

    [[nodiscard]] bool IsDead() const { return dead_; }

private:
    [[nodiscard]] bool Usable();

    SimCentral& central_;
    std::string name_;
    std::atomic<bool> closed_{false};
    std::atomic<bool> dead_{false};
};

} // namespace quillon
