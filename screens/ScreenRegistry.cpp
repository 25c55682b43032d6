/*
 * Holds the single table of all 24 screens, one row per number in ascending order, so a number's
 * row sits at index number minus one. Each row carries the screen's navigation (tab, back, next,
 * link-loss target), its files and a factory pointer. Every lookup goes through this table:
 * TabTarget scans it in order, FirstScreenOfArea and WorkAreaOf build on the other lookups, and
 * ScreenExists and CreateScreen both test the factory pointer before using it.
 */
#include "ScreenRegistry.h"

#include "CScreenDatenladen.h"
#include "CScreenEinGru1.h"
#include "CScreenEinGru2.h"
#include "CScreenDatenspeichern.h"
#include "CScreenEinGer2.h"
#include "CScreenEinZentrale.h"
#include "CScreenGerAnAb.h"
#include "CScreenGerAuto.h"
#include "CScreenGerDim.h"
#include "CScreenGerJal.h"
#include "CScreenGerLaden.h"
#include "CScreenGerSpez1.h"
#include "CScreenNameAndern.h"
#include "CScreenNameSet.h"
#include "CScreenUWSAllgemein.h"
#include "CScreenUWSGrenz1.h"
#include "CScreenUWSGrenz2.h"
#include "CScreenUWSGrenz3.h"
#include "CScreenUWSGruppe.h"
#include "CScreenUWSLaden.h"
#include "CScreenUWSName.h"
#include "CScreenUWSOverview.h"
#include "CScreenUWSSpeichern.h"
#include "CScreenUWSTest.h"

#include <array>

