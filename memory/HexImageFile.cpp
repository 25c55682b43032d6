/*
 * Saves and reads whole 64 KiB images in Intel-HEX form. SaveHexImage fetches each 16-byte row
 * through the caller's ImageRows and builds the full text, then hands it to ReplaceFileAtomically.
 * ReadHexImage parses each piece with ParseHexLine and places data records into the caller's
 * HexImageData. It accepts only zero-valued address records and returns once it reaches a proper
 * end record. The progress helpers drive an optional bar from 0 to 100 for both directions.
 */
#include "HexImageFile.h"

#include "AtomicFile.h"
#include "HexRecord.h"
#include "LineReader.h"
#include "MessageSink.h"
#include "Paths.h"
#include "Progress.h"
#include "Status.h"
#include "TextEncoding.h"
#include "TextHelpers.h"

#include <array>

namespace quillon {
namespace {

constexpr uint32_t kRowSize = 16;
constexpr int kProgressDone = 100;
constexpr const char* kLineEnd = "\r\n";
constexpr const char* kSegmentRecord = ":020000020000FC";
constexpr const char* kEndRecord = ":00000001FF";

// One data record of 16 bytes as upper-case text, without line end.
std::string DataRecord(uint32_t address, const uint8_t* row)
{
    // The record layout is count, address high, address low, type, 16 data bytes and checksum: 21
    // bytes, or 42 digits plus the colon.
    std::array<uint8_t, 4 + kRowSize + 1> record{};
    record[0] = kRowSize;
    record[1] = static_cast<uint8_t>(address >> 8);
    record[2] = static_cast<uint8_t>(address & 0xFF);
    record[3] = kHexData;
    unsigned sum = record[0] + record[1] + record[2] + record[3];
    for (uint32_t k = 0; k < kRowSize; ++k) {
        record[4 + k] = row[k];
        sum += row[k];
    }
    // The checksum makes all 21 bytes sum to 0 modulo 256. A low sum byte of 0 gives 0x100, which
    // the cast turns into 0.
    record.back() = static_cast<uint8_t>(0x100 - (sum & 0xFF));
    return ":" + BytesToHex(record.data(), record.size());
}

// Extended address records move data beyond the 64 KiB of an image unless their value is 0.
bool IsZeroAddressRecord(const HexRecord& record)
{
    // Such a record must sit at address 0 and carry exactly the two bytes 00 00.
    return record.address == 0 && record.count == 2 && record.data[0] == 0 && record.data[1] == 0;
}

void StoreData(const HexRecord& record, HexImageData& image)
{
    // Cut at the end of memory, as an image's Write does.
    for (uint32_t k = 0; k < record.count && record.address + k < kHexImageSize; ++k) {
        image.bytes[record.address + k] = record.data[k];
        // For a 2-byte record at 0x100, padded to count 4, 0x100..0x103 are written but only 0x100
        // and 0x101 become covered. The padding zeros replace earlier bytes at 0x102 and 0x103 but
        // leave their covered flags as they were.
        if (k < record.given)
            image.covered[record.address + k] = true;
    }
}

} // namespace

void StartHexProgress(Progress* progress)
{
    if (progress == nullptr)
        return;
    progress->SetRange(0, kProgressDone);
    progress->SetPosition(0);
}

void SetHexProgress(Progress* progress, int position)
{
    if (progress != nullptr)
        progress->SetPosition(position);
}

int SaveHexImage(std::string_view path, const ImageRows& rows, ReportText openFailText, Progress* progress)
{
    std::string text;
    text.reserve((kHexImageSize / kRowSize + 2) * 45); // 43 characters and CR LF a record
    text.append(kSegmentRecord).append(kLineEnd);
    for (uint32_t address = 0; address < kHexImageSize; address += kRowSize) {
        // Equal to address * 100 / 65536, so the bar reaches at most 99 while rows are still being
        // built.
        SetHexProgress(progress, static_cast<int>(address / kRowSize * 1600 / kHexImageSize));
        const uint8_t* row = rows(address);
        // A missing row aborts before anything is written to disk.
        if (row == nullptr) {
            ShowError(Report{ReportText::ImageRowMissing, {FormatHex32(address)}});
            return kFailed;
        }
        text.append(DataRecord(address, row)).append(kLineEnd);
    }
    text.append(kEndRecord).append(kLineEnd);

    // The file is touched only here, after all 4096 records were built.
    if (Failed(ReplaceFileAtomically(path, text))) {
        ShowError(Report{openFailText, {}});
        return kFailed;
    }
    SetHexProgress(progress, kProgressDone);
    return kOk;
}

int ReadHexImage(std::string_view path, HexImageData& image, Progress* progress)
{
    const FilePtr file = OpenFile(path, "r");
    if (!file) {
        ShowError(Report{ReportText::CannotOpenToRead, {}});
        return kFailed;
    }
    LineReader reader(file.get());
    std::string line;
    HexRecord record;
    while (reader.NextPiece(line)) {
        // A malformed line or a bad checksum fails without a box of its own.
        if (Failed(ParseHexLine(CleanHexLine(line), record)))
            return kFailed;
        switch (record.type) {
        case kHexData:
            // The bar follows the record's address, not the file position, so records out of order
            // move it back and forth.
            SetHexProgress(progress, static_cast<int>(record.address * 100u / kHexImageSize));
            StoreData(record, image);
            break;
        case kHexEndOfFile:
            // IsHexEndRecord looks only at count, address and checksum, so the type is checked by
            // this case label.
            if (IsHexEndRecord(record))
                return kOk;
            break; // an end record of another form is no end
        case kHexSegmentAddress:
        case kHexLinearAddress:
            // A nonzero segment or linear address would put the following data outside this image,
            // so the whole read fails.
            if (!IsZeroAddressRecord(record))
                return kFailed;
            break;
        // Start address records carry nothing for an image and are skipped.
        case kHexStartSegment:
        case kHexStartLinear:
            break;
        default:
            return kFailed;
        }
    }
    return kFailed; // the file ended before its end record
}

} // namespace quillon
