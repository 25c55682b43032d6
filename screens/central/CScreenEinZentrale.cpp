/*
 * Edits the central unit's settings through a CentralSettings copy: ShowImage reads the copy from
 * the image memory, ShowSettings copies it into the controls, each handler writes one user change
 * back into it once BeginEdit allows, and StoreEdits writes the whole copy back. Every
 * programmatic change to a control runs under an OwnChange guard, and each handler returns early
 * while InOwnChange is set, so filling or resetting a control is never taken for an edit. The city
 * list depends on both the chosen country and the chosen language, so it is rebuilt whenever
 * either changes. FillTexts fills the combos that ClaimScreenControls creates, so the controls
 * must be claimed first.
 */
#include "CScreenEinZentrale.h"

#include "CMyButton.h"
#include "CMyStatic.h"
#include "CSpeicherManager.h"
#include "CountryBlocks.h"
#include "DisplayText.h"
#include "LanguageCount.h"
#include "ScreenHost.h"
#include "TextWidth.h"

#include <QComboBox>
#include <QTime>
#include <QTimeEdit>

#include <algorithm>
#include <initializer_list>
#include <tuple>

namespace quillon {

namespace {

// Objects of the description.
constexpr int kLocationFrameObject = 0;
constexpr int kTimeFrameObject = 1;
constexpr int kDisplayFrameObject = 2;
constexpr int kOptionAObject = 3;
constexpr int kOptionBObject = 4;
constexpr int kTimeLabelObject = 5;
constexpr int kTimePickerObject = 6;
constexpr int kTimeUnitObject = 7;
// The names object holds one text per country, indexed by the same country number that
// CountryOffset and CitiesOfCountry take.
constexpr int kCountryLabelObject = 8;
constexpr int kCountryNamesObject = 9;
constexpr int kCityLabelObject = 10;
constexpr int kOptionCObject = 12;
constexpr int kOptionDObject = 13;
constexpr int kOptionEObject = 14;
constexpr int kChoiceLabelObject = 15;
constexpr int kChoicesObject = 16;
constexpr int kLevel1LabelObject = 17;
constexpr int kLevel2LabelObject = 19;
constexpr int kLanguageLabelObject = 21;
constexpr int kOptionFObject = 23;

// The choice combo's row index is stored as is in settings.keySound.
constexpr int kChoices = 3;
// The levels are offered as 1 to 5 and 1 to 8; each combo row sits one below its stored value, so
// a brightness of 3 is row 2.
constexpr int kLevel1Steps = 5;
constexpr int kLevel2Steps = 8;

// Layout, in pixels of the page.
constexpr int kFrameLeft = 100;
constexpr int kFrameRight = 680;
constexpr int kTimeFrameTop = 150;
constexpr int kTimeFrameBottom = 220;
constexpr int kFrameGap = 8;
constexpr int kDisplayFrameHeight = 160;
// A check box draws its text 4 pixels inside its edges, after a glyph of 15 and a gap of 4, and
// fits it with 2 pixels to spare.
constexpr int kCheckHeight = 22;
constexpr int kCheckTextIndent = 31;
constexpr int kComboHeight = 22;
constexpr int kRowStep = 30;
constexpr int kLabelGap = 6;
constexpr int kFieldGapBelow = 4;
// A captioned frame keeps 17 pixels above its controls and 11 below.
constexpr int kCaptionedFrameMargins = 17 + 11;
constexpr int kFieldGap = 20;
constexpr int kTimePickerWidth = 80;
constexpr int kCountryWidth = 140;
constexpr int kCityWidth = 170;
constexpr int kChoiceWidth = 180;
constexpr int kLevelWidth = 40;
constexpr int kLanguageWidth = 120;

// Labels and check boxes fit their text with 2 pixels to spare.
constexpr int kTextSpare = 2;

// The label's text width plus 2 spare pixels.
int LabelWidth(const CMyStatic* label)
{
    return TextWidth(label, label->Text(), kTextSpare);
}

// Adds the check indent to the spare pixels, 33 pixels more than the bare text, so the glyph and
// the text both fit.
int CheckBoxWidth(const CMyButton* box)
{
    return TextWidth(box, box->text(), kTextSpare + kCheckTextIndent);
}

// An index outside the combo's rows clears the selection, for example a stored brightness of 0
// gives row -1 and the combo shows nothing.
void Select(QComboBox* combo, int index)
{
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

} // namespace

CScreenEinZentrale::CScreenEinZentrale(ScreenHost* host) : ImageEditScreen(host, 2) {}

std::vector<QWidget*> CScreenEinZentrale::ClaimScreenControls()
{
    checkA = ClaimCheckBox(kOptionAObject);
    checkB = ClaimCheckBox(kOptionBObject);
    checkC = ClaimCheckBox(kOptionCObject);
    checkD = ClaimCheckBox(kOptionDObject);
    checkE = ClaimCheckBox(kOptionEObject);
    checkF = ClaimCheckBox(kOptionFObject);
    countryCombo = ClaimCombo();
    cityCombo = ClaimCombo();
    choiceCombo = ClaimCombo();
    level1Combo = ClaimCombo();
    level2Combo = ClaimCombo();
    languageCombo = ClaimCombo();
    timeLabel = ClaimLine();
    timeUnitLabel = ClaimLine();
    countryLabel = ClaimLine();
    cityLabel = ClaimLine();
    choiceLabel = ClaimLine();
    level1Label = ClaimLine();
    level2Label = ClaimLine();
    languageLabel = ClaimLine();
    timePicker = ClaimTimePicker(kTimePickerObject);
    return {checkA,      checkB, timePicker,  countryCombo, cityCombo,     checkC,
            checkD,      choiceCombo, level1Combo, level2Combo, languageCombo, checkF};
}

void CScreenEinZentrale::FillTexts()
{
    // The frame indices are kept for Layout, which sizes each frame by them.
    timeFrame = AddFrame(kTimeFrameObject);
    locationFrame = AddFrame(kLocationFrameObject);
    displayFrame = AddFrame(kDisplayFrameObject);
    SetLine(timeLabel, Text(kTimeLabelObject, 0));
    SetLine(timeUnitLabel, Text(kTimeUnitObject, 0));
    SetLine(countryLabel, Text(kCountryLabelObject, 0));
    SetLine(cityLabel, Text(kCityLabelObject, 0));
    SetLine(choiceLabel, Text(kChoiceLabelObject, 0));
    SetLine(level1Label, Text(kLevel1LabelObject, 0));
    SetLine(level2Label, Text(kLevel2LabelObject, 0));
    SetLine(languageLabel, Text(kLanguageLabelObject, 0));

    // In Qt the first addItem on an empty combo selects row 0 and signals it; the guard keeps
    // OnComboSelChange from taking that for a choice.
    const OwnChange filling(*this);
    for (int country = 0; country < kCountryCount; ++country)
        countryCombo->addItem(FromCp1252(Text(kCountryNamesObject, country)));
    for (int choice = 0; choice < kChoices; ++choice)
        choiceCombo->addItem(FromCp1252(Text(kChoicesObject, choice)));
    for (int level = 1; level <= kLevel1Steps; ++level)
        level1Combo->addItem(QString::number(level));
    for (int level = 1; level <= kLevel2Steps; ++level)
        level2Combo->addItem(QString::number(level));
}

void CScreenEinZentrale::ShowImage()
{
    // Replaces the whole copy, so a change not yet stored is dropped.
    settings = CentralSettings::Read(Memory());
    ShowSettings();
}

void CScreenEinZentrale::StoreEdits()
{
    settings.Store(Memory());
}

void CScreenEinZentrale::ShowSettings()
{
    const OwnChange showing(*this);
    // Languages come before the cities: FillLanguages sets languagesNamed, which CityLanguage
    // reads while FillCities names the cities.
    FillLanguages();
    Select(countryCombo, Country());
    FillCities();
    Select(choiceCombo, settings.keySound);
    Select(level1Combo, settings.displayBrightness - 1);
    Select(level2Combo, settings.displayContrast - 1);
    for (const CentralOption option : {kOptionA, kOptionB, kOptionC, kOptionD, kOptionF})
        CheckBoxOf(option)->SetCheck(settings.Has(option));
    timePicker->setTime(QTime(settings.hour, settings.minute));
}

void CScreenEinZentrale::FillLanguages()
{
    // Languages are numbered in the order they were loaded: the named ones come first. A language
    // without a name has no texts in the image; offering it would leave the central speechless.
    languageCombo->clear();
    languagesNamed = 0;
    for (int language = 0; language < kLanguageCount; ++language) {
        const std::string name = Memory().GetLanguageName(language);
        if (name.empty())
            break;
        languageCombo->addItem(FromCp1252(name));
        ++languagesNamed;
    }
    // A stored language beyond the named ones leaves the combo with no selection.
    Select(languageCombo, settings.language);
}

int CScreenEinZentrale::CityLanguage() const
{
    // With three named languages, a stored language of 4 names the cities in language 0.
    return settings.language < languagesNamed ? settings.language : 0;
}

int CScreenEinZentrale::Country() const
{
    // A negative result counts as country 0, so the city list always belongs to some country.
    return std::max(CountryOfLocation(settings.location), 0);
}

void CScreenEinZentrale::FillCities()
{
    const int country = Country();
    // Cities are numbered across all countries; a country's list runs from its offset for
    // CitiesOfCountry entries. If a country began at 40 with 12 cities, rows 0 to 11 would be
    // locations 40 to 51, and location 45 would select row 5.
    const int first = CountryOffset(country);
    cityCombo->clear();
    for (int location = first; location < first + CitiesOfCountry(country); ++location)
        cityCombo->addItem(FromCp1252(Memory().GetNumberedText(CityLanguage(), location)));
    Select(cityCombo, settings.location - first);
}

CMyButton* CScreenEinZentrale::CheckBoxOf(CentralOption option) const
{
    switch (option) {
    case kOptionA: return checkA;
    case kOptionB: return checkB;
    case kOptionC: return checkC;
    case kOptionD: return checkD;
    case kOptionF: return checkF;
    }
    // Reached only for an option outside the five listed, which OnButtonA never passes.
    return nullptr;
}

void CScreenEinZentrale::UpdateControls()
{
    const bool idle = !Busy();
    for (QWidget* control : std::initializer_list<QWidget*>{
             checkA, checkB, checkC, checkD, checkF, countryCombo, cityCombo, choiceCombo, level1Combo, level2Combo,
             languageCombo, timeLabel, timeUnitLabel, countryLabel, cityLabel, choiceLabel, level1Label,
             level2Label, languageLabel, timePicker, dialog->BackButton(), dialog->NextButton()}) {
        // Everything is first enabled and shown; the lines below then narrow that.
        Enable(control, true);
        Show(control, true);
    }
    // The time belongs to option B: it stays as it is, and is stored, while B is off.
    Enable(timePicker, settings.Has(kOptionB));
    Show(checkE, false);
    // While busy, Back, Next and the tabs are locked even though the loop enabled them.
    Enable(dialog->BackButton(), idle);
    Enable(dialog->NextButton(), idle);
    EnableTabs(idle);
}

void CScreenEinZentrale::Layout()
{
    // The time: option A, below it option B with the time of day on its line.
    const QRect timeBox(QPoint(kFrameLeft, kTimeFrameTop), QPoint(kFrameRight, kTimeFrameBottom));
    Frame(timeFrame).SetRectangle(timeBox);
    QRect inner = Frame(timeFrame).GetInnerRectangle();
    checkA->setGeometry(inner.left(), inner.top() - 2, inner.width(), kCheckHeight);
    // QRect's bottom is inclusive, so bottom + 1 - 22 is the top of a 22-pixel row that ends on
    // the frame's last inner line.
    const int timeLine = inner.bottom() + 1 - kComboHeight;
    int x = inner.left();
    checkB->setGeometry(x, timeLine, CheckBoxWidth(checkB), kCheckHeight);
    x += checkB->width() + kLabelGap;
    timeLabel->setGeometry(x, timeLine, LabelWidth(timeLabel), kComboHeight);
    x += timeLabel->width() + kLabelGap;
    timePicker->setGeometry(x, timeLine, kTimePickerWidth, kComboHeight);
    x += kTimePickerWidth + kLabelGap;
    // The unit label takes what is left of the line, or no width when the line is already full.
    timeUnitLabel->setGeometry(x, timeLine, std::max(inner.right() + 1 - x, 0), kComboHeight);

    // The location: country and city on one line, options C and D side by side below.
    const int locationTop = timeBox.bottom() + kFrameGap;
    // A frame made from two corner points ends on the lower one, so the time frame ends at 220 and
    // this frame starts at 228 and spans 76 pixels.
    const QRect locationBox(kFrameLeft, locationTop, kFrameRight - kFrameLeft + 1,
                            kCaptionedFrameMargins + kComboHeight + kFieldGapBelow + kCheckHeight);
    Frame(locationFrame).SetRectangle(locationBox);
    inner = Frame(locationFrame).GetInnerRectangle();
    x = inner.left();
    countryLabel->setGeometry(x, inner.top(), LabelWidth(countryLabel), kComboHeight);
    x += countryLabel->width() + kLabelGap;
    countryCombo->setGeometry(x, inner.top(), kCountryWidth, kComboHeight);
    x += kCountryWidth + kFieldGap;
    cityLabel->setGeometry(x, inner.top(), LabelWidth(cityLabel), kComboHeight);
    x += cityLabel->width() + kLabelGap;
    cityCombo->setGeometry(x, inner.top(), kCityWidth, kComboHeight);
    const int optionsTop = inner.top() + kComboHeight + kFieldGapBelow;
    // With an odd width the extra pixel goes to option D.
    const int half = inner.width() / 2;
    checkC->setGeometry(inner.left(), optionsTop, half, kCheckHeight);
    checkD->setGeometry(inner.left() + half, optionsTop, inner.width() - half, kCheckHeight);

    // The display: the choice, at 30-pixel steps the two levels and the language, then option F.
    const int displayTop = locationBox.bottom() + kFrameGap;
    Frame(displayFrame).SetRectangle(QRect(kFrameLeft, displayTop, kFrameRight - kFrameLeft + 1, kDisplayFrameHeight));
    inner = Frame(displayFrame).GetInnerRectangle();
    // The widest of the four labels sets one column, so all four combos start at the same x.
    int labels = 0;
    for (const CMyStatic* label : {choiceLabel, level1Label, level2Label, languageLabel})
        labels = std::max(labels, LabelWidth(label));
    const int fields = inner.left() + labels + kLabelGap;
    int y = inner.top();
    for (const auto& [label, combo, width] : {std::tuple{choiceLabel, choiceCombo, kChoiceWidth},
                                              std::tuple{level1Label, level1Combo, kLevelWidth},
                                              std::tuple{level2Label, level2Combo, kLevelWidth},
                                              std::tuple{languageLabel, languageCombo, kLanguageWidth}}) {
        label->setGeometry(inner.left(), y, labels, kComboHeight);
        combo->setGeometry(fields, y, width, kComboHeight);
        y += kRowStep;
    }
    // After four rows this lies 120 pixels below the frame's inner top.
    checkF->setGeometry(inner.left(), y, inner.width(), kCheckHeight);
}

void CScreenEinZentrale::OnButton(QWidget* focus)
{
    if (focus == dialog->BackButton())
        LeaveTo(BackScreen());
    else if (focus == dialog->NextButton())
        LeaveTo(NextScreen());
}

void CScreenEinZentrale::OnButtonA(QWidget* focus)
{
    if (InOwnChange())
        return;
    for (const CentralOption option : {kOptionA, kOptionB, kOptionC, kOptionD, kOptionF}) {
        CMyButton* box = CheckBoxOf(option);
        if (focus != box)
            continue;
        // When the edit is refused, ShowSettings sets every box back from the copy, undoing the
        // click on screen.
        if (!BeginEdit()) {
            ShowSettings();
            return;
        }
        settings.Set(option, box->IsChecked());
        // Option B decides whether the time picker is enabled.
        if (option == kOptionB)
            UpdateControls();
        return;
    }
}

void CScreenEinZentrale::OnComboSelChange(QWidget* focus)
{
    auto* combo = static_cast<QComboBox*>(focus);
    // The index is -1 after a combo is cleared; there is nothing to store then.
    if (InOwnChange() || combo->currentIndex() < 0)
        return;
    if (!BeginEdit()) {
        ShowSettings();
        return;
    }
    // FillCities clears and refills the city combo; the guard keeps those notices from coming back
    // in here.
    const OwnChange refilling(*this);
    const int index = combo->currentIndex();
    if (combo == countryCombo) {
        // Another country starts at its first city; choosing the same one again changes nothing.
        if (index != Country()) {
            // Offsets only count; the city becomes the new country's row 0.
            settings.location = CountryOffset(index);
            FillCities();
        }
    } else if (combo == cityCombo) {
        settings.location = CountryOffset(Country()) + index;
    } else if (combo == languageCombo) {
        // The same place in the list, named in the new language.
        settings.language = index;
        // FillCities selects by settings.location, which the language does not touch, so the same
        // city stays chosen.
        FillCities();
    } else if (combo == choiceCombo) {
        settings.keySound = index;
    } else if (combo == level1Combo) {
        // Row 0 stands for level 1.
        settings.displayBrightness = index + 1;
    } else if (combo == level2Combo) {
        settings.displayContrast = index + 1;
    }
}

void CScreenEinZentrale::OnDateTimeChange(const ControlNotice&, QWidget* focus)
{
    if (InOwnChange() || focus != timePicker)
        return;
    if (!BeginEdit()) {
        ShowSettings();
        return;
    }
    // Hour and minute are stored even while option B is off; the picker is only disabled then.
    settings.hour = timePicker->time().hour();
    settings.minute = timePicker->time().minute();
}

} // namespace quillon
