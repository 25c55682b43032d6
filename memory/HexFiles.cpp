#include "CSpeicherManager.h"

#include "CSpeicherUWS.h"
#include "HexImageFile.h"
#include "MessageSink.h"
#include "Status.h"
#include "TextEncoding.h"

namespace quillon {
namespace {

constexpr uint32_t kRevisionAddress = 3;
constexpr int kProgressDone = 100;

void ShowPlainError(ReportText text, std::vector<std::string> details = {})
{
    ShowMessage(ReportBox(Report{text, std::move(details)}, ReportText::ErrorCaption, MessageIcon::None));
}

} // namespace

int CSpeicherManager::SaveHex(std::string_view path, Progress* progress)
{
    StartHexProgress(progress);
    if (!current_) {
        ShowPlainError(ReportText::NoImage);
        return kFailed;
    }
    CSpeicher& image = *current_;
    return SaveHexImage(path, [&image](uint32_t address) { return image.GetPointer(address, 16); },
                        ReportText::CannotOpenToWrite, progress);
}

int CSpeicherManager::SaveSensorHex(std::string_view path, Progress* progress)
{
    StartHexProgress(progress);
    if (!sensor_) {
        ShowPlainError(ReportText::NoSensorImage);
        return kFailed;
    }
    CSpeicherUWS& image = *sensor_;
    return SaveHexImage(path, [&image](uint32_t address) { return image.GetPointer(address, 16); },
                        ReportText::SensorCannotOpenToWrite, progress);
}

// The file goes into a new read image, which is ported onto a new copy of the template; only when
// both are complete do they replace the manager's images, so a bad file changes nothing.
int CSpeicherManager::LoadHex(std::string_view path, Progress* progress)
{
    StartHexProgress(progress);
    if (!template_)
        return kFailed;
    HexImageData file;
    if (Failed(ReadHexImage(path, file, progress)) || !file.covered[kRevisionAddress])
        return kFailed;
    std::unique_ptr<CSpeicher> read = CreateSpeicher(file.bytes[kRevisionAddress]);
    if (!read || Failed(read->Write(file.bytes.data(), 0, kHexImageSize)))
        return kFailed;

    std::atomic<int> portProgress{0};
    std::unique_ptr<CSpeicher> ported;
    if (Failed(PortInto(*read, ported, portProgress))) {
        ShowMessage("Error 5673", "ERROR...", MessageIcon::Error, MessageButtons::Ok, Topmost::Yes);
        return kFailed;
    }
    if (ported->GetVersion() != kProgramRevision) {
        ShowPlainError(ReportText::VersionInvalid, {"1003"});
        return kFailed;
    }
    read_ = std::move(read);
    current_ = std::move(ported);
    flags_.fetch_or(kCentralDesignLoaded);
    SetHexProgress(progress, kProgressDone);
    return kOk;
}

// Sensor files carry no revision to check and are not ported: the records fill a new image at
// any address, which replaces the sensor image only once the whole file was read.
int CSpeicherManager::LoadSensorHex(std::string_view path, Progress* progress)
{
    StartHexProgress(progress);
    std::unique_ptr<CSpeicherUWS> image = CreateSensorSpeicher(1);
    if (!image)
        return kFailed;
    HexImageData file;
    if (Failed(ReadHexImage(path, file, progress)) || Failed(image->Write(file.bytes.data(), 0, kHexImageSize)))
        return kFailed;
    sensor_ = std::move(image);
    sensorFlags_.fetch_or(kSensorDesignLoaded);
    SetHexProgress(progress, kProgressDone);
    return kOk;
}

} // namespace quillon
