/*
 * Prints the sensor overview in two passes: PageFlow first places every text of every group and of
 * the receiver list onto pages, in tenths of a millimetre, then each page is painted with its
 * frame, header and footer. Because layout ends before painting starts, the footer's page text
 * knows the total count. MeasureFrame fixes one frame from the paper size, shared by all pages.
 * GroupPages starts a new page per group and ReceiverPages one more for the receiver list. The
 * painter is scaled from tenths of a millimetre to printer dots, and the result is the page count
 * or kFailed.
 */
#include "OverviewPrinter.h"

#include "DisplayText.h"
#include "FontTable.h"
#include "Status.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <vector>

namespace quillon {
namespace {

// All lengths are tenths of a millimetre.
constexpr qreal kSideMargin = 250;
constexpr qreal kTopBottomMargin = 150;
constexpr qreal kInset = 10;
constexpr qreal kBandPadding = 15;
constexpr qreal kContentPadding = 30;
constexpr qreal kColumnGap = 20;
constexpr qreal kSectionGap = 40;

constexpr int kHeadingFont = 11;
constexpr int kSectionFont = 12;
constexpr int kBodyFont = 13;
constexpr int kFooterFont = 14;

// The font of a slot of the font table at a height for paper.
QFont PrintFont(int slot)
{
    QFont font = GetFont(slot);
    // Slots 11 to 14 get 50, 42, 34 and 28 tenths of a millimetre; any other slot is clamped to
    // the nearest end, e.g. slot 20 gets 28.
    const qreal heights[] = {50, 42, 34, 28}; // slots 11..14
    font.setPixelSize(static_cast<int>(heights[std::clamp(slot - kHeadingFont, 0, 3)]));
    return font;
}

struct TextPiece {
    QRectF box;
    QString text;
    int fontSlot = kBodyFont;
    int flags = Qt::AlignLeft | Qt::AlignTop;
};
using Page = std::vector<TextPiece>;

struct Frame {
    QRectF area;   // inside the margins
    QRectF header; // band at the top
    QRectF footer; // band at the bottom
    QRectF content;
};

Frame MeasureFrame(const QSizeF& paper, const OverviewPrintout& printout)
{
    Frame frame;
    frame.area = QRectF(kSideMargin, kTopBottomMargin, paper.width() - 2 * kSideMargin,
                        paper.height() - 2 * kTopBottomMargin);
    // The header is one line of the heading font with padding above and below.
    const qreal headerHeight = QFontMetricsF(PrintFont(kHeadingFont)).height() + 2 * kBandPadding;
    // The footer's halves hold the date line and the page text, measured with the widest numbers
    // it will show.
    const QFontMetricsF footerMetrics(PrintFont(kFooterFont));
    // Half the frame width less the insets, with a height so large that only the width limits
    // wrapping.
    const QRectF half(0, 0, frame.area.width() / 2 - 2 * kInset, 1e6);
    // The footer is the tallest of a single line, the wrapped date line and the page text for page
    // 100 of 100, plus padding above and below.
    const qreal footerHeight =
        std::max({footerMetrics.height(),
                  footerMetrics.boundingRect(half, Qt::TextWordWrap, FromCp1252(printout.dateLine)).height(),
                  footerMetrics.boundingRect(half, Qt::TextWordWrap,
                                             FromCp1252(PageNumberText(printout, 100, 100))).height()})
        + 2 * kBandPadding;
    frame.header = QRectF(frame.area.left(), frame.area.top(), frame.area.width(), headerHeight);
    frame.footer = QRectF(frame.area.left(), frame.area.bottom() - footerHeight, frame.area.width(), footerHeight);
    // Content lies between the bands, kContentPadding inside each edge; e.g. on A4, 2100 by 2970,
    // the area is 1600 by 2670 from (250, 150) and the content 1540 wide.
    frame.content = QRectF(frame.area.left() + kContentPadding, frame.header.bottom() + kContentPadding,
                           frame.area.width() - 2 * kContentPadding,
                           frame.footer.top() - frame.header.bottom() - 2 * kContentPadding);
    return frame;
}

// Places texts down the content area page by page.
class PageFlow {
public:
    explicit PageFlow(const QRectF& content) : content_(content) {}

