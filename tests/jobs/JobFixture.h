#pragma once

#include "CDeviceLink.h"
#include "CSpeicherManager.h"
#include "InProcessPort.h"
#include "LinkJobs.h"
#include "LinkMessages.h"
#include "MessageSink.h"
#include "SimCentral.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace quillon::test {

using Bytes = std::vector<uint8_t>;

// Boxes and posted messages in the one order they happened, and whether the job lock was free
// while each box was shown.
class EventLog : public MessageSink, public MessageTarget {
public:
    explicit EventLog(LinkLocks& locks) : locks_(locks) {}
    MessageAnswer Show(const quillon::Message& message) override;
    void Post(uint32_t message, uintptr_t wParam, intptr_t lParam) override;

    // "box:<caption>|<icon>|<text as UTF-8>" and "post:<number>".
    [[nodiscard]] std::vector<std::string> Events() const;
    [[nodiscard]] std::vector<quillon::Message> Boxes() const;
    [[nodiscard]] std::vector<uint32_t> Posts() const;
    // For each box in order: whether the job lock was free while it was shown.
    [[nodiscard]] std::vector<bool> LockFreeDuringBoxes() const;
    void Clear();

private:
    LinkLocks& locks_;
    mutable std::mutex mutex_;
    std::vector<std::string> events_;
    std::vector<quillon::Message> boxes_;
    std::vector<uint32_t> posts_;
    std::vector<bool> lockFree_;
};

[[nodiscard]] std::string BoxEvent(const char* caption, MessageIcon icon, const std::string& utf8Text);
[[nodiscard]] std::string ErrorEvent(const std::string& utf8Text);
[[nodiscard]] std::string PlainEvent(const std::string& utf8Text);
[[nodiscard]] std::string InfoEvent(const std::string& utf8Text);
[[nodiscard]] std::string PostEvent(uint32_t message);

// A clock that calls a hook after every sleep: tests set CANCEL or faults at a point of the job.
class HookedClock : public VirtualClock {
public:
    void Sleep(Milliseconds duration) override;
    std::function<void()> hook;
};

// Between the link and the simulated central: a test may answer a request frame itself (the
// central never sees it) or swallow it.
class InterceptPort : public SerialPort {
public:
    // The whole request frame; an answer to queue instead of the central's, an empty vector to
    // swallow the request, or nothing to pass it on.
    using Intercept = std::function<std::optional<Bytes>(const Bytes& frame)>;

    InterceptPort(SimCentral& central, Intercept intercept) : inner_(central), intercept_(std::move(intercept)) {}
    [[nodiscard]] int Read(uint8_t* buffer, std::size_t capacity) override;
    [[nodiscard]] int Write(const uint8_t* data, std::size_t count) override;
    void RestoreSettings() override {}
    void Close() override { inner_.Close(); }
    [[nodiscard]] std::string Name() const override { return "sim:intercepted"; }

private:
    InProcessPort inner_;
    Intercept intercept_;
    Bytes queued_;
};

// A frame as it goes on the wire.
[[nodiscard]] Bytes Frame(uint8_t command, const Bytes& data);
// The 16-bit address of a memory request frame (bytes 2 and 3).
[[nodiscard]] uint32_t RequestAddress(const LinkPacket& packet);

// A job against a simulated central in virtual time, with the shipped data loaded.
class JobTest : public ::testing::Test {
protected:
    JobTest();
    ~JobTest() override;

    // A new central of this configuration, connected; the frames seen so far are forgotten.
    void UseCentral(SimConfig config);
    void Intercept(InterceptPort::Intercept intercept);
    void SetJob(uint32_t kind, uint32_t mask = 0);
    [[nodiscard]] LinkContext& Context() { return link->Context(); }
    [[nodiscard]] std::vector<LinkPacket> Sent(uint8_t command) const;
    [[nodiscard]] std::vector<LinkPacket> SentAll() const;
    // Sets CANCEL once the virtual clock reaches `at`, and records when that was.
    void CancelAt(Milliseconds at);
    [[nodiscard]] Milliseconds CancelledAt() const { return cancelledAt_; }
    [[nodiscard]] Bytes CentralBytes(uint32_t address, uint32_t count) const;
    [[nodiscard]] Bytes ImageBytes(const CSpeicher* image, uint32_t address, uint32_t count) const;
    [[nodiscard]] std::vector<std::string> Events() const { return log.Events(); }

    HookedClock clock;
    LinkLocks locks;
    EventLog log{locks};
    ScopedMessageSink scopedSink{log};
    std::unique_ptr<SimCentral> central;
    std::unique_ptr<CDeviceLink> link;
    CSpeicherManager manager;

private:
    void Connect(std::function<std::unique_ptr<SerialPort>()> open);
    Milliseconds cancelledAt_{0};
};

} // namespace quillon::test
