// Draws the bitmaps of the main window into a folder: language, navigation, tab and work-area
// buttons with their state frames, the buttons of the transfer screens, the device list's delete
// button and the group page's member buttons, the pool radio glyph, the logo and the footer. Run it
// by hand after changing the look; its output is kept in data/LoaderDaten/Screen/Bitmaps.
//
//   quillon-draw-bitmaps FOLDER

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>

namespace {

// Pixels that stay transparent; edges are blended against the window's white background.
const QColor kKey(255, 0, 255);
// Flatten mixes every pixel it keeps with this colour by the pixel's alpha. For example, kBlue's
// red 0x34 (52) at alpha 0.5 becomes 52*0.5 + 255*0.5 + 0.5 = 154.
const QColor kWindow(255, 255, 255);
// LookOf chooses each state's fill, border and glyph colour from this palette. RadioGlyphs and
// Logos also use it directly.
const QColor kBlue(0x34, 0x89, 0xC5);
const QColor kBlueDark(0x23, 0x6B, 0xA3);
const QColor kHotFill(0xE7, 0xF1, 0xFA);
const QColor kBorder(0xC9, 0xD6, 0xE3);
const QColor kGreyFill(0xF1, 0xF2, 0xF4);
const QColor kGrey(0xB5, 0xBB, 0xC3);
const QColor kInk(0x2B, 0x3A, 0x4A);

// SaveStates writes one image per state and names each file after it, in this order.
enum class State { Normal, Hot, Pressed, Checked, Disabled };

// The colours a glyph painter gets for one state. fill is the tile or disc behind the glyph and
// the cover for shapes that must hide what lies beneath them. border frames the tile. glyph is
// used for strokes, text and solid marks.
struct Look {
    QColor fill;
    QColor border;
    QColor glyph;
};

// Pressed and Checked turn the look around into a white glyph on a blue tile. Hot keeps the
// white-ish tile and darkens the glyph.
Look LookOf(State state)
{
    switch (state) {
    case State::Hot:
        return {kHotFill, kBlue, kBlueDark};
    case State::Pressed:
        return {kBlueDark, kBlueDark, Qt::white};
    case State::Checked:
        return {kBlue, kBlue, Qt::white};
    case State::Disabled:
        return {kGreyFill, QColor(0xDD, 0xE0, 0xE4), kGrey};
    case State::Normal:
        break;
    }
    // Normal reaches this line through the break: a white tile, light border and blue glyph.
    return {Qt::white, kBorder, kBlue};
}

using Painter = std::function<void(QPainter&, const QRectF&, const Look&)>;

// Draws with antialiasing on a transparent layer, then flattens it onto the key colour: covered
// pixels blend with white, uncovered ones become the key.
QImage Flatten(const QSize& size, const std::function<void(QPainter&)>& draw)
{
    // The layer starts fully transparent, so every pixel the painter leaves alone has alpha 0 and
    // becomes the key colour below.
    QImage layer(size, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        // The painter lives in its own scope so that painting has ended before the loop below
        // reads the layer.
        QPainter painter(&layer);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        draw(painter);
    }
    // The output has no alpha channel. Transparency survives only as pixels set to kKey.
    QImage out(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const QColor pixel = QColor::fromRgba(layer.pixel(x, y));
            const double alpha = pixel.alphaF();
            // Pixels covered less than 35% are dropped to the key instead of being blended. This
            // keeps a pale fringe off the edges: alpha 0.3 turns transparent, while alpha 0.4 is
            // kept and mixed with white.
            if (alpha < 0.35) {
                out.setPixelColor(x, y, kKey);
                continue;
            }
            // The + 0.5 rounds to the nearest integer before truncation, so 153.6 becomes 154, not
            // 153.
            const auto mix = [alpha](int c, int w) { return static_cast<int>(c * alpha + w * (1.0 - alpha) + 0.5); };
            out.setPixelColor(x, y, QColor(mix(pixel.red(), kWindow.red()), mix(pixel.green(), kWindow.green()),
                                           mix(pixel.blue(), kWindow.blue())));
        }
    }
    return out;
}

void Save(const QImage& image, const QString& folder, const QString& name)
{
    // The folder comes from the command line, and main creates it with mkpath before anything is
    // saved.
    const QString path = folder + '/' + name;
    // A failed write is only reported. The remaining images are still drawn, and main still
    // returns 0.
    if (!image.save(path))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

// A rounded tile with the glyph painter inside, in each state.
void Tile(QPainter& painter, const QRectF& box, const Look& look, qreal radius)
{
    // Inset by 1.5 so that the 1.5-wide pen, which is centred on the outline, stays inside the
    // image instead of being half clipped at the edge.
    painter.setPen(QPen(look.border, 1.5));
    painter.setBrush(look.fill);
    painter.drawRoundedRect(box.adjusted(1.5, 1.5, -1.5, -1.5), radius, radius);
}

// Writes five files, stem_Normal.png to stem_Disabled.png; for example, stem "Back" yields
// Back_Hot.png. round chooses a disc instead of the rounded tile. The glyph is drawn after the
// frame, so it lies on top.
void SaveStates(const QString& folder, const QString& stem, const QSize& size, bool round, const Painter& glyph)
{
    const struct {
        State state;
        const char* suffix;
    } states[] = {{State::Normal, "Normal"},   {State::Hot, "Hot"},        {State::Pressed, "Pressed"},
                  {State::Checked, "Checked"}, {State::Disabled, "Disabled"}};
    for (const auto& entry : states) {
        const Look look = LookOf(entry.state);
        // The lambda captures look and size by reference. Flatten calls it before returning, so
        // both are still alive.
        const QImage image = Flatten(size, [&](QPainter& painter) {
            const QRectF box(QPointF(0, 0), size);
            if (round) {
                painter.setPen(QPen(look.border, 1.5));
                painter.setBrush(look.fill);
                // The disc is inset by 2 on each side, which keeps its pen inside the image the
                // same way Tile does.
                painter.drawEllipse(box.adjusted(2, 2, -2, -2));
            } else {
                Tile(painter, box, look, 14);
            }
            // The glyph gets the whole image box together with this state's colours.
            glyph(painter, box, look);
        });
        Save(image, folder, stem + '_' + entry.suffix + ".png");
    }
}

// Pixel sizes make the text the same number of pixels on every run, whatever the screen's
// resolution.
QFont Font(int pixels, QFont::Weight weight)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
}