    void StartPage()
    {
        pages_.emplace_back();
        // Each page's content starts again at the top of the content area.
        y_ = content_.top();
    }
    // One line of cells at the given left edges and widths; the tallest cell decides its height.
    void Line(const std::vector<std::pair<qreal, qreal>>& columns, const std::vector<QString>& cells, int fontSlot)
    {
        const QFontMetricsF metrics(PrintFont(fontSlot));
        qreal height = metrics.height();
        // columns must have at least as many entries as cells; each cell is measured wrapped to
        // its column width and the line takes the tallest.
        for (std::size_t i = 0; i < cells.size(); ++i)
            height = std::max(height, metrics.boundingRect(QRectF(0, 0, columns[i].second, 1e6),
                                                           Qt::TextWordWrap, cells[i]).height());
        // A new page starts when the line would cross the bottom, unless it already stands at the
        // top: a line taller than the whole area is then placed on its own page instead of opening
        // pages without end.
        if (pages_.empty() || (y_ + height > content_.bottom() && y_ > content_.top()))
            StartPage();
        for (std::size_t i = 0; i < cells.size(); ++i)
            pages_.back().push_back({QRectF(content_.left() + columns[i].first, y_, columns[i].second, height),
                                     cells[i], fontSlot, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap});
        y_ += height;
    }
    void Paragraph(const QString& text, int fontSlot) { Line({{0, content_.width()}}, {text}, fontSlot); }
    // Gap only moves y; a gap past the bottom is noticed by the next Line, which then starts a
    // page.
    void Gap(qreal height) { y_ += height; }

