/*
 * Acts as an adapter driver that logs each call with the clock time and answers from the adapters_
 * list, where the per-adapter flags pick which step fails. Handles are the index + 1, so every
 * call that takes a handle maps back to its adapter with handle - 1.
 */
#include "ScriptedDriver.h"

#include "Status.h"

namespace quillon::test {

void ScriptedDriver::Log(std::string what)
{
    calls_.push_back({std::move(what), clock_.Now()});
}

std::vector<std::string> ScriptedDriver::CallNames() const
{
    std::vector<std::string> names;
    for (const Call& call : calls_)
        names.push_back(call.what);
    return names;
}

int ScriptedDriver::BuildList(uint32_t& count)
{
    // The hook sees the pass number before it is incremented, so the first BuildList is pass 0,
    // and the count below reflects any adapters the hook set.
    if (onBuild_)
        onBuild_(passes_);
    ++passes_;
    Log("build");
    count = static_cast<uint32_t>(adapters_.size());
    // count is set even when the build is scripted to fail.
    return buildFails_ ? kFailed : kOk;
}

int ScriptedDriver::GetList(std::vector<AdapterRecord>& records)
{
    Log("list");
    records.clear();
    for (const Adapter& adapter : adapters_)
        records.push_back({adapter.inUse, adapter.port});
    return kOk;
}

// Handles are the index + 1, so the log names adapters by their index.
int ScriptedDriver::Open(uint32_t index, AdapterHandle& handle)
{
    Log("open " + std::to_string(index));
    // An index past the list fails like a scripted open failure, and no handle is written.
    if (index >= adapters_.size() || adapters_[index].openFails)
        return kFailed;
    // Index 0 becomes handle 1, so a handle of 0 is never handed out.
    handle = index + 1;
    ++openHandles_;
    return kOk;
}

int ScriptedDriver::ReadEeprom(AdapterHandle handle, AdapterEeprom& eeprom)
{
    Log("eeprom " + std::to_string(handle - 1));
    // The fixed EEPROM strings are written even when the read reports failure.
    eeprom = {"maker", "adapter", "serial"};
    return adapters_[handle - 1].eepromFails ? kFailed : kOk;
}

int ScriptedDriver::GetPort(AdapterHandle handle, std::string& port)
{
    Log("port " + std::to_string(handle - 1));
    // On failure, port is left unchanged.
    if (adapters_[handle - 1].portFails)
        return kFailed;
    port = adapters_[handle - 1].port;
    return kOk;
}

int ScriptedDriver::Close(AdapterHandle handle)
{
    Log("close " + std::to_string(handle - 1));
    // The open count drops even when the close reports failure, so it returns to 0 once every
    // opened handle has been closed once.
    --openHandles_;
    return adapters_[handle - 1].closeFails ? kFailed : kOk;
}

} // namespace quillon::test
