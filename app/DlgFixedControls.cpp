/*
 * Creates, connects and lays out the window's permanent controls. CreateFixedControls gives each
 * control an id as its object name, and ConnectFixedControls routes the clicks to the navigation
 * handlers. LayoutFixedControls needs the main layout already loaded: it sets styles, bitmaps
 * taken from the layout's objects, fonts, and fixed positions in the 800 by 600 window. DressTabs
 * re-skins the six tabs for a work area and falls back to the plain tab object when the layout has
 * none for a tab.
 */
#include "CQuillonDlg.h"

#include "CMyButton.h"
#include "CMyStatic.h"
#include "Colours.h"
#include "DisplayText.h"
#include "FitText.h"
#include "FontTable.h"
#include "MainLayout.h"
#include "Paths.h"

// The controls that stay for the whole run: headings, back and next, tabs, work areas, languages,
// and the logo and footer images.
namespace quillon {

namespace {

// The image in the middle, a caption along the bottom.
constexpr uint32_t kFixedLayout =
    kLayoutHighBits | kLayoutTextFromBitmapTop | BitmapAt(Place::Half, Place::Half) | TextAt(Place::NearEdge, Place::FarEdge);
constexpr uint32_t kFixedTransparency = kDisabledKeyColour;
constexpr uint32_t kFixedImageFlags = kDrawAtNaturalSizeCentred;
// Written as BGR and converted with ColourFromBgr wherever it is used.
constexpr uint32_t kHeadingColour = 0xC58934;
constexpr int kButtonSize = 64;
constexpr int kHeadingWidth = 550;
// Bitmap lines in SetBitmaps order: pressed, hot, disabled checked, disabled, checked, normal.
constexpr std::array<int, 6> kNavigationLines{3, 2, 1, 1, 0, 0};
constexpr std::array<int, 6> kStateLines{4, 2, 0, 0, 5, 1};
// Tabs: the glyph in the upper part, the caption in the strip below it.
constexpr uint32_t kTabStyle = kImageToggleStyle | kButtonDrawText;
constexpr uint32_t kTabLayout = // the caption centred across the tab
    kLayoutHighBits | kLayoutTextFromBitmapTop | BitmapAt(Place::Half, Place::Half) | TextAt(Place::Half, Place::FarEdge);
// Inside the 64-pixel tab, the caption fills rows 44 to 60, below the glyph.
constexpr QRect kTabCaption(2, 44, 60, 17);
constexpr int kTabCaptionPixels = 11;
// The common texts: the tooltips of the six tabs are lines 2..7 of object 2 for area 0, and so
// on; their captions lines 0..5 of object 7 for area 0, and so on.
constexpr int kTabTooltipObject = 2;
constexpr int kFirstTabTooltip = 2;
constexpr int kTabCaptionObject = 7;

int TextHeight(int fontSlot)
{
    // A sample with a tall letter and a letter that reaches below the line, so the measured height
    // covers a full text line.
    QString text = QStringLiteral("Wq");
    QSize size;
    static_cast<void>(FitText(GetFont(fontSlot), text, size, 0, kFitStandard));
    return size.height();
}

// The control id becomes the object name, which names the control in traces and tests.
template <class Control>
Control* MakeControl(QWidget* parent, int id)
{
    auto* control = new Control(parent);
    control->setObjectName(QString::number(id));
    return control;
}

} // namespace

void CQuillonDlg::CreateFixedControls()
{
    heading1 = MakeControl<CMyStatic>(this, 1003);
    configurationLine = MakeControl<CMyStatic>(this, 1021);
    // Stays hidden until ShowConfiguration finds the central unit's area active.
    configurationLine->hide();
    heading2 = MakeControl<CMyStatic>(this, 1004);
    backButton = MakeControl<CMyButton>(this, 1001);
    nextButton = MakeControl<CMyButton>(this, 1002);
    for (int k = 0; k < kTabCount; ++k)
        tabButtons[static_cast<std::size_t>(k)] = MakeControl<CMyButton>(this, 1007 + k);
    for (int k = 0; k < kLanguageCount; ++k)
        languageButtons[static_cast<std::size_t>(k)] = MakeControl<CMyButton>(this, 1013 + k);
    for (int k = 0; k < kWorkAreaCount; ++k)
        workAreaButtons[static_cast<std::size_t>(k)] = MakeControl<CMyButton>(this, 1018 + k);
    for (CMyButton* button : tabButtons)
        button->hide(); // the screens show the tabs they offer
}

void CQuillonDlg::ConnectFixedControls()
{
    // Back, next and the work areas share OnRouteButton, which tells them apart by the button;
    // tabs and languages pass their index.
    connect(backButton, &CMyButton::clicked, this, [this] { OnRouteButton(backButton); });
    connect(nextButton, &CMyButton::clicked, this, [this] { OnRouteButton(nextButton); });
    for (CMyButton* button : workAreaButtons)
        connect(button, &CMyButton::clicked, this, [this, button] { OnRouteButton(button); });
    for (int k = 0; k < kTabCount; ++k)
        connect(TabButton(k), &CMyButton::clicked, this, [this, k] { OnTabButton(k); });
    for (int k = 0; k < kLanguageCount; ++k)
        connect(LanguageButton(k), &CMyButton::clicked, this, [this, k] { OnLanguageButton(k); });
}

std::string CQuillonDlg::LayoutPath(int object, int line) const
{
    const std::string name = mainLayout.GetBitmap(object, line);
    // An empty bitmap name gives an empty path, not the program folder by itself.
    return name.empty() ? std::string() : JoinPath(programFolder, name);
}

void CQuillonDlg::SetFixedBitmaps(CMyButton& button, int object, const std::array<int, 6>& lines)
{
    std::array<std::string, 6> paths;
    for (std::size_t i = 0; i < paths.size(); ++i)
        paths[i] = LayoutPath(object, lines[i]);
    // Layout, transparency and draw flags are set before the bitmaps are loaded; a failed load is
    // ignored.
    button.SetLayout(kFixedLayout);
    button.SetTransparentColour(kFixedTransparency);
    button.SetImageDrawFlags(kFixedImageFlags);
    static_cast<void>(button.SetBitmaps(paths));
}

void CQuillonDlg::DressTabs(int area)
{
    for (int k = 0; k < kTabCount; ++k) {
        CMyButton& tab = *TabButton(k);
        // Tabs with no object of their own in the layout use the plain tab object.
        const int object = mainLayout.GetObject(TabObject(area, k)) != nullptr ? TabObject(area, k) : kPlainTabObject;
        SetFixedBitmaps(tab, object, kStateLines);
        tab.SetLayout(kTabLayout);
        tab.SetTextRect(kTabCaption);
        tab.setText(FromCp1252(commonTexts.GetText(kTabCaptionObject, area * kTabCount + k)));
        tab.setToolTip(FromCp1252(commonTexts.GetText(kTabTooltipObject, kFirstTabTooltip + area * kTabCount + k)));
    }
}

void CQuillonDlg::LayoutFixedControls()
{
    const int height1 = TextHeight(8);
    for (CMyStatic* heading : {heading1, heading2}) {
        heading->SetStyle(kTextPoolStyle);
        heading->SetTextColour(ColourFromBgr(kHeadingColour));
        heading->SetText({});
    }
    heading1->setFont(GetFont(8));
    heading2->setFont(GetFont(9));
    heading1->setGeometry(21, 7, kHeadingWidth, height1);
    heading2->setGeometry(21, 7 + height1, kHeadingWidth, TextHeight(9));

    // Under the logo, right-aligned: the configuration's origin, and below it a warning line.
    configurationLine->SetStyle(kTextPoolStyle);
    configurationLine->SetFormat(kDefaultStaticFormat | kStaticMultiLine);
    configurationLine->setAlignment(Qt::AlignRight);
    configurationLine->SetTextColour(ColourFromBgr(kHeadingColour));
    // Three lines of the default font plus 2 pixels; a 14-pixel line gives a height of 44.
    configurationLine->setGeometry(575, 46, 210, 3 * TextHeight(kDefaultFontSlot) + 2);

    backButton->SetStyle(kImageButtonStyle);
    nextButton->SetStyle(kImageButtonStyle);
    SetFixedBitmaps(*backButton, 7, kNavigationLines);
    SetFixedBitmaps(*nextButton, 8, kNavigationLines);
    // Back and next sit side by side at x 575 and 675, 100 pixels apart.
    backButton->setGeometry(575, 516, kButtonSize, kButtonSize);
    nextButton->setGeometry(675, 516, kButtonSize, kButtonSize);

    for (int k = 0; k < kTabCount; ++k) {
        CMyButton& tab = *TabButton(k);
        tab.SetStyle(kTabStyle);
        SetFixedBitmaps(tab, kPlainTabObject, kStateLines);
        tab.SetLayout(kTabLayout);
        tab.SetTextRect(kTabCaption);
        QFont caption = GetFont(kDefaultFontSlot);
        caption.setPixelSize(kTabCaptionPixels);
        tab.setFont(caption);
        // The tabs step by 74 pixels: x 25, 99 and so on up to 395, ending at 459, left of the
        // back button.
        tab.setGeometry(25 + 74 * k, 516, kButtonSize, kButtonSize);
    }

    // Centred with a pitch of 84: (820 - 252) / 2 = 284, so the buttons start at 284, 368 and 452.
    const int areaLeft = (820 - 84 * kWorkAreaCount) / 2;
    for (int k = 0; k < kWorkAreaCount; ++k) {
        CMyButton& area = *WorkAreaButton(k);
        area.SetStyle(kImageButtonStyle);
        // The work areas use layout objects 11 to 13; each language uses the object of its own
        // index.
        SetFixedBitmaps(area, 11 + k, kStateLines);
        area.setGeometry(areaLeft + 84 * k, 500, kButtonSize, kButtonSize);
        area.setVisible(true);
    }
    LayoutLanguageButtons();

    logoImage.Clear();
    // Frame 0 is the start page's centred logo, and frame 1 is the small logo drawn with a screen,
    // as paintEvent selects.
    logoImage.AddFrame(LayoutPath(5, 0));
    logoImage.AddFrame(LayoutPath(5, 1));
    logoImage.SetTransparency(kFixedTransparency);
    logoImage.SetDrawFlags(kFixedImageFlags);
    footerImage.Clear();
    footerImage.AddFrame(LayoutPath(6, 0));
    footerImage.SelectFrame(0);
    const QSize footer = footerImage.FrameSize(0);
    // The footer's bottom edge lies at y 595, so a footer 40 pixels high starts at y 555.
    footerImage.SetTarget(QRect(0, 595 - footer.height(), footer.width(), footer.height()));
    footerImage.SetTransparency(kFixedTransparency);
    footerImage.SetDrawFlags(kFixedImageFlags);
}

void CQuillonDlg::LayoutLanguageButtons()
{
    // Only languages with a folder can be chosen; the row stays centred as the full row of five.
    int offered = 0;
    for (int k = 0; k < kLanguageCount; ++k)
        offered += mainLayout.GetText(kLanguageFoldersObject, k).empty() ? 0 : 1;
    // Without a loaded layout, every language counts as offered.
    if (!mainLayout.IsLoaded())
        offered = kLanguageCount;
    // Each missing language moves the start by 42, half the 84-pixel pitch: five offered start at
    // 197, four at 239, and both rows are centred on x 397.
    int left = 197 + 42 * (kLanguageCount - offered);
    for (int k = 0; k < kLanguageCount; ++k) {
        CMyButton& button = *LanguageButton(k);
        button.SetStyle(kImageToggleStyle);
        SetFixedBitmaps(button, k, kStateLines);
        const bool offeredHere = !mainLayout.IsLoaded() || !mainLayout.GetText(kLanguageFoldersObject, k).empty();
        button.setVisible(offeredHere);
        if (offeredHere) {
            button.setGeometry(left, 50, kButtonSize, kButtonSize);
            left += 84;
        }
    }
}

void CQuillonDlg::RegisterStartTooltips()
{
    const auto tip = [this](int object, int line) { return FromCp1252(commonTexts.GetText(object, line)); };
    backButton->setToolTip(tip(2, 0));
    nextButton->setToolTip(tip(2, 1));
    for (int k = 0; k < kWorkAreaCount; ++k)
        WorkAreaButton(k)->setToolTip(tip(4, k));
    for (int k = 0; k < kLanguageCount; ++k)
        LanguageButton(k)->setToolTip(tip(1, k));
}

} // namespace quillon
