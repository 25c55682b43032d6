/*
 * Keeps a list of image file names and loads each into an ARGB32 image the first time it is
 * needed, remembering a failed attempt so it is not retried. Draw maps part of the current frame
 * onto a target in steps: DrawnSize picks the drawn size (natural, stretched, fitted or covering)
 * and Place positions it. The part that falls inside the target is traced back to source pixels,
 * and that cut is colour-keyed, scaled to the visible size and painted. DrawCurrent repeats this
 * with the target, source, flags and key colour stored on the strip. Negative return codes tell
 * which step found nothing to draw.
 */
#include "ImageStrip.h"

#include "Paths.h"
#include "Resample.h"

#include <QPainter>

#include <cstdio>

namespace quillon {

namespace {

QImage ReadImage(std::string_view fileName)
{
    const FilePtr file = OpenFile(NormalizePath(fileName), "rb");
    if (!file)
        return {};
    QByteArray bytes;
    char buffer[65536];
    // The file is read whole, in 64 KiB chunks, until fread returns 0.
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0;)
        bytes.append(buffer, static_cast<qsizetype>(got));
    // The content decides the format, whatever the name says.
    QImage image = QImage::fromData(bytes);
    // Converting to ARGB32 gives every frame the 32-bit layout that ApplyColourKey's scan-line
    // access relies on.
    return image.isNull() ? image : image.convertToFormat(QImage::Format_ARGB32);
}

// Red is taken from the low byte and blue from the third, so 0x0000FF is pure red; the top byte is
// not part of the key.
QRgb KeyPixel(uint32_t transparency)
{
    return qRgb(static_cast<int>(transparency & 0xFF), static_cast<int>((transparency >> 8) & 0xFF),
                static_cast<int>((transparency >> 16) & 0xFF));
}

// Pixels of the key colour become fully transparent.
void ApplyColourKey(QImage& image, uint32_t transparency)
{
    // Alpha is masked off for the comparison, and only fully opaque pixels of the key colour are
    // cleared.
    const QRgb key = KeyPixel(transparency) & RGB_MASK;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & RGB_MASK) == key && qAlpha(line[x]) == 255)
                line[x] = 0;
    }
}

// Centre wins over the far edge when both bits are set; with neither, the start edge is used.
// Example: a target 100 long and a drawn length of 60, centred, start at start + 20.
int Place(int targetStart, int targetLength, int drawn, uint32_t flags, uint32_t centre, uint32_t far)
{
    if (flags & centre)
        return targetStart + (targetLength - drawn) / 2;
    if (flags & far)
        return targetStart + targetLength - drawn;
    return targetStart;
}

QSize DrawnSize(const QSize& source, const QSize& target, uint32_t flags)
{
    if (flags & kDrawNaturalSize)
        return source;
    if (!(flags & kDrawFit))
        return target;
    // Example: a 200 x 100 source into a 100 x 100 target gives scales 0.5 and 1; fit takes 0.5
    // for 100 x 50, while cover takes 1 for 200 x 100, which is cropped later.
    const double sx = static_cast<double>(target.width()) / source.width();
    const double sy = static_cast<double>(target.height()) / source.height();
    const double scale = (flags & kDrawCover) ? std::max(sx, sy) : std::min(sx, sy);
    return QSize(std::max(1, static_cast<int>(source.width() * scale + 0.5)),
                 std::max(1, static_cast<int>(source.height() * scale + 0.5)));
}

} // namespace

void ImageStrip::Clear()
{
    frames_.clear();
    // Index -1 means no frame is selected; Loaded rejects it, so Draw returns kDrawNoFrame.
    current_ = -1;
}

void ImageStrip::AddFrame(std::string_view fileName)
{
    frames_.push_back(Frame{std::string(fileName), false, {}});
}

void ImageStrip::SelectFrame(int index)
{
    // An out-of-range index leaves the selection unchanged.
    if (index >= 0 && index < Count())
        current_ = index;
}

const QImage* ImageStrip::Loaded(int index)
{
    if (index < 0 || index >= Count())
        return nullptr;
    Frame& frame = frames_[static_cast<std::size_t>(index)];
    // The tried flag means a failed read happens once; later calls return null without touching
    // the file.
    if (!frame.tried) {
        frame.tried = true;
        frame.image = ReadImage(frame.fileName);
    }
    return frame.image.isNull() ? nullptr : &frame.image;
}

