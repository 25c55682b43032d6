/*
 * Gives the fixed facts of screens 1 to 24 in one array: the class name, how many objects its
 * description file holds, its column-width file with the count of lists kept there, and its work
 * area. The rows are in number order, so FindScreenInfo reaches a row by subtracting kFirstScreen
 * instead of searching.
 */
#include "ScreenTable.h"

#include <array>

namespace quillon {

namespace {

// Screens 20, 22 and 23 share one column-width file on purpose: one list layout for three screens.
constexpr std::array<ScreenInfo, 24> kScreens{{
    {1, "CScreenDatenladen", 20, "Screen 001.sav", 0, 0},
    {2, "CScreenEinZentrale", 30, "Screen 002.sav", 0, 0},
    {3, "CScreenNameAndern", 20, "Screen 003.sav", 1, 0},
    {4, "CScreenNameSet", 20, "Screen 004.sav", 1, 0},
    {5, "CScreenEinGer2", 20, "Screen 005.sav", 2, 0},
    {6, "CScreenEinGru1", 25, "Screen 006.sav", 3, 0},
    {7, "CScreenEinGru2", 30, "Screen 007.sav", 1, 0},
    {8, "CScreenDatenspeichern", 20, "Screen 008.sav", 0, 0},
    {9, "CScreenUWSLaden", 30, "ScreenUWS 001.sav", 0, 1},
    {10, "CScreenUWSName", 30, "ScreenUWS 002.sav", 1, 1},
    {11, "CScreenUWSGruppe", 30, "ScreenUWS 003.sav", 1, 1},
    {12, "CScreenUWSGrenz1", 35, "ScreenUWS 004.sav", 0, 1},
    {13, "CScreenUWSGrenz2", 30, "ScreenUWS 005.sav", 1, 1},
    {14, "CScreenUWSGrenz3", 30, "ScreenUWS 006.sav", 0, 1},
    {15, "CScreenUWSAllgemein", 30, "ScreenUWS 007.sav", 0, 1},
    {16, "CScreenUWSOverview", 30, "ScreenUWS 008.sav", 1, 1},
    {17, "CScreenUWSSpeichern", 30, "ScreenUWS 009.sav", 0, 1},
    {18, "CScreenUWSTest", 30, "ScreenUWS 010.sav", 0, 1},
    {19, "CScreenGerLaden", 30, "ScreenGer 001.sav", 0, 2},
    {20, "CScreenGerAuto", 40, "ScreenGer 002.sav", 1, 2},
    {21, "CScreenGerSpez1", 40, "ScreenGer 003.sav", 1, 2},
    {22, "CScreenGerJal", 40, "ScreenGer 002.sav", 1, 2},
    {23, "CScreenGerDim", 40, "ScreenGer 002.sav", 1, 2},
    {24, "CScreenGerAnAb", 40, "ScreenGer 004.sav", 1, 2},
}};

} // namespace

const ScreenInfo* FindScreenInfo(int number)
{
    // Numbers outside 1..24, including 0, return null before the array is indexed.
    if (number < kFirstScreen || number > kLastScreen)
        return nullptr;
    // Example: number 19 gives index 18, the CScreenGerLaden row in area 2.
    return &kScreens[static_cast<std::size_t>(number - kFirstScreen)];
}

} // namespace quillon
