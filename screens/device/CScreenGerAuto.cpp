/*
 * Builds the page of automatic device functions as one on/off pair row per function.
 */
#include "CScreenGerAuto.h"

#include "DeviceCatalogue.h"
#include "MessageSink.h"

#include <cstdio>

namespace quillon {

namespace {

std::vector<DevicePage::Row> AutoRows()
{
    std::vector<DevicePage::Row> rows;
    // Every function number from kAutoZeit through kAutoManu, inclusive, gets a Pair row.
    for (int function = fn::kAutoZeit; function <= fn::kAutoManu; ++function)
        rows.push_back({function, DevicePage::RowKind::Pair});
    return rows;
}

} // namespace

CScreenGerAuto::CScreenGerAuto(ScreenHost* host) : DevicePage(host, 20, AutoRows()) {}

std::string CScreenGerAuto::VersionText(const std::string& value) const
{
    // An empty version value is shown as "0".
    return DevicePage::VersionText(value.empty() ? std::string("0") : value);
}

void CScreenGerAuto::OnFrameWithoutDevice(const LinkPacket& frame)
{
    // After the first stray frame, later ones are dropped while the flag stays set.
    if (strayFrameShown)
        return;
    strayFrameShown = true;
    std::string text = "E001\n";
    for (std::size_t i = 0; i < 20; ++i) {
        char byte[4];
        // Each of the first 20 data bytes is written as two hex digits and a space; the trailing
        // space is then removed.
        std::snprintf(byte, sizeof byte, "%02X ", frame.data[i]);
        text += byte;
    }
    text.pop_back();
    ShowMessage(text, "Fehler...", MessageIcon::Error, MessageButtons::Ok, Topmost::Yes);
}

} // namespace quillon