namespace quillon {

namespace {

// Each instantiation for a screen class is a plain function whose type matches ScreenMaker, so a
// row can store it as a constant function pointer; the screen receives the host's address.
template <class Screen>
std::unique_ptr<CScreen> Make(ScreenHost& host)
{
    return std::make_unique<Screen>(&host);
}

// A short alias keeps the rows readable: rows 1, 9 and 19 have no back target, rows 8, 18 and 24
// have no next target, and rows 1 to 9 have no link-loss target.
constexpr int kNone = kNoScreen;
// Sensor and device screens need the link: when it is lost the window goes back to the sensor
// load screen (unless "-EW" keeps it where it is).
constexpr int kLinkLost = 9;

// Screens 4, 7, 11, 13, 14 and 15 have no tab of their own: they show the tab of the screen they
// are reached from. Screens 20, 22 and 23 share one column-width file on purpose: one list layout
// for three screens.
constexpr std::array<ScreenInfo, kLastScreen> kScreens{{
    // number, class, title, factory, area, tab, tab target, back, next, link lost, description, objects, widths, lists
    {1, "CScreenDatenladen", "Load data", Make<CScreenDatenladen>, 0, 0, true, kNone, 2, kNone, "Screen001.dat", 20, "Screen 001.sav", 0},
    {2, "CScreenEinZentrale", "Central settings", Make<CScreenEinZentrale>, 0, 1, true, 1, 3, kNone, "Screen002.dat", 30, "Screen 002.sav", 0},
    {3, "CScreenNameAndern", "Edit name texts", Make<CScreenNameAndern>, 0, 2, true, 2, 4, kNone, "Screen003.dat", 20, "Screen 003.sav", 1},
    {4, "CScreenNameSet", "Assign names to groups and devices", Make<CScreenNameSet>, 0, 2, false, 3, 5, kNone, "Screen004.dat", 20, "Screen 004.sav", 1},
    {5, "CScreenEinGer2", "Device time programs", Make<CScreenEinGer2>, 0, 3, true, 4, 6, kNone, "Screen005.dat", 20, "Screen 005.sav", 2},
    {6, "CScreenEinGru1", "Group members and names", Make<CScreenEinGru1>, 0, 4, true, 5, 7, kNone, "Screen006.dat", 25, "Screen 006.sav", 3},
    {7, "CScreenEinGru2", "Group time programs", Make<CScreenEinGru2>, 0, 4, false, 6, 8, kNone, "Screen007.dat", 30, "Screen 007.sav", 1},
    {8, "CScreenDatenspeichern", "Save data", Make<CScreenDatenspeichern>, 0, 5, true, 7, kNone, kNone, "Screen008.dat", 20, "Screen 008.sav", 0},
    {9, "CScreenUWSLaden", "Load sensor", Make<CScreenUWSLaden>, 1, 0, true, kNone, 10, kNone, "ScreenUWS001.dat", 30, "ScreenUWS 001.sav", 0},
    {10, "CScreenUWSName", "Sensor names", Make<CScreenUWSName>, 1, 1, true, 9, 11, kLinkLost, "ScreenUWS002.dat", 30, "ScreenUWS 002.sav", 1},
    {11, "CScreenUWSGruppe", "Sensor group receivers", Make<CScreenUWSGruppe>, 1, 1, false, 10, 12, kLinkLost, "ScreenUWS003.dat", 30, "ScreenUWS 003.sav", 1},
    {12, "CScreenUWSGrenz1", "Sensor thresholds: sun and temperature", Make<CScreenUWSGrenz1>, 1, 2, true, 11, 13, kLinkLost, "ScreenUWS004.dat", 35, "ScreenUWS 004.sav", 0},
    {13, "CScreenUWSGrenz2", "Sensor thresholds: twilight", Make<CScreenUWSGrenz2>, 1, 2, false, 12, 14, kLinkLost, "ScreenUWS005.dat", 30, "ScreenUWS 005.sav", 1},
    {14, "CScreenUWSGrenz3", "Sensor thresholds: wind and rain", Make<CScreenUWSGrenz3>, 1, 2, false, 13, 15, kLinkLost, "ScreenUWS006.dat", 30, "ScreenUWS 006.sav", 0},
    {15, "CScreenUWSAllgemein", "Sensor general settings", Make<CScreenUWSAllgemein>, 1, 2, false, 14, 16, kLinkLost, "ScreenUWS007.dat", 30, "ScreenUWS 007.sav", 0},
    {16, "CScreenUWSOverview", "Sensor overview", Make<CScreenUWSOverview>, 1, 3, true, 15, 17, kLinkLost, "ScreenUWS008.dat", 30, "ScreenUWS 008.sav", 1},
    {17, "CScreenUWSSpeichern", "Save sensor", Make<CScreenUWSSpeichern>, 1, 4, true, 16, 18, kLinkLost, "ScreenUWS009.dat", 30, "ScreenUWS 009.sav", 0},
    {18, "CScreenUWSTest", "Sensor test", Make<CScreenUWSTest>, 1, 5, true, 17, kNone, kLinkLost, "ScreenUWS010.dat", 30, "ScreenUWS 010.sav", 0},
    {19, "CScreenGerLaden", "Load devices", Make<CScreenGerLaden>, 2, 0, true, kNone, 20, kLinkLost, "ScreenGER001.dat", 30, "ScreenGer 001.sav", 0},
    {20, "CScreenGerAuto", "Device automatics", Make<CScreenGerAuto>, 2, 1, true, 19, 21, kLinkLost, "ScreenGER002.dat", 40, "ScreenGer 002.sav", 1},
    {21, "CScreenGerSpez1", "Device special functions", Make<CScreenGerSpez1>, 2, 2, true, 20, 22, kLinkLost, "ScreenGER003.dat", 40, "ScreenGer 003.sav", 1},
    {22, "CScreenGerJal", "Device blind functions", Make<CScreenGerJal>, 2, 3, true, 21, 23, kLinkLost, "ScreenGER004.dat", 40, "ScreenGer 002.sav", 1},
    {23, "CScreenGerDim", "Device dimmer functions", Make<CScreenGerDim>, 2, 4, true, 22, 24, kLinkLost, "ScreenGER005.dat", 40, "ScreenGer 002.sav", 1},
    {24, "CScreenGerAnAb", "Teach devices in and out", Make<CScreenGerAnAb>, 2, 5, true, 23, kNone, kLinkLost, "ScreenGER006.dat", 40, "ScreenGer 004.sav", 1},
}};

} // namespace

const ScreenInfo* FindScreenInfo(int number)
{
    // Anything outside 1..24 is rejected before indexing, so 0 (kNoScreen) and negative numbers
    // return null instead of reading outside the array.
    if (number < kFirstScreen || number > kLastScreen)
        return nullptr;
    // Example: number 12 gives index 11, the CScreenUWSGrenz1 row.
    return &kScreens[static_cast<std::size_t>(number - kFirstScreen)];
}

int TabTarget(int workArea, int tab)
{
    // Returns the first row in number order with the given area and tab whose tabTarget is set, so
    // rows that only borrow a tab are passed over. Example: area 1, tab 2 matches rows 12 to 15,
    // but only row 12 is a tab target, so 12 is returned. A tab above 5 or an unknown area finds
    // no row.
    for (const ScreenInfo& row : kScreens)
        if (row.workArea == workArea && row.tab == tab && row.tabTarget)
            return row.number;
    return kNoScreen;
}

int FirstScreenOfArea(int workArea)
{
    // Every area's tab-0 row is a tab target, so this gives 1, 9 and 19 for areas 0, 1 and 2, and
    // kNoScreen for any other area.
    return TabTarget(workArea, 0);
}

int WorkAreaOf(int number)
{
    const ScreenInfo* row = FindScreenInfo(number);
    // A number without a row reads as area 0, the same as screens 1 to 8.
    return row != nullptr ? row->workArea : 0;
}

bool ScreenExists(int number)
{
    const ScreenInfo* row = FindScreenInfo(number);
    // Every row here has a factory, so this is true for 1..24 and false for any other number.
    return row != nullptr && row->create != nullptr;
}

std::unique_ptr<CScreen> CreateScreen(int number, ScreenHost& host)
{
    const ScreenInfo* row = FindScreenInfo(number);
    // Calls the row's factory with the host, and the caller owns the returned screen; null for a
    // number outside 1..24.
    return row != nullptr && row->create != nullptr ? row->create(host) : nullptr;
}

} // namespace quillon
