/*
 * Creates the screen for a number with a direct switch that covers only numbers 1, 8, 9, 17 and
 * 19; each screen is built with the host's address, and every other number gives null.
 */
#include "ScreenFactory.h"

#include "CScreenDatenladen.h"
#include "CScreenDatenspeichern.h"
#include "CScreenGerLaden.h"
#include "CScreenUWSLaden.h"
#include "CScreenUWSSpeichern.h"

namespace quillon {

std::unique_ptr<CScreen> CreateScreen(int number, ScreenHost& host)
{
    switch (number) {
    case 1:
        return std::make_unique<CScreenDatenladen>(&host);
    case 8:
        return std::make_unique<CScreenDatenspeichern>(&host);
    case 9:
        return std::make_unique<CScreenUWSLaden>(&host);
    case 17:
        return std::make_unique<CScreenUWSSpeichern>(&host);
    case 19:
        return std::make_unique<CScreenGerLaden>(&host);
    default:
        return nullptr;
    }
}

} // namespace quillon
