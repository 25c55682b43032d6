/*
 * Builds a CDeviceLink whose adapter driver is scripted and whose port factory looks names up in a
 * map of scripted lines. All of it runs on one virtual clock with shared locks and a recording
 * message sink. Tests register lines through Line, call the link, and then read the opened names,
 * the driver's call log and the sink.
 */
#pragma once

#include "CDeviceLink.h"
#include "RecordingMessageSink.h"
#include "RecordingTarget.h"
#include "ScriptedDriver.h"
#include "ScriptedLine.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace quillon::test {

// A link on a virtual clock with a scripted driver and scripted lines behind the port names.
class DiscoveryFixture : public ::testing::Test {
protected:
    DiscoveryFixture()
    {
        auto scripted = std::make_unique<ScriptedDriver>(clock);
        // Keeps the raw pointer before ownership moves into the link, so tests can still script
        // the driver.
        driver = scripted.get();
        link = std::make_unique<CDeviceLink>(
            std::move(scripted),
            [this](const std::string& name) -> std::unique_ptr<SerialPort> {
                // Records every requested name, even one with no line behind it, which yields
                // nullptr.
                opened.push_back(name);
                const auto found = lines.find(name);
                return found == lines.end() ? nullptr : found->second->MakePort(name);
            },
            clock, locks);
        EXPECT_EQ(link->Init(&target), kOk);
    }

    // A line whose device answers the probe with `answer` (nothing when empty).
    std::shared_ptr<ScriptedLine> Line(const std::string& name, Bytes answer = Frame(CMD_ACK))
    {
        auto line = std::make_shared<ScriptedLine>(clock);
        // The device answers 5 ms after the line's next write; with an empty answer the line stays
        // silent.
        if (!answer.empty())
            line->AnswerNextWrite(answer, Milliseconds(5));
        lines[name] = line;
        return line;
    }

    [[nodiscard]] LinkContext& Context() { return link->Context(); }

    VirtualClock clock;
    LinkLocks locks;
    RecordingMessageSink sink;
    ScopedMessageSink scopedSink{sink};
    RecordingTarget target{clock};
    std::map<std::string, std::shared_ptr<ScriptedLine>> lines;
    std::vector<std::string> opened;
    ScriptedDriver* driver = nullptr;
    // Declared last, so the link is built after, and destroyed before, the clock, locks and target
    // it was given.
    std::unique_ptr<CDeviceLink> link;
};

} // namespace quillon::test
