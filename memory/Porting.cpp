#include "CSpeicherManager.h"

#include "Status.h"

namespace quillon {

// Every item that the revisions share goes through the revision-independent hex operations: the
// read image's class turns its own layout and encodings into revision-14 text, the new image
// stores it. Counts come from the new image; old getters refuse indices beyond their own counts.
int CSpeicherManager::PortInto(const CSpeicher& read, std::unique_ptr<CSpeicher>& ported,
                               std::atomic<int>& progress) const
{
    const int version = read.GetVersion();
    if (version < 1 || version > kProgramRevision)
        return kFailed;
    std::unique_ptr<CSpeicher> image = CopyOfTemplate();
    if (!image)
        return kFailed;

    progress = 0;
    image->SetLocationHex(read.GetLocationHex());
    image->SetDisplayBrightnessHex(read.GetDisplayBrightnessHex());
    image->SetSettingsHex(read.GetSettingsHex());
    image->SetOwnAddressHex(read.GetOwnAddressHex());
    image->SetOptionFlagsHex(read.GetOptionFlagsHex());

    progress = 10;
    for (int i = 0; i < image->GetDeviceCount(); ++i)
        image->SetDeviceHex(i, read.GetDeviceHex(i));

    progress = 20;
    for (int g = 0; g < image->GetGroupCount(); ++g)
        image->SetGroupWeekHex(g, read.GetGroupWeekHex(g));

    progress = 40;
    for (int i = 0; i < image->GetDeviceCountA(); ++i)
        image->SetTimeBlockAHex(i, read.GetTimeBlockAHex(i));

    progress = 50;
    for (int i = 0; i < image->GetDeviceCountB(); ++i)
        image->SetTimeBlockBHex(i, read.GetTimeBlockBHex(i));

    progress = 60;
    for (int g = 0; g < image->GetGroupRecordCount(); ++g)
        image->SetGroupRecordHex(g, read.GetGroupRecordHex(g), version);

    progress = 80;
    for (int i = 0; i < image->GetDeviceWordCount(); ++i)
        image->SetDeviceWordHex(i, read.GetDeviceWordHex(i));

    const int languages = image->GetLanguageCount();
    for (int l = 0; l < languages; ++l) {
        for (int n = 0; n < image->GetNameCount(); ++n)
            image->SetTextHex(l, n, read.GetTextHex(l, n));
        progress = languages > 1 ? 100 * l / (languages - 1) : 100;
    }

    progress = 98;
    ported = std::move(image);
    return kOk;
}

// The current image is replaced only by a complete port, so a failure keeps the old one.
int CSpeicherManager::PortReadImage(std::atomic<int>& progress)
{
    if (!read_)
        return kFailed;
    std::unique_ptr<CSpeicher> ported;
    if (Failed(PortInto(*read_, ported, progress)))
        return kFailed;
    current_ = std::move(ported);
    return kOk;
}

} // namespace quillon
