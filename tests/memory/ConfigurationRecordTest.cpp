/*
 * Tests how ConfigurationRecord decides whether the current image holds edits that were not kept.
 * Took, Saved and Written record a baseline from the manager, and HasUnkeptEdits compares the
 * current image against it. Name 1 is edited through the manager to make changes.
 */
#include "CSpeicherManager.h"
#include "ConfigurationRecord.h"
#include "ImageTestSupport.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

constexpr int kNameNumber = 1;

class ConfigurationRecordTest : public test::LoadedManagerTest {
protected:
    void SetUp() override
    {
        test::LoadedManagerTest::SetUp();
        // The original name lets a test undo an edit by writing it back.
        original = manager.GetName(kNameNumber, ImageCopy::Current);
    }

    CSpeicherManager& manager = manager_;
    ConfigurationRecord record;
    std::string original;
};

TEST_F(ConfigurationRecordTest, AnEditCountsUntilItIsSavedWrittenOrUndone)
{
    // Took records the current state as the baseline, so nothing counts as edited yet.
    record.Took(ConfigurationOrigin::Central, manager);
    EXPECT_FALSE(record.HasUnkeptEdits(manager));

    ASSERT_EQ(manager.SetName(kNameNumber, "Werkstatt"), 0);
    EXPECT_TRUE(record.HasUnkeptEdits(manager));
    // Undone by hand: the bytes are what was taken again.
    ASSERT_EQ(manager.SetName(kNameNumber, original), 0);
    EXPECT_FALSE(record.HasUnkeptEdits(manager));

    ASSERT_EQ(manager.SetName(kNameNumber, "Werkstatt"), 0);
    record.Saved(manager, "/tmp/Werkstatt.hex");
    EXPECT_FALSE(record.HasUnkeptEdits(manager));
    EXPECT_EQ(record.File(), "/tmp/Werkstatt.hex");
    EXPECT_EQ(record.Origin(), ConfigurationOrigin::Central); // saving does not change where it came from

    ASSERT_EQ(manager.SetName(kNameNumber, "Keller"), 0);
    EXPECT_TRUE(record.HasUnkeptEdits(manager));
    record.Written(manager);
    EXPECT_FALSE(record.HasUnkeptEdits(manager));
}

TEST_F(ConfigurationRecordTest, TakingAnotherConfigurationForgetsTheFileAndTheEdits)
{
    record.Took(ConfigurationOrigin::File, manager, "/tmp/Alt.hex");
    ASSERT_EQ(manager.SetName(kNameNumber, "Werkstatt"), 0);
    // The current image is rebuilt from the template before a new configuration is taken, which
    // discards the edit.
    ASSERT_EQ(manager.RebuildCurrentFromTemplate(), 0);
    record.Took(ConfigurationOrigin::New, manager);
    EXPECT_EQ(record.Origin(), ConfigurationOrigin::New);
    EXPECT_TRUE(record.File().empty());
    EXPECT_FALSE(record.HasUnkeptEdits(manager));
}

TEST_F(ConfigurationRecordTest, WithoutAnImageAfterOneWasTakenThereIsAChange)
{
    record.Took(ConfigurationOrigin::New, manager);
    // Once a baseline exists, having no current image counts as an unkept change.
    manager.DeleteCurrentImage();
    EXPECT_TRUE(record.HasUnkeptEdits(manager));
}

} // namespace
} // namespace quillon
