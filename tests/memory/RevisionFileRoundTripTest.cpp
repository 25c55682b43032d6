#include "ImageTestSupport.h"
#include "Status.h"

#include <gtest/gtest.h>

#include <string>

namespace quillon::test {
namespace {

class RevisionFileRoundTripTest : public ImageFileTest, public ::testing::WithParamInterface<int> {};

// A file of any revision loads (and is ported); saving, loading and saving again gives the same
// file, so nothing a user keeps is lost or changed by going through a file twice.
TEST_P(RevisionFileRoundTripTest, SaveLoadSaveIsByteIdentical)
{
    const int revision = GetParam();
    Bytes image = RandomBytes(static_cast<uint32_t>(revision) * 7919u, CSpeicher::kSize);
    image[3] = static_cast<uint8_t>(revision);
    const std::string original = WriteScratch("original.hex", ImageFileText(image, 16, "\r\n"));

    ASSERT_EQ(manager_.LoadHex(original, nullptr), kOk) << "revision " << revision;
    EXPECT_EQ(manager_.GetImageVersion(ImageCopy::Read), revision);
    const std::string first = SaveCurrent("first.hex");
    ASSERT_EQ(manager_.LoadHex(first, nullptr), kOk);
    SaveCurrent("second.hex");

    EXPECT_EQ(Contents("first.hex"), Contents("second.hex"));
    EXPECT_TRUE(sink_.Texts().empty());
}

INSTANTIATE_TEST_SUITE_P(Revisions, RevisionFileRoundTripTest,
                         ::testing::Values(1, 2, 3, 4, 5, 6, 10, 11, 12, 13, 14),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Revision" + std::to_string(info.param);
                         });

} // namespace
} // namespace quillon::test
