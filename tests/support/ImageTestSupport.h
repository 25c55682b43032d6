#pragma once

#include "CSpeicherManager.h"
#include "Status.h"
#include "CSpeicherUWS.h"
#include "Progress.h"
#include "RecordingMessageSink.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillon::test {

using Bytes = std::vector<uint8_t>;

// All 65536 bytes of an image; empty when there is none.
[[nodiscard]] Bytes Snapshot(const CSpeicher* image);
[[nodiscard]] Bytes Snapshot(CSpeicherUWS* image);
[[nodiscard]] Bytes RandomBytes(uint32_t seed, std::size_t count);

// An image as a complete file of records of `perRecord` bytes, lines joined by `lineEnd`.
[[nodiscard]] std::string ImageFileText(const Bytes& image, std::size_t perRecord, std::string_view lineEnd);
// Lines without their line ends (LF or CR LF).
[[nodiscard]] std::vector<std::string> SplitLines(std::string_view text);
[[nodiscard]] std::string JoinLines(const std::vector<std::string>& lines, std::string_view lineEnd);

// One image of a design revision to write and read byte by byte, with its boxes recorded.
class ImageAccess {
protected:
    void CreateImage(int revision)
    {
        image_ = CreateSpeicher(revision);
        ASSERT_NE(image_, nullptr);
    }
    void Poke(uint32_t address, const Bytes& bytes) { ASSERT_EQ(image_->Write(bytes.data(), address, bytes.size()), kOk); }
    [[nodiscard]] Bytes Peek(uint32_t address, uint32_t length) const
    {
        Bytes bytes(length);
        EXPECT_EQ(image_->Read(bytes.data(), address, length), kOk);
        return bytes;
    }
    [[nodiscard]] Bytes Snapshot() const { return Peek(0, CSpeicher::kSize); }

    RecordingMessageSink sink_;
    ScopedMessageSink scoped_{sink_};
    std::unique_ptr<CSpeicher> image_;
};

// A manager loaded from the shipped data folder, with boxes recorded and a scratch folder.
class LoadedManagerTest : public ::testing::Test {
protected:
    void SetUp() override;

    // A program path of a file in the scratch folder.
    [[nodiscard]] std::string ScratchFile(std::string_view name) const;
    // Writes `contents` as a file in the scratch folder and returns its program path.
    std::string WriteScratch(std::string_view name, std::string_view contents) const;

    RecordingMessageSink sink_;
    ScopedMessageSink scopedSink_{sink_};
    CSpeicherManager manager_;
    ScratchFolder folder_;
};

// Records what an operation does with a progress bar.
class RecordingProgress : public Progress {
public:
    void SetRange(int low, int high) override { range = {low, high}; }
    void SetPosition(int position) override { positions.push_back(position); }

    std::pair<int, int> range{-1, -1};
    std::vector<int> positions;
};

// A loaded manager whose current image is saved to and loaded from files of the scratch folder.
class ImageFileTest : public LoadedManagerTest {
protected:
    // Values in items that porting copies, so that a reload has something to lose.
    void EditPortedItems(uint32_t seed);
    // Saves the current image into the scratch folder and returns the file's program path.
    std::string SaveCurrent(std::string_view name);
    [[nodiscard]] std::string Contents(std::string_view name) const;
};

} // namespace quillon::test