    [[nodiscard]] std::vector<Page>& Pages() { return pages_; }
    [[nodiscard]] qreal Width() const { return content_.width(); }

private:
    QRectF content_;
    std::vector<Page> pages_;
    qreal y_ = 0;
};

// Columns as wide as their widest text plus a gap; the last takes the rest of the width.
std::vector<std::pair<qreal, qreal>> FitColumns(const std::vector<std::vector<QString>>& rows, std::size_t count,
                                                qreal width)
{
    const QFontMetricsF metrics(PrintFont(kBodyFont));
    std::vector<std::pair<qreal, qreal>> columns;
    qreal left = 0;
    // Every row needs count entries; all columns but the last are fitted, so with count 1 a single
    // column takes the whole width.
    for (std::size_t column = 0; column + 1 < count; ++column) {
        qreal widest = 0;
        for (const auto& row : rows)
            widest = std::max(widest, metrics.horizontalAdvance(row[column]));
        columns.emplace_back(left, widest + kColumnGap);
        left += widest + kColumnGap;
    }
    // The last column gets at least kColumnGap even when the others already pass the width; e.g.
    // widest texts 300 and 200 in width 1540 give (0, 320), (320, 220), (540, 1000).
    columns.emplace_back(left, std::max<qreal>(width - left, kColumnGap));
    return columns;
}

void GroupPages(PageFlow& flow, const PrintedGroup& group)
{
    // Each group begins on a fresh page, even when the previous one has room left.
    flow.StartPage();
    flow.Paragraph(FromCp1252(group.heading), kSectionFont);
    flow.Gap(kColumnGap);
    std::vector<std::vector<QString>> rows;
    for (const PrintedRow& row : group.rows)
        rows.push_back({FromCp1252(row[0]), FromCp1252(row[1]), FromCp1252(row[2]), FromCp1252(row[3])});
    const auto columns = FitColumns(rows, 4, flow.Width());
    for (const auto& row : rows)
        flow.Line(columns, row, kBodyFont);
    flow.Gap(kSectionGap);
    flow.Paragraph(FromCp1252(group.receiversCaption), kBodyFont);
    for (const std::string& receiver : group.receivers)
        flow.Line({{kSectionGap, flow.Width() - kSectionGap}}, {FromCp1252(receiver)}, kBodyFont);
    flow.Gap(kSectionGap);
    flow.Paragraph(FromCp1252(group.closing), kBodyFont);
}

void ReceiverPages(PageFlow& flow, const OverviewPrintout& printout)
{
    // The receiver list always gets a page of its own, even when printout.receivers is empty.
    flow.StartPage();
    flow.Paragraph(FromCp1252(printout.receiversHeading), kSectionFont);
    flow.Gap(kColumnGap);
    std::vector<std::vector<QString>> rows;
    for (const PrintedReceiver& receiver : printout.receivers)
        rows.push_back({FromCp1252(receiver.group), FromCp1252(receiver.line)});
    const auto columns = FitColumns(rows, 2, flow.Width());
    for (const auto& row : rows)
        flow.Line(columns, row, kBodyFont);
}

void DrawFrame(QPainter& painter, const Frame& frame, const OverviewPrintout& printout, int page, int count)
{
    painter.setPen(QPen(Qt::black, 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame.area);
    painter.drawLine(frame.header.bottomLeft(), frame.header.bottomRight());
    painter.drawLine(frame.footer.topLeft(), frame.footer.topRight());
    painter.setFont(PrintFont(kHeadingFont));
    painter.drawText(frame.header, Qt::AlignCenter, FromCp1252(printout.pageHeading));
    painter.setFont(PrintFont(kFooterFont));
    const QRectF half(frame.footer.left() + kInset, frame.footer.top(), frame.footer.width() / 2 - kInset,
                      frame.footer.height());
    painter.drawText(half, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, FromCp1252(printout.dateLine));
    painter.drawText(half.translated(frame.footer.width() / 2 - kInset, 0),
                     Qt::AlignRight | Qt::AlignVCenter | Qt::TextWordWrap,
                     FromCp1252(PageNumberText(printout, page, count)));
}

} // namespace

int PrintOverviewPages(QPrinter& printer, const OverviewPrintout& printout)
{
    printer.setFullPage(true);
    printer.setDocName(FromCp1252(printout.documentName));
    // The full rect in millimetres times 10 gives the paper in tenths of a millimetre, the unit of
    // every length here; with setFullPage the layout is measured from the paper's edge.
    const QSizeF paper = printer.pageLayout().fullRect(QPageLayout::Millimeter).size() * 10;
    const Frame frame = MeasureFrame(paper, printout);

    // The layout pass: every page's texts, so the page count is known before the first page.
    PageFlow flow(frame.content);
    for (const PrintedGroup& group : printout.groups)
        GroupPages(flow, group);
    ReceiverPages(flow, printout);
    const std::vector<Page>& pages = flow.Pages();
    // count is at least 1, since ReceiverPages always starts a page.
    const int count = static_cast<int>(pages.size());

    QPainter painter;
    if (!painter.begin(&printer))
        return kFailed;
    // 254 tenths of a millimetre make an inch, so resolution over 254 turns layout units into
    // printer dots; e.g. 1200 dpi gives about 4.72.
    const qreal scale = printer.resolution() / 254.0;
    painter.scale(scale, scale);
    painter.setBackgroundMode(Qt::TransparentMode);
    for (int page = 1; page <= count; ++page) {
        // The first page is open once painting begins; each further page needs newPage, and a
        // failure aborts the job.
        if (page > 1 && !printer.newPage()) {
            printer.abort();
            return kFailed;
        }
        DrawFrame(painter, frame, printout, page, count);
        for (const TextPiece& piece : pages[static_cast<std::size_t>(page - 1)]) {
            painter.setFont(PrintFont(piece.fontSlot));
            painter.drawText(piece.box, piece.flags, piece.text);
        }
    }
    // A failing end is reported as kFailed instead of the page count.
    if (!painter.end())
        return kFailed;
    return count;
}

} // namespace quillon
