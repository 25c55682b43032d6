/*
 * Checks the simulator's fault text parser and its periodic form: a "%N" suffix sets the period,
 * no suffix gives period 0, and a period of zero or one that is not a number is rejected. The
 * second test applies a parsed period to SimFaults and asks for a bad-CRC fault on ten frames in
 * turn.
 */
#include "SimFaults.h"

#include <gtest/gtest.h>

#include <vector>

// The simulator's periodic fault form, which the end-to-end read under noise relies on.
namespace quillon::test {
namespace {

// every is compared only when valid is true, because only then does ParseFaultSpec return a value.
struct PeriodicCase {
    const char* text;
    bool valid;
    int every;
};

class PeriodicFaultTest : public ::testing::TestWithParam<PeriodicCase> {};

TEST_P(PeriodicFaultTest, ParsesThePeriod)
{
    const auto spec = ParseFaultSpec(GetParam().text);
    ASSERT_EQ(spec.has_value(), GetParam().valid);
    if (spec) {
        EXPECT_EQ(spec->every, GetParam().every);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, PeriodicFaultTest,
                         ::testing::Values(PeriodicCase{"bad-crc%10", true, 10}, PeriodicCase{"late:40%3", true, 3},
                                           PeriodicCase{"bad-crc", true, 0}, PeriodicCase{"bad-crc%0", false, 0},
                                           PeriodicCase{"bad-crc%x", false, 0}));

TEST(PeriodicFault, HitsEveryNthFrameForEver)
{
    SimFaults faults;
    faults.Apply(*ParseFaultSpec("bad-crc%3"));
    std::vector<int> hits;
    for (int frame = 1; frame <= 10; ++frame) {
        if (faults.Take(FaultKind::BadCrc))
            hits.push_back(frame);
    }
    // With period 3 over frames 1 to 10, Take reports the fault on frames 3, 6 and 9, and the
    // fault is still active after those ten frames.
    EXPECT_EQ(hits, (std::vector<int>{3, 6, 9}));
    EXPECT_TRUE(faults.IsActive(FaultKind::BadCrc));
}

} // namespace
} // namespace quillon::test
