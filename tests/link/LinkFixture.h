#pragma once

#include "LinkContext.h"
#include "LinkExchange.h"
#include "ScriptedLine.h"

#include <gtest/gtest.h>

#include <memory>

namespace quillon::test {

// A context on a virtual clock with an open scripted port.
class LinkFixture : public ::testing::Test {
protected:
    LinkFixture()
    {
        context.InstallPort(line->MakePort());
        context.SetFlags(PORT_OPEN);
    }

    [[nodiscard]] Milliseconds Elapsed() const { return clock.Now() - start; }

    VirtualClock clock;
    LinkLocks locks;
    LinkContext context{clock, locks};
    std::shared_ptr<ScriptedLine> line = std::make_shared<ScriptedLine>(clock);
    Milliseconds start = clock.Now();
};

} // namespace quillon::test
