/*
 * Checks that an image-edit page keeps edits in its own copy and stores them only when the page is
 * left or committed. It also checks that the page refuses edits while a link job holds the images.
 * A small page is registered as screen 2: its button adds one to a copy of device word 0,
 * ShowImage reads the word into the copy, and StoreEdits writes it back. Jobs are simulated by
 * setting and clearing busy flags on the device link's context, and the stored word is read
 * straight from memory.
 */
#include "TransferFixture.h"

#include "CMyButton.h"
#include "CSpeicherManager.h"
#include "ControlPools.h"
#include "ImageEditScreen.h"
#include "LinkFlags.h"
#include "MessageTexts.h"
#include "ScreenRegistry.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

// Screen number that WordEditScreen takes over in the factory below.
constexpr int kEditedScreen = 2;

// A page that edits device word 0 of the current image: each click adds one to its copy.
class WordEditScreen : public ImageEditScreen {
public:
    explicit WordEditScreen(ScreenHost* host) : ImageEditScreen(host, kEditedScreen) {}

    void UpdateControls() override {}
    void Layout() override {}
    void SaveViewState() override {}
    void RestoreViewState() override {}
    // BeginEdit gates the increment, so a refused edit leaves copy untouched.
    void OnButton(QWidget* focus) override
    {
        if (focus == editButton && BeginEdit())
            ++copy;
    }

    CMyButton* editButton = nullptr;
    uint32_t copy = 0;

private:
    // Claims pool button 0 as the page's only control.
    std::vector<QWidget*> ClaimScreenControls() override
    {
        editButton = ClaimButton(0);
        return {editButton};
    }
    // Loads device word 0 into copy and discards the status code.
    void ShowImage() override { static_cast<void>(Memory().GetDeviceWord(0, &copy)); }
    void StoreEdits() override { static_cast<void>(Memory().SetDeviceWord(0, copy)); }
};

class ImageEditScreenTest : public ::testing::Test, public test::TransferFixture {
protected:
    void SetUp() override
    {
        // Screen 2 is built as WordEditScreen and every other number through CreateScreen; the
        // factory must be set before Open.
        screens = [](int number, ScreenHost& host) -> std::unique_ptr<CScreen> {
            if (number == kEditedScreen)
                return std::make_unique<WordEditScreen>(&host);
            return CreateScreen(number, host);
        };
        Open();
        ASSERT_TRUE(GoTo(kEditedScreen));
        screen = static_cast<WordEditScreen*>(dialog->ActiveScreen());
        // original is the stored word on entry, the base for every expected value below.
        ASSERT_EQ(Memory().GetDeviceWord(0, &original), 0);
    }

    static CSpeicherManager& Memory() { return SpeicherManager(); }
    [[nodiscard]] uint32_t StoredWord() const
    {
        uint32_t word = 0;
        EXPECT_EQ(Memory().GetDeviceWord(0, &word), 0);
        return word;
    }
    // A job is simulated by setting its busy bit on the link context; EndJob clears the same bit.
    void SetJob(uint32_t busyBit) { dialog->DeviceLink().Context().SetFlags(busyBit); }
    void EndJob(uint32_t busyBit) { dialog->DeviceLink().Context().ClearFlags(busyBit); }

    WordEditScreen* screen = nullptr;
    uint32_t original = 0;
};

TEST_F(ImageEditScreenTest, AnEditIsStoredWhenThePageIsLeftByATab)
{
    Click(screen->editButton);
    Click(screen->editButton);
    EXPECT_TRUE(screen->Modified());
    EXPECT_EQ(StoredWord(), original) << "edits stay in the page until it is left";

    // Leaving by the first tab button stores the copy; once events are processed the word has
    // grown by the two clicks, so 5 would become 7.
    dialog->TabButton(0)->click();
    ProcessEvents();
    EXPECT_EQ(StoredWord(), original + 2);
    EXPECT_TRUE(boxes.Messages().empty());
}

TEST_F(ImageEditScreenTest, WhileAJobHoldsTheImagesAnEditIsRefusedAndTheUserToldWhy)
{
    // Each of these five busy bits blocks the edit: the click is refused, copy stays the same, and
    // exactly one busy box is shown.
    for (const uint32_t job : {BUSY_READ, BUSY_WRITE, BUSY_SENSOR_READ, BUSY_SENSOR_WRITE, BUSY_RELOAD}) {
        boxes.Clear();
        SetJob(job);
        Click(screen->editButton);
        EndJob(job);
        EXPECT_FALSE(screen->Modified()) << std::hex << job;
        EXPECT_EQ(screen->copy, original) << std::hex << job;
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{Entry(kTextLinkBusy)}) << std::hex << job;
    }
    // The firmware job leaves the images alone.
    boxes.Clear();
    // BUSY_FIRMWARE is the only bit tested here that leaves editing allowed.
    SetJob(BUSY_FIRMWARE);
    Click(screen->editButton);
    EndJob(BUSY_FIRMWARE);
    EXPECT_TRUE(screen->Modified());
    EXPECT_TRUE(boxes.Messages().empty());
}

TEST_F(ImageEditScreenTest, EditsMadeBeforeAJobWaitUntilItEndsAndAreNotOverwrittenByARefresh)
{
    Click(screen->editButton);
    SetJob(BUSY_WRITE);
    // A commit during a write job stores nothing, keeps the page modified and shows the busy box.
    screen->CommitEdits();
    EXPECT_EQ(StoredWord(), original) << "no edit reaches an image a job is writing";
    EXPECT_TRUE(screen->Modified());
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{Entry(kTextLinkBusy)});

    EndJob(BUSY_WRITE);
    // The refresh after the job must not reload copy from the image, or the pending edit would be
    // lost before the second commit.
    screen->UpdateContents();
    EXPECT_EQ(screen->copy, original + 1) << "a refresh keeps what the user typed";
    screen->CommitEdits();
    EXPECT_EQ(StoredWord(), original + 1);
    EXPECT_FALSE(screen->Modified());
}

} // namespace
} // namespace quillon