QSize ImageStrip::FrameSize(int index)
{
    const QImage* image = Loaded(index);
    return image != nullptr ? image->size() : QSize(0, 0);
}

bool ImageStrip::IsLoaded(int index)
{
    return Loaded(index) != nullptr;
}

int ImageStrip::Draw(uint32_t transparency, const QRect& target, const QRect& source, QPainter& painter,
                     uint32_t flags)
{
    const QImage* image = Loaded(current_);
    if (image == nullptr)
        return kDrawNoFrame;
    if (target.isEmpty())
        return kDrawEmptyTarget;
    const QRect whole = image->rect();
    // An empty source means the whole frame; any other source is clipped to the frame.
    const QRect from = source.isEmpty() ? whole : source.intersected(whole);
    if (from.isEmpty())
        return kDrawEmptySource;

    // Where the whole source would land; whatever falls outside the target is cropped away on both
    // sides, which crops around the centre or the far edge as the placement says.
    const QSize drawn = DrawnSize(from.size(), target.size(), flags);
    const QRect placed(Place(target.left(), target.width(), drawn.width(), flags, kDrawCentreX, kDrawRight),
                       Place(target.top(), target.height(), drawn.height(), flags, kDrawCentreY, kDrawBottom),
                       drawn.width(), drawn.height());
    const QRect visible = placed.intersected(target);
    if (visible.isEmpty())
        return kDrawEmptyTarget;
    // sx and sy convert drawn pixels back to source pixels, e.g. 0.5 when the frame is drawn at
    // double size.
    const double sx = static_cast<double>(from.width()) / drawn.width();
    const double sy = static_cast<double>(from.height()) / drawn.height();
    // Left and top round down while right and bottom round up, so the cut covers every source
    // pixel that reaches the visible part.
    const int left = from.left() + static_cast<int>((visible.left() - placed.left()) * sx);
    const int top = from.top() + static_cast<int>((visible.top() - placed.top()) * sy);
    const int right = from.left() + static_cast<int>((visible.right() + 1 - placed.left()) * sx + 0.999);
    const int bottom = from.top() + static_cast<int>((visible.bottom() + 1 - placed.top()) * sy + 0.999);
    const QRect cut = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)).intersected(from);
    if (cut.isEmpty())
        return kDrawEmptySource;

    QImage pixels = image->copy(cut);
    if (flags & kDrawColourKey)
        ApplyColourKey(pixels, transparency);
    // Scaling is skipped when the cut already matches the visible size, as with a frame drawn at
    // its natural size.
    if (pixels.size() != visible.size()) {
        // The smooth resampler returns null on mixed growth and shrinking, which gives
        // kDrawScaleFailed; Qt's fast scaling is used when neither smooth flag is set.
        if (flags & (kDrawSmoothFixed | kDrawSmoothFloat)) {
            const auto weights = (flags & kDrawSmoothFixed) ? ResampleWeights::FixedPoint : ResampleWeights::Floating;
            pixels = ResampleSmooth(pixels, visible.size(), weights);
        } else {
            pixels = pixels.scaled(visible.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        }
        if (pixels.isNull())
            return kDrawScaleFailed;
    }

    // Saving and restoring the painter keeps the opacity change from reaching later drawing.
    painter.save();
    if (flags & kDrawTranslucent)
        painter.setOpacity(painter.opacity() * ((transparency >> 24) & 0xFF) / 255.0);
    painter.drawImage(visible.topLeft(), pixels);
    painter.restore();
    return 0;
}

void ImageStrip::DrawCurrent(QPainter& painter, Dimmed dimmed)
{
    // Dimming only adds kDrawTranslucent, so the top byte of the stored transparency value decides
    // how faint the frame is.
    if (!IsCurrentLoaded() || target_.isEmpty())
        return;
    (void)Draw(transparency_, target_, source_, painter, drawFlags_ | (dimmed == Dimmed::Yes ? kDrawTranslucent : 0u));
}

} // namespace quillon