// The code is drawn 6 pixels above centre to leave room for the underline. The underline is 20
// wide at the fixed row y 44, which assumes the 64-pixel button.
void LanguageGlyph(QPainter& painter, const QRectF& box, const Look& look, const QString& code)
{
    painter.setPen(look.glyph);
    painter.setFont(Font(22, QFont::Bold));
    painter.drawText(box.adjusted(0, -6, 0, -6), Qt::AlignCenter, code);
    painter.setPen(QPen(look.glyph, 2.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(box.center().x() - 10, 44), QPointF(box.center().x() + 10, 44));
}

// d mirrors the chevron horizontally. At centre (32,32), forward gives (27,20)→(39,32)→(27,44)
// pointing right, and backward gives (37,20)→(25,32)→(37,44) pointing left.
void Chevron(QPainter& painter, const QRectF& box, const Look& look, bool forward)
{
    const qreal c = box.center().x();
    const qreal m = box.center().y();
    const qreal d = forward ? 1 : -1;
    QPainterPath path;
    path.moveTo(c - 5 * d, m - 12);
    path.lineTo(c + 7 * d, m);
    path.lineTo(c - 5 * d, m + 12);
    painter.setPen(QPen(look.glyph, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

// The box is ignored because the coordinates are fixed for a 64-pixel button. The three text lines
// lie at y 24, 31 and 38.
void PageGlyph(QPainter& painter, const QRectF&, const Look& look)
{
    painter.setPen(QPen(look.glyph, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(20, 15, 24, 32), 3, 3);
    for (int i = 0; i < 3; ++i)
        painter.drawLine(QPointF(26, 24 + 7 * i), QPointF(38, 24 + 7 * i));
}

// The hand-held central unit: a body with a display and a key pad.
void HandsetGlyph(QPainter& painter, const QRectF& body, const QColor& ink, qreal line)
{
    // Every part is a fraction of body, so the same drawing fits a 20-wide button glyph and the
    // 96-wide logo. Corner radius is 22% of width: 4.4 for width 20.
    painter.setPen(QPen(ink, line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    const qreal r = body.width() * 0.22;
    painter.drawRoundedRect(body, r, r);
    const qreal w = body.width();
    const qreal h = body.height();
    // The display spans the middle 60% of the width and starts 12% down the body.
    const QRectF display(body.left() + w * 0.2, body.top() + h * 0.12, w * 0.6, h * 0.3);
    painter.drawRoundedRect(display, line, line);
    // No pen for the keys, so each key is a solid dot of radius 0.9 × line.
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    // The key pad is 2 rows by 3 columns. Centres lie at 28%, 50% and 72% of the width and at 60%
    // and 77% of the height.
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
            painter.drawEllipse(QPointF(body.left() + w * (0.28 + 0.22 * col), body.top() + h * (0.6 + 0.17 * row)),
                                line * 0.9, line * 0.9);
}

// The box is ignored: the sun sits at (25,25) on the 64-unit grid. SmallSensor reuses this glyph
// by scaling and moving the painter.
void SensorGlyph(QPainter& painter, const QRectF&, const Look& look)
{
    const QPointF sun(25, 25);
    painter.setPen(QPen(look.glyph, 2.5, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(sun, 6.5, 6.5);
    // Eight rays, 45° apart, run from radius 10.5 to 14 around the sun. save/restore undoes each
    // ray's translate and rotate, so the rotations do not add up.
    for (int i = 0; i < 8; ++i) {
        painter.save();
        painter.translate(sun);
        painter.rotate(45.0 * i);
        painter.drawLine(QPointF(10.5, 0), QPointF(14, 0));
        painter.restore();
    }
    // One outline for the whole cloud, filled so that it covers the sun behind it.
    QPainterPath cloud;
    // Winding fill joins the overlapping shapes, and simplified() turns them into one outline.
    // Without it, the pen would also stroke the edges inside the cloud.
    cloud.setFillRule(Qt::WindingFill);
    cloud.addRoundedRect(QRectF(22, 38, 28, 12), 6, 6);
    cloud.addEllipse(QPointF(31, 38), 6.5, 6.5);
    cloud.addEllipse(QPointF(40, 36), 8.5, 8.5);
    painter.setPen(QPen(look.glyph, 2.5));
    // The fill comes from the state's tile colour. Because the sun is drawn first, the cloud hides
    // the rays that lie under it.
    painter.setBrush(look.fill);
    painter.drawPath(cloud.simplified());
}

// The box is ignored. A 30×36 frame holds four slats at y 21, 27, 33 and 39, and a short stroke
// runs up from the frame's bottom edge at y 50.
void ShutterGlyph(QPainter& painter, const QRectF&, const Look& look)
{
    painter.setPen(QPen(look.glyph, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(17, 14, 30, 36), 3, 3);
    for (int i = 0; i < 4; ++i)
        painter.drawLine(QPointF(21, 21 + 6 * i), QPointF(43, 21 + 6 * i));
    painter.drawLine(QPointF(32, 50), QPointF(32, 45));
}


// The transfer glyphs are laid out on a 64-unit grid and scaled to the button, so the 80-pixel
// buttons keep the proportions and line weights of the 64-pixel ones.
Painter OnGrid(std::function<void(QPainter&, const Look&)> glyph)
{
    // Scaling by box/64 keeps every grid coordinate and pen width in proportion. An 80 box scales
    // by 1.25, so a 2.5 pen draws 3.125 pixels wide and a 48 box scales by 0.75.
    return [glyph = std::move(glyph)](QPainter& painter, const QRectF& box, const Look& look) {
        painter.save();
        painter.scale(box.width() / 64.0, box.height() / 64.0);
        glyph(painter, look);
        painter.restore();
    };
}

// The sensor glyph shrunk by `scale` and moved by `offset`, both in grid units.
void SmallSensor(QPainter& painter, const Look& look, QPointF offset, qreal scale)
{
    // Translating before scaling means offset is in the caller's grid units. For offset (1,7) and
    // scale 0.72, the sun centre (25,25) lands at (1+18, 7+18) = (19,25).
    painter.save();
    painter.translate(offset);
    painter.scale(scale, scale);
    // An empty box is passed because SensorGlyph does not read it.
    SensorGlyph(painter, QRectF(), look);
    painter.restore();
}

// An open arrow head at `tip` pointing along `direction`, in the stroke of the chevrons.
void ArrowHead(QPainter& painter, QPointF tip, QPointF direction, const Look& look)
{
    // direction must not be zero, because its length divides it. Only its angle matters.
    const qreal length = std::hypot(direction.x(), direction.y());
    const QPointF d = direction / length;
    // n is d turned by 90°. The two wings lie 6.5 back along d and 5.5 to either side. For tip
    // (55,32) and direction (14,0), the wings end at (48.5,37.5) and (48.5,26.5).
    const QPointF n(-d.y(), d.x());
    QPainterPath path;
    path.moveTo(tip - 6.5 * d + 5.5 * n);
    path.lineTo(tip);
    path.lineTo(tip - 6.5 * d - 5.5 * n);
    painter.setPen(QPen(look.glyph, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

void Arrow(QPainter& painter, QPointF from, QPointF to, const Look& look)
{
    // The shaft uses the head's 3.5 width, and the head points along to − from, so it always faces
    // the direction of travel.
    painter.setPen(QPen(look.glyph, 3.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(from, to);
    ArrowHead(painter, to, to - from, look);
}

// A page with a folded corner, filled so that it covers whatever lies behind it.
void Document(QPainter& painter, const QRectF& page, const Look& look, bool lines)
{
    // The folded corner is 30% of the page width. For a page 26 wide, the fold is 7.8 units along
    // both the top and the right edge.
    const qreal fold = page.width() * 0.3;
    QPainterPath outline;
    outline.moveTo(page.topLeft());
    outline.lineTo(page.right() - fold, page.top());
    outline.lineTo(page.right(), page.top() + fold);
    outline.lineTo(page.bottomRight());
    outline.lineTo(page.bottomLeft());
    outline.closeSubpath();
    painter.setPen(QPen(look.glyph, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The page is filled with the tile colour, so it hides anything drawn under it.
    painter.setBrush(look.fill);
    painter.drawPath(outline);
    QPainterPath corner;
    corner.moveTo(page.right() - fold, page.top());
    corner.lineTo(page.right() - fold, page.top() + fold);
    corner.lineTo(page.right(), page.top() + fold);
    // The fold is stroked as two open edges with no brush, so it does not paint over the page's
    // outline.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(corner);
    if (!lines)
        return;
    for (int i = 0; i < 3; ++i) {
        // Lines start 6 below the fold and are 7 apart, 5 in from each side. For the page
        // (11,11,26,40), they lie at y 24.8, 31.8 and 38.8 from x 16 to 32.
        const qreal y = page.top() + fold + 6 + 7 * i;
        painter.drawLine(QPointF(page.left() + 5, y), QPointF(page.right() - 5, y));
    }
}

// Reading moves data out of its source (arrow pointing away), writing into its target.
void Transfer(QPainter& painter, const Look& look, bool outwards)
{
    // The arrow always takes the strip x 41 to 55 on the middle row, so every glyph paired with
    // Transfer keeps its own drawing to the left of it. outwards points right, towards 55;
    // otherwise the arrow points left, towards 41.
    const QPointF inner(41, 32);
    const QPointF outer(55, 32);
    if (outwards)
        Arrow(painter, inner, outer, look);
    else
        Arrow(painter, outer, inner, look);
}

void TemplateGlyph(QPainter& painter, const Look& look)
{
    // The page is drawn first, then the star over its lower-right corner at (43,45).
    Document(painter, QRectF(17, 11, 26, 38), look, true);
    // A star badge: the factory's own starting point.
    QPainterPath star;
    const QPointF centre(43, 45);
    for (int i = 0; i < 10; ++i) {
        // Ten points 36° apart alternate between outer radius 9.5 and inner radius 4.2, which
        // makes five points. They start at −90°, which is straight up because y grows downwards:
        // the first point is (43, 35.5).
        const qreal radius = i % 2 == 0 ? 9.5 : 4.2;
        const qreal angle = (-90.0 + 36.0 * i) * std::numbers::pi / 180.0;
        const QPointF point = centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
        if (i == 0)
            star.moveTo(point);
        else
            star.lineTo(point);
    }
    star.closeSubpath();
    // The star is outlined in the tile colour and filled with the glyph colour, so it stands apart
    // from the page lines it covers.
    painter.setPen(QPen(look.fill, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(look.glyph);
    painter.drawPath(star);
}

void ReloadGlyph(QPainter& painter, const Look& look)
{
    const QPointF centre(32, 32);
    const qreal radius = 15;
    const QRectF circle(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    painter.setPen(QPen(look.glyph, 3.5, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    // Two arcs running counter-clockwise, each ending in a head along its tangent.
    for (const qreal start : {30.0, 210.0}) {
        const qreal sweep = 125.0;
        QPainterPath arc;
        arc.arcMoveTo(circle, start);
        arc.arcTo(circle, start, sweep);
        painter.drawPath(arc);
        const qreal end = (start + sweep) * std::numbers::pi / 180.0;
        // For start 30°, the end is 155°, so the tip is at about (32 − 13.6, 32 − 6.3) = (18.4,
        // 25.7).
        const QPointF tip = centre + QPointF(radius * std::cos(end), -radius * std::sin(end));
        // The tangent of (cos θ, −sin θ) in the direction of increasing θ is (−sin θ, −cos θ), so
        // each head continues its arc's counter-clockwise run.
        ArrowHead(painter, tip, QPointF(-std::sin(end), -std::cos(end)), look);
    }
}

void DeviceListGlyph(QPainter& painter, const Look& look)
{
    // The handset stands on the left. Three rows to its right, at y 22, 32 and 42, each have a
    // filled bullet at x 36 and a line from 41 to 54.
    HandsetGlyph(painter, QRectF(11, 14, 18, 36), look.glyph, 2.5);
    painter.setPen(QPen(look.glyph, 2.5, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 3; ++i) {
        const qreal y = 22 + 10 * i;
        painter.setBrush(look.glyph);
        painter.drawEllipse(QPointF(36, y), 1.8, 1.8);
        painter.drawLine(QPointF(41, y), QPointF(54, y));
    }
}

void FindSensorsGlyph(QPainter& painter, const Look& look)
{
    // The sensor is shrunk to 0.72 at the upper left. The lens at (41,41) is filled with the tile
    // colour so it hides the sensor under it. The thicker handle runs diagonally to the lower
    // right.
    SmallSensor(painter, look, QPointF(3, 3), 0.72);
    painter.setPen(QPen(look.glyph, 3, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(look.fill);
    painter.drawEllipse(QPointF(41, 41), 8, 8);
    painter.setPen(QPen(look.glyph, 4.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(47, 47), QPointF(54, 54));
}

void SensorFileGlyph(QPainter& painter, const Look& look, bool outwards)
{
    // The page has no text lines, so that the half-size sensor fits inside it. Its sun centre
    // lands at (6.5 + 12.5, 16.5 + 12.5) = (19, 29).
    Document(painter, QRectF(9, 11, 28, 40), look, false);
    SmallSensor(painter, look, QPointF(6.5, 16.5), 0.5);
    Transfer(painter, look, outwards);
}

// The tab glyphs: drawn on the 64-unit grid, then shrunk into the upper part of the tab so that
// the tab's caption fits below them.
constexpr qreal kTabGlyphScale = 0.62;
// Measured in grid units, so the glyph starts one grid unit below the top of the tab.
constexpr qreal kTabGlyphTop = 1;

using GridGlyph = std::function<void(QPainter&, const Look&)>;

// The glyph is centred horizontally and shrunk to 62%. On a 64 box, the shift is 64 × 0.38 / 2 =
// 12.16, and the glyph covers x 12.16 to 51.84 and y 1 to 40.68, which leaves the lower third for
// the caption.
Painter OnTab(GridGlyph glyph)
{
    return [glyph = std::move(glyph)](QPainter& painter, const QRectF& box, const Look& look) {
        painter.save();
        const qreal unit = box.width() / 64.0;
        painter.translate(box.width() * (1 - kTabGlyphScale) / 2, kTabGlyphTop * unit);
        painter.scale(unit * kTabGlyphScale, unit * kTabGlyphScale);
        glyph(painter, look);
        painter.restore();
    };
}

// The round cap and join match the look of the other glyphs. The default width is 3 grid units.
QPen Stroke(const Look& look, qreal width = 3)
{
    return QPen(look.glyph, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Eight spokes every 45° run from the rim at radius 13 out to 19 as teeth. The hub circle has
// radius 5.
void GearGlyph(QPainter& painter, const Look& look)
{
    const QPointF centre(32, 32);
    painter.setPen(Stroke(look, 3));
    painter.setBrush(Qt::NoBrush);
    for (int i = 0; i < 8; ++i) {
        painter.save();
        painter.translate(centre);
        painter.rotate(45.0 * i);
        painter.drawLine(QPointF(13, 0), QPointF(19, 0));
        painter.restore();
    }
    painter.drawEllipse(centre, 13, 13);
    painter.drawEllipse(centre, 5, 5);
}

void NamesGlyph(QPainter& painter, const Look& look)
{
    painter.setPen(look.glyph);
    painter.setFont(Font(26, QFont::Bold));
    // The letters sit in the upper left. The pen is a diagonal stroke on the right, and the line
    // at y 50 is what it has written.
    painter.drawText(QRectF(6, 10, 40, 34), Qt::AlignCenter, QStringLiteral("Ab"));
    // A pen writing the name.
    painter.setPen(Stroke(look, 3));
    painter.drawLine(QPointF(44, 50), QPointF(56, 18));
    painter.drawLine(QPointF(10, 50), QPointF(40, 50));
}

void GroupsGlyph(QPainter& painter, const Look& look)
{
    // An outer frame holds a 2×2 grid of filled blocks, each 12×10.
    painter.setPen(Stroke(look, 2.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(10, 12, 44, 40), 6, 6);
    painter.setBrush(look.glyph);
    for (const QPointF& at : {QPointF(17, 19), QPointF(34, 19), QPointF(17, 35), QPointF(34, 35)})
        painter.drawRoundedRect(QRectF(at, QSizeF(12, 10)), 2, 2);
}

void ThresholdGlyph(QPainter& painter, const Look& look)
{
    painter.setPen(Stroke(look, 2.5));
    painter.setBrush(look.glyph);
    // The four bars stand on y 52, so bar i spans x 13 + 10i to 18 + 10i. For example, the third
    // bar (height 34) runs from y 18 to 52 and crosses the dashed line at y 28.
    const qreal heights[] = {14, 24, 34, 20};
    for (int i = 0; i < 4; ++i)
        painter.drawRect(QRectF(13 + 10 * i, 52 - heights[i], 5, heights[i]));
    painter.setPen(QPen(look.glyph, 2.5, Qt::DashLine, Qt::RoundCap));
    painter.drawLine(QPointF(8, 28), QPointF(56, 28));
}

void TableGlyph(QPainter& painter, const Look& look)
{
    painter.setPen(Stroke(look, 2.5));
    painter.setBrush(Qt::NoBrush);
    // Rows are split at y 23, 32.5 and 42, and a single column line at x 25 marks the first
    // column.
    painter.drawRoundedRect(QRectF(9, 13, 46, 38), 3, 3);
    painter.drawLine(QPointF(9, 23), QPointF(55, 23));
    painter.drawLine(QPointF(9, 32.5), QPointF(55, 32.5));
    painter.drawLine(QPointF(9, 42), QPointF(55, 42));
    painter.drawLine(QPointF(25, 13), QPointF(25, 51));
}

// A page of semicolon-separated cells leaving for a file.
void ExportGlyph(QPainter& painter, const Look& look)
{
    // The page has no text lines because the caption at y 27 to 39 and the two short rows at y 43
    // and 48 take their place. The arrow then points outwards on the right.
    Document(painter, QRectF(9, 11, 28, 42), look, false);
    painter.setPen(look.glyph);
    painter.setFont(Font(9, QFont::Bold));
    painter.drawText(QRectF(9, 27, 28, 12), Qt::AlignCenter, QStringLiteral("CSV"));
    painter.setPen(Stroke(look, 2));
    painter.drawLine(QPointF(14, 43), QPointF(32, 43));
    painter.drawLine(QPointF(14, 48), QPointF(32, 48));
    Transfer(painter, look, true);
}

// A printer with a sheet coming out of it.
void PrintGlyph(QPainter& painter, const Look& look)
{
    // The paper tray on top, the body and then the sheet are each filled with the tile colour.
    // Each part drawn later hides the overlap of the earlier one: the sheet covers the lower edge
    // of the body.
    painter.setPen(Stroke(look, 2.5));
    painter.setBrush(look.fill);
    painter.drawRect(QRectF(20, 10, 24, 14));
    painter.drawRoundedRect(QRectF(10, 22, 44, 20), 4, 4);
    painter.drawRect(QRectF(18, 36, 28, 18));
    painter.setPen(Stroke(look, 2));
    painter.drawLine(QPointF(22, 42), QPointF(42, 42));
    painter.drawLine(QPointF(22, 48), QPointF(38, 48));
    painter.setBrush(look.glyph);
    // A small filled dot on the body at (47,28).
    painter.drawEllipse(QPointF(47, 28), 1.8, 1.8);
}

void TestGlyph(QPainter& painter, const Look& look)
{
    // The tick is drawn with a wider pen (4) than the circle (3) so it reads as the main mark.
    painter.setPen(Stroke(look, 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(32, 32), 19, 19);
    QPainterPath tick;
    tick.moveTo(23, 33);
    tick.lineTo(30, 40);
    tick.lineTo(42, 25);
    painter.setPen(Stroke(look, 4));
    painter.drawPath(tick);
}

void ClockGlyph(QPainter& painter, const Look& look)
{
    // The hands start at the centre: one 12 units straight up, one towards (41,37).
    painter.setPen(Stroke(look, 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(32, 32), 19, 19);
    painter.drawLine(QPointF(32, 32), QPointF(32, 20));
    painter.drawLine(QPointF(32, 32), QPointF(41, 37));
}

void SlidersGlyph(QPainter& painter, const Look& look)
{
    painter.setPen(Stroke(look, 3));
    // Each knob's x position goes with one of the tracks at y 19, 32 and 45.
    const qreal knobs[] = {22, 40, 28};
    for (int i = 0; i < 3; ++i) {
        const qreal y = 19 + 13 * i;
        painter.setBrush(Qt::NoBrush);
        painter.drawLine(QPointF(11, y), QPointF(53, y));
        // The knob is filled with the tile colour so that it hides the track line passing under
        // it.
        painter.setBrush(look.fill);
        painter.drawEllipse(QPointF(knobs[i], y), 4.5, 4.5);
    }
}

void BulbGlyph(QPainter& painter, const Look& look)
{
    painter.setPen(Stroke(look, 3));
    painter.setBrush(Qt::NoBrush);
    // Four cubic curves go from the left neck at (26,42) over the top at (32,10) back down to
    // (38,42). closeSubpath joins the neck, and the two short lines below form the base.
    QPainterPath bulb;
    bulb.moveTo(26, 42);
    bulb.cubicTo(26, 36, 17, 32, 17, 25);
    bulb.cubicTo(17, 16, 24, 10, 32, 10);
    bulb.cubicTo(40, 10, 47, 16, 47, 25);
    bulb.cubicTo(47, 32, 38, 36, 38, 42);
    bulb.closeSubpath();
    painter.drawPath(bulb);
    painter.drawLine(QPointF(27, 48), QPointF(37, 48));
    painter.drawLine(QPointF(29, 54), QPointF(35, 54));
}

void TeachGlyph(QPainter& painter, const Look& look)
{
    // The box is ignored and an empty one passed, as elsewhere.
    ShutterGlyph(painter, QRectF(), look);
    // Radio waves reaching the device.
    painter.setPen(Stroke(look, 2.5));
    painter.setBrush(Qt::NoBrush);
    // drawArc takes sixteenths of a degree. Start 180° (left) with span 90° counter-clockwise
    // gives the lower-left quarter of circles centred at (52,12), so the waves face the shutter.
    for (const qreal radius : {6.0, 11.0}) {
        const QRectF arc(52 - radius, 12 - radius, 2 * radius, 2 * radius);
        painter.drawArc(arc, 180 * 16, 90 * 16);
    }
}

// The six tabs of each work area, in tab order, by the stems the layout file names.
void TabGlyphs(const QString& folder, const QSize& size)
{
    // The same open, save and sensor transfer pictures as the large buttons in main, here given to
    // OnTab.
    const GridGlyph open = [](QPainter& p, const Look& look) {
        Document(p, QRectF(11, 11, 26, 40), look, true);
        Transfer(p, look, true);
    };
    const GridGlyph save = [](QPainter& p, const Look& look) {
        Document(p, QRectF(11, 11, 26, 40), look, true);
        Transfer(p, look, false);
    };
    const GridGlyph readSensor = [](QPainter& p, const Look& look) {
        SmallSensor(p, look, QPointF(1, 7), 0.72);
        Transfer(p, look, true);
    };
    const GridGlyph writeSensor = [](QPainter& p, const Look& look) {
        SmallSensor(p, look, QPointF(1, 7), 0.72);
        Transfer(p, look, false);
    };
    const GridGlyph shutter = [](QPainter& p, const Look& look) { ShutterGlyph(p, QRectF(), look); };
    // Rows are work areas and columns are tabs. Row r, column k is saved as Tab{r}{k}_{State}.png;
    // area 1, tab 3 gives Tab13_Hot.png.
    const std::array<std::array<GridGlyph, 6>, 3> areas{{
        {open, GearGlyph, NamesGlyph, DeviceListGlyph, GroupsGlyph, save},
        {readSensor, NamesGlyph, ThresholdGlyph, TableGlyph, writeSensor, TestGlyph},
        {DeviceListGlyph, ClockGlyph, SlidersGlyph, shutter, BulbGlyph, TeachGlyph},
    }};
    for (std::size_t area = 0; area < areas.size(); ++area)
        for (std::size_t k = 0; k < areas[area].size(); ++k)
            SaveStates(folder, QStringLiteral("Tab%1%2").arg(area).arg(k), size, false, OnTab(areas[area][k]));
}

// A waste bin: the device leaves the central unit's table.
void DeleteGlyph(QPainter& painter, const Look& look)
{
    // The lid line at y 20 has a handle above it. Below are a bin narrowing from 22 to 16 wide and
    // three vertical slats.
    painter.setPen(QPen(look.glyph, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(QPointF(18, 20), QPointF(46, 20));
    QPainterPath handle;
    handle.moveTo(27, 20);
    handle.lineTo(27, 15);
    handle.lineTo(37, 15);
    handle.lineTo(37, 20);
    painter.drawPath(handle);
    QPainterPath bin;
    bin.moveTo(21, 24);
    bin.lineTo(24, 50);
    bin.lineTo(40, 50);
    bin.lineTo(43, 24);
    painter.drawPath(bin);
    for (const qreal x : {27.0, 32.0, 37.0})
        painter.drawLine(QPointF(x, 29), QPointF(x, 45));
}

// One person: a head and shoulders, filled so that it covers whoever stands behind.
void Person(QPainter& painter, const Look& look, QPointF head, qreal size)
{
    // The shoulders form a closed bump under the head, with its base 2.6 × size below the head's
    // centre. For size 5.5, the bump is 17.6 wide and 14.3 below the head.
    painter.setPen(QPen(look.glyph, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(look.fill);
    QPainterPath shoulders;
    const QPointF base(head.x(), head.y() + 2.6 * size);
    shoulders.moveTo(base.x() - 1.6 * size, base.y() + 1.4 * size);
    shoulders.cubicTo(base.x() - 1.6 * size, base.y() - 0.4 * size, base.x() + 1.6 * size, base.y() - 0.4 * size,
                      base.x() + 1.6 * size, base.y() + 1.4 * size);
    shoulders.closeSubpath();
    painter.drawPath(shoulders);
    // The head is drawn after the shoulders, so its filled disc hides their top.
    painter.drawEllipse(head, size, size);
}

// A group of three with a round badge at the lower right holding +, - or x.
enum class Badge { Add, Remove, Clear };

void GroupGlyph(QPainter& painter, const Look& look, Badge badge)
{
    // The two back figures come first and the larger front one last. Each is filled, so the front
    // figure covers the backs.
    Person(painter, look, QPointF(20, 20), 5.5);
    Person(painter, look, QPointF(40, 20), 5.5);
    Person(painter, look, QPointF(30, 25), 6.5);
    const QPointF centre(46, 45);
    // The badge is filled with the glyph colour, and its rim and symbol use the tile colour, so
    // the badge stays readable in every state, including the inverted Pressed and Checked looks.
    painter.setPen(QPen(look.fill, 2));
    painter.setBrush(look.glyph);
    painter.drawEllipse(centre, 10.5, 10.5);
    painter.setPen(QPen(look.fill, 3.5, Qt::SolidLine, Qt::RoundCap));
    const qreal arm = 5;
    // The cross arms are shortened to 80% on each axis. Each diagonal half is then about 5.7 long,
    // close to the 5 of the straight arms.
    if (badge == Badge::Clear) {
        painter.drawLine(centre + QPointF(-arm * 0.8, -arm * 0.8), centre + QPointF(arm * 0.8, arm * 0.8));
        painter.drawLine(centre + QPointF(-arm * 0.8, arm * 0.8), centre + QPointF(arm * 0.8, -arm * 0.8));
        return;
    }
    // Remove keeps only this horizontal bar; Add adds the vertical one.
    painter.drawLine(centre + QPointF(-arm, 0), centre + QPointF(arm, 0));
    if (badge == Badge::Add)
        painter.drawLine(centre + QPointF(0, -arm), centre + QPointF(0, arm));
}

void RadioGlyphs(const QString& folder)
{
    const QSize size(20, 20);
    // A default QColor is invalid, which draw reads as "no dot", so the unchecked images show only
    // the ring.
    const auto draw = [&](const QColor& ring, const QColor& dot, const QString& name) {
        Save(Flatten(size,
                     [&](QPainter& painter) {
                         painter.setPen(QPen(ring, 1.8));
                         painter.setBrush(Qt::white);
                         painter.drawEllipse(QRectF(2, 2, 16, 16));
                         if (dot.isValid()) {
                             painter.setPen(Qt::NoPen);
                             painter.setBrush(dot);
                             painter.drawEllipse(QPointF(10, 10), 4.5, 4.5);
                         }
                     }),
             folder, name);
    };
    // These are three fixed images with no state set: checked has a blue ring and dot, normal a
    // slightly darkened border ring, and disabled a grey ring.
    draw(kBlue, kBlue, QStringLiteral("Radio_Checked.png"));
    draw(kBorder.darker(115), QColor(), QStringLiteral("Radio_Normal.png"));
    draw(kGrey, QColor(), QStringLiteral("Radio_Disabled.png"));
}

void Logos(const QString& folder)
{
    // Text is placed by baseline points, not by boxes, so the y values are where the letters sit.
    Save(Flatten(QSize(520, 210),
                 [](QPainter& painter) {
                     HandsetGlyph(painter, QRectF(24, 20, 96, 170), kBlue, 6);
                     painter.setPen(kInk);
                     painter.setFont(Font(34, QFont::Light));
                     painter.drawText(QPointF(160, 82), QStringLiteral("Handzentrale"));
                     painter.setPen(kBlue);
                     painter.setFont(Font(54, QFont::Bold));
                     painter.drawText(QPointF(157, 138), QStringLiteral("Pellworth"));
                     painter.setPen(QPen(kBorder, 2));
                     painter.drawLine(QPointF(160, 156), QPointF(500, 156));
                     painter.setPen(kGrey.darker(140));
                     painter.setFont(Font(15, QFont::Normal));
                     painter.drawText(QPointF(160, 180), QStringLiteral("KX Pellworth 4410  \u00B7  V1.65"));
                 }),
         folder, QStringLiteral("Logo_Start.png"));
    Save(Flatten(QSize(180, 44),
                 [](QPainter& painter) {
                     HandsetGlyph(painter, QRectF(6, 6, 20, 34), kBlue, 2.2);
                     painter.setPen(kBlue);
                     painter.setFont(Font(22, QFont::Bold));
                     painter.drawText(QPointF(36, 31), QStringLiteral("Pellworth"));
                 }),
         folder, QStringLiteral("Logo_Small.png"));
    // Only rows 10 to 13 are painted. Rows 0 to 9 keep alpha 0 and come out as the key colour.
    Save(Flatten(QSize(800, 14),
                 [](QPainter& painter) {
                     // The gradient runs horizontally across the full 800 pixels, from blue on the
                     // left to the pale hover fill on the right.
                     QLinearGradient band(0, 0, 800, 0);
                     band.setColorAt(0, kBlue);
                     band.setColorAt(1, kHotFill);
                     painter.fillRect(QRectF(0, 10, 800, 4), band);
                 }),
         folder, QStringLiteral("Footer.png"));
}

} // namespace

int main(int argc, char** argv)
{
    // The application object is created first because drawing text with QPainter needs one.
    QApplication application(argc, argv);
    // Exactly one argument, the output folder, is accepted; anything else stops with exit code 2
    // before any drawing.
    if (argc != 2) {
        std::fprintf(stderr, "usage: quillon-draw-bitmaps FOLDER\n");
        return 2;
    }
    // The folder is decoded with the local 8-bit encoding, matching how the shell passed it.
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // mkpath also makes missing parent folders. If it cannot, each Save reports its own failure.
    QDir().mkpath(folder);
    // The glyphs that ignore their box are laid out for this 64-pixel size.
    const QSize button(64, 64);

    // File stems follow this order, so DE becomes Lang0 and NL becomes Lang4.
    const QStringList codes{"DE", "EN", "FR", "IT", "NL"};
    for (int k = 0; k < codes.size(); ++k)
        SaveStates(folder, QStringLiteral("Lang%1").arg(k), button, false,
                   [&](QPainter& p, const QRectF& box, const Look& look) { LanguageGlyph(p, box, look, codes[k]); });
    // Back and Next are drawn as round buttons; everything else in this block uses the rounded
    // tile.
    SaveStates(folder, QStringLiteral("Back"), button, true,
               [](QPainter& p, const QRectF& box, const Look& look) { Chevron(p, box, look, false); });
    SaveStates(folder, QStringLiteral("Next"), button, true,
               [](QPainter& p, const QRectF& box, const Look& look) { Chevron(p, box, look, true); });
    SaveStates(folder, QStringLiteral("Tab"), button, false, PageGlyph);
    TabGlyphs(folder, button);
    // The work-area buttons: the handset, the sensor and the shutter.
    SaveStates(folder, QStringLiteral("Area0"), button, false, [](QPainter& p, const QRectF&, const Look& look) {
        HandsetGlyph(p, QRectF(21, 11, 22, 42), look.glyph, 2.5);
    });
    SaveStates(folder, QStringLiteral("Area1"), button, false, SensorGlyph);
    SaveStates(folder, QStringLiteral("Area2"), button, false, ShutterGlyph);

    const QSize large(80, 80);
    // Every glyph passed here is drawn on the 64-unit grid, and OnGrid scales it to size.
    const auto save = [&](const char* stem, const QSize& size, bool round,
                          std::function<void(QPainter&, const Look&)> glyph) {
        SaveStates(folder, QString::fromLatin1(stem), size, round, OnGrid(std::move(glyph)));
    };
    // The template, file and central transfer buttons use the 80-pixel size.
    save("Template", large, false, TemplateGlyph);
    save("FileOpen", large, false, [](QPainter& p, const Look& look) {
        Document(p, QRectF(11, 11, 26, 40), look, true);
        Transfer(p, look, true);
    });
    save("FileSave", large, false, [](QPainter& p, const Look& look) {
        Document(p, QRectF(11, 11, 26, 40), look, true);
        Transfer(p, look, false);
    });
    save("ReadCentral", large, false, [](QPainter& p, const Look& look) {
        HandsetGlyph(p, QRectF(14, 12, 20, 40), look.glyph, 2.5);
        Transfer(p, look, true);
    });
    save("WriteCentral", large, false, [](QPainter& p, const Look& look) {
        HandsetGlyph(p, QRectF(14, 12, 20, 40), look.glyph, 2.5);
        Transfer(p, look, false);
    });
    save("ReadDevices", large, false, DeviceListGlyph);
    save("FindSensors", large, false, FindSensorsGlyph);
    save("Reload", large, false, ReloadGlyph);
    save("SensorFileOpen", large, false, [](QPainter& p, const Look& look) { SensorFileGlyph(p, look, true); });
    save("SensorFileSave", large, false, [](QPainter& p, const Look& look) { SensorFileGlyph(p, look, false); });
    save("ReadSensor", large, false, [](QPainter& p, const Look& look) {
        SmallSensor(p, look, QPointF(1, 7), 0.72);
        Transfer(p, look, true);
    });
    save("WriteSensor", large, false, [](QPainter& p, const Look& look) {
        SmallSensor(p, look, QPointF(1, 7), 0.72);
        Transfer(p, look, false);
    });
    // These two take the places of the round next and back buttons, so they are round as well.
    save("SensorArea", button, true, [](QPainter& p, const Look& look) {
        SmallSensor(p, look, QPointF(4, 13), 0.6);
        Arrow(p, QPointF(39, 32), QPointF(52, 32), look);
    });
    save("Leave", button, true, [](QPainter& p, const Look& look) {
        HandsetGlyph(p, QRectF(33, 15, 17, 34), look.glyph, 2.5);
        Arrow(p, QPointF(28, 32), QPointF(13, 32), look);
    });
    save("DeleteDevice", button, false, DeleteGlyph);
    // The device screens ask the chosen device for its status again.
    save("ReadStatus", button, false, ReloadGlyph);
    save("ExportCsv", button, false, ExportGlyph);
    save("Print", button, false, PrintGlyph);
    // The sensor pages: ask the sensor what it measures or what its clock says, set its clock,
    // and start and stop a test.
    save("SensorAsk", button, false, [](QPainter& p, const Look& look) {
        SmallSensor(p, look, QPointF(1, 7), 0.72);
        Transfer(p, look, true);
    });
    // The clock is shifted 8 units left, which moves its right edge from 51 to 43, closer to the
    // arrow that starts at x 41. Here the arrow points inwards; ClockSet uses the outward arrow.
    save("ClockRead", button, false, [](QPainter& p, const Look& look) {
        p.save();
        p.translate(-8, 0);
        ClockGlyph(p, look);
        p.restore();
        Transfer(p, look, false);
    });
    save("ClockSet", button, false, [](QPainter& p, const Look& look) {
        p.save();
        p.translate(-8, 0);
        ClockGlyph(p, look);
        p.restore();
        Transfer(p, look, true);
    });
    // A filled triangle whose round join softens its corners.
    save("TestStart", large, false, [](QPainter& p, const Look& look) {
        QPainterPath play;
        play.moveTo(24, 17);
        play.lineTo(47, 32);
        play.lineTo(24, 47);
        play.closeSubpath();
        p.setPen(QPen(look.glyph, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(look.glyph);
        p.drawPath(play);
    });
    save("TestStop", large, false, [](QPainter& p, const Look& look) {
        p.setPen(QPen(look.glyph, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(look.glyph);
        p.drawRoundedRect(QRectF(20, 20, 24, 24), 2, 2);
    });
    // The member buttons of the group page stand beside a list, smaller than the transfer buttons.
    const QSize small(48, 48);
    // At 48 pixels the grid is scaled by 0.75, so the group glyph's 2.5 pens draw about 1.9 pixels
    // wide.
    save("GroupAdd", small, false, [](QPainter& p, const Look& look) { GroupGlyph(p, look, Badge::Add); });
    save("GroupRemove", small, false, [](QPainter& p, const Look& look) { GroupGlyph(p, look, Badge::Remove); });
    save("GroupClear", small, false, [](QPainter& p, const Look& look) { GroupGlyph(p, look, Badge::Clear); });
    // The radio glyphs and logos have no state images and are saved under fixed names.
    RadioGlyphs(folder);
    Logos(folder);
    return 0;
}
