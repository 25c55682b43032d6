#include "JobFixture.h"

#include <algorithm>

// What a job tells the bar: its share of its own work, never going back, full only at its end.
namespace quillon::test {
namespace {

enum class Job { ReadWhole, ReadRanges, WriteAll, WriteRanges };

struct ProgressCase {
    const char* name;
    Job job;
};

void PrintTo(const ProgressCase& c, std::ostream* os)
{
    *os << c.name;
}

class JobProgressTest : public JobTest, public ::testing::WithParamInterface<ProgressCase> {
protected:
    int Read(ReadExtent extent)
    {
        SetJob(JOB_READ);
        return ReadAllThread(Context(), manager, extent);
    }
    int Write(uint32_t extent)
    {
        SetJob(JOB_WRITE);
        Context().ClearFlags(WRITE_ALL | WRITE_RANGES);
        Context().SetFlags(extent);
        return WriteThread(Context(), manager);
    }
};

TEST_P(JobProgressTest, ClimbsWithTheWorkAndIsFullOnlyAtTheEnd)
{
    const Job job = GetParam().job;
    // The ranges of a read or write follow a read of the central, as in the program.
    if (job == Job::ReadRanges || job == Job::WriteRanges)
        ASSERT_EQ(Read(ReadExtent::Whole), kOk);
    std::vector<uint32_t> seen;
    clock.hook = [&] { seen.push_back(Context().progress.load()); };
    int result = kFailed;
    switch (job) {
    case Job::ReadWhole: result = Read(ReadExtent::Whole); break;
    case Job::ReadRanges: result = Read(ReadExtent::AsDesigned); break;
    case Job::WriteAll: result = Write(WRITE_ALL); break;
    case Job::WriteRanges: result = Write(WRITE_RANGES); break;
    }
    clock.hook = nullptr;
    ASSERT_EQ(result, kOk);
    ASSERT_GT(seen.size(), 10u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end())) << "the share went back";
    EXPECT_LT(*std::max_element(seen.begin(), seen.end()), 100u) << "full before the job ended";
    EXPECT_GE(seen.back(), 90u) << "the job's last steps were not counted as its work";
    // Halfway through the job's waits, about half of its work is done.
    EXPECT_GE(seen[seen.size() / 2], 20u);
    EXPECT_LE(seen[seen.size() / 2], 80u);
    EXPECT_EQ(Context().progress.load(), 100u);
}

INSTANTIATE_TEST_SUITE_P(Jobs, JobProgressTest,
                         ::testing::Values(ProgressCase{"ReadWhole", Job::ReadWhole},
                                           ProgressCase{"ReadRanges", Job::ReadRanges},
                                           ProgressCase{"WriteAll", Job::WriteAll},
                                           ProgressCase{"WriteRanges", Job::WriteRanges}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace quillon::test
