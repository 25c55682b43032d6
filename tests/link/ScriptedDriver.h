#pragma once

#include "AdapterDriver.h"
#include "Clock.h"

#include <functional>
#include <string>
#include <vector>

namespace quillon::test {

// An adapter driver that plays a list of adapters and logs every call with the clock time.
class ScriptedDriver : public AdapterDriver {
public:
    struct Adapter {
        std::string port = "/dev/ttyUSB0"; // empty: the adapter has no port
        bool inUse = false;
        bool openFails = false;
        bool eepromFails = false;
        bool portFails = false;
        bool closeFails = false;
    };
    struct Call {
        std::string what; // "build", "list", "open 1", "eeprom 1", "port 1", "close 1"
        Milliseconds time;
    };

    explicit ScriptedDriver(const Clock& clock, std::vector<Adapter> adapters = {})
        : clock_(clock), adapters_(std::move(adapters))
    {
    }

    int BuildList(uint32_t& count) override;
    int GetList(std::vector<AdapterRecord>& records) override;
    int Open(uint32_t index, AdapterHandle& handle) override;
    int ReadEeprom(AdapterHandle handle, AdapterEeprom& eeprom) override;
    int GetPort(AdapterHandle handle, std::string& port) override;
    int Close(AdapterHandle handle) override;

    void SetAdapters(std::vector<Adapter> adapters) { adapters_ = std::move(adapters); }
    void FailBuild(bool fail) { buildFails_ = fail; }
    // Called at every BuildList, before it answers: lets a test change the world per pass.
    void OnBuild(std::function<void(int pass)> hook) { onBuild_ = std::move(hook); }

    [[nodiscard]] const std::vector<Call>& Calls() const { return calls_; }
    [[nodiscard]] std::vector<std::string> CallNames() const;
    [[nodiscard]] int OpenHandles() const { return openHandles_; }

private:
    void Log(std::string what);

    const Clock& clock_;
    std::vector<Adapter> adapters_;
    std::vector<Call> calls_;
    std::function<void(int)> onBuild_;
    bool buildFails_ = false;
    int passes_ = 0;
    int openHandles_ = 0;
};

} // namespace quillon::test
