/*
 * Holds the state the link threads share: the flag word, the installed serial port and the
 * progress of the running job. Every port call takes locks.port, which is a recursive mutex. That
 * lets ReadPort call ClosePort while holding it, and lets the exchanges hold it around many reads.
 * hasPort_ changes together with port_ under that lock, so HasPort can be read without it. The
 * work calls turn a job's done and total units into the percent held in progress.
 */
#include "LinkContext.h"

#include <algorithm>

namespace quillon {

LinkContext::LinkContext(Clock& clockToUse, LinkLocks& linkLocks) : clock(clockToUse), locks(linkLocks)
{
    trace.OpenFromEnvironment();
}

void LinkContext::InstallPort(std::unique_ptr<SerialPort> port)
{
    std::lock_guard lock(locks.port);
    // ClosePort takes the recursive port lock again, so the previous port has Close called before
    // the new one replaces it.
    ClosePort();
    port_ = std::move(port);
    hasPort_ = port_ != nullptr;
}

std::unique_ptr<SerialPort> LinkContext::TakePort()
{
    std::lock_guard lock(locks.port);
    hasPort_ = false;
    // After the move port_ is empty, so the context owns no port; the returned port is not closed
    // here.
    return std::move(port_);
}

void LinkContext::ClosePort()
{
    std::lock_guard lock(locks.port);
    if (port_ != nullptr) {
        port_->Close();
        port_.reset();
    }
    hasPort_ = false;
}

int LinkContext::ReadPort(uint8_t* buffer, std::size_t capacity)
{
    std::lock_guard lock(locks.port);
    // With no port the -1 takes the failure path too, setting PORT_ERROR even when nothing was
    // open.
    const int n = port_ != nullptr ? port_->Read(buffer, capacity) : -1;
    if (n < 0) {
        ClosePort();
        ClearFlags(PORT_OPEN);
        SetFlags(PORT_ERROR);
    }
    return n;
}

int LinkContext::WritePort(const uint8_t* data, std::size_t count)
{
    std::lock_guard lock(locks.port);
    return port_ != nullptr ? port_->Write(data, count) : -1;
}

void LinkContext::Post(uint32_t message) const
{
    if (owner != nullptr)
        owner->Post(message, 0, 0);
}

void LinkContext::BeginWork(uint64_t total)
{
    workTotal_ = total;
    workDone_ = 0;
    // The only place progress goes back down: each job starts again from 0.
    progress = 0;
}

void LinkContext::ResizeWork(uint64_t total)
{
    // The total never drops below what is done: with 300 of 1000 done, a new estimate of 200
    // becomes 300, which shows as 99.
    workTotal_ = std::max(total, workDone_);
    ShowWork();
}

void LinkContext::AddWork(uint64_t units)
{
    // Clamped to the total, so the share cannot pass 100.
    workDone_ = std::min(workDone_ + units, workTotal_);
    ShowWork();
}

void LinkContext::ShowWork()
{
    // 99 at most: the last percent is the job's end, not its last byte.
    const uint64_t share = workTotal_ == 0 ? 0 : std::min<uint64_t>(workDone_ * 100 / workTotal_, 99);
    // Only a rise is shown: at 40 of 100 the display reads 40; after ResizeWork(200) the share is
    // 20, and the display stays at 40 until the share passes it.
    if (share > progress.load())
        progress = static_cast<uint32_t>(share);
}

} // namespace quillon
