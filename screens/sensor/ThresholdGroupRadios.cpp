/*
 * Captions, checks, places and enables the five threshold-group radios kept in `radios`, and looks
 * up the names the user saved for a sensor's groups. Show gets each caption from SavedGroupName,
 * which turns the sensor code into one number and asks the host's name list. Show, Place and
 * EnableAll use every radio without a null check, so they need all five radios claimed, as a true
 * result from Link shows.
 */
#include "ThresholdGroupRadios.h"

#include "CMyButton.h"
#include "DisplayText.h"
#include "LinkExchange.h"
#include "ScreenServices.h"
#include "SensorNameList.h"

namespace quillon {

std::string SavedGroupName(ScreenServices& host, const std::string& sensorCode, int group)
{
    RadioCode code{};
    const SensorNameList* names = host.SensorNames();
    // Without a name list or with a code that does not parse, the result is empty, so Show keeps
    // the radio's caption.
    if (names == nullptr || !ParseRadioCode(sensorCode, code))
        return {};
    // The three parsed bytes become one number, high byte first: 0x12, 0xAB, 0x3C give 0x12AB3C.
    const uint32_t sensor = (uint32_t{code[0]} << 16) | (uint32_t{code[1]} << 8) | code[2];
    return names->GetSavedName(SensorGroupCode(sensor, group));
}

bool ThresholdGroupRadios::Link()
{
    for (const CMyButton* radio : radios)
        if (radio == nullptr)
            return false;
    // Every later radio is linked to the first one. The result of LinkRadio is ignored.
    for (std::size_t k = 1; k < radios.size(); ++k)
        static_cast<void>(radios[0]->LinkRadio(radios[k]));
    return true;
}

void ThresholdGroupRadios::Show(ScreenServices& host, const std::string& sensorCode, int current)
{
    for (int k = 0; k < kThresholdGroupCount; ++k) {
        CMyButton* radio = radios[static_cast<std::size_t>(k)];
        const std::string name = SavedGroupName(host, sensorCode, k);
        if (!name.empty())
            radio->setText(FromCp1252(name));
        radio->SetCheck(k == current);
    }
}

int ThresholdGroupRadios::IndexOf(const QWidget* control) const
{
    for (int k = 0; k < kThresholdGroupCount; ++k)
        if (control != nullptr && control == radios[static_cast<std::size_t>(k)])
            return k;
    return -1;
}

void ThresholdGroupRadios::Place(int left, int top, int width, int height, int gap)
{
    for (int k = 0; k < kThresholdGroupCount; ++k)
        radios[static_cast<std::size_t>(k)]->setGeometry(left, top + k * (height + gap), width, height);
}

void ThresholdGroupRadios::EnableAll(bool enable)
{
    for (CMyButton* radio : radios) {
        radio->setEnabled(enable);
        // The radios are made visible whether or not they are enabled.
        radio->setVisible(true);
    }
}

} // namespace quillon
