#pragma once

#include <memory>

// Everything the program knows about one screen number, in one row: the window's navigation, the
// tab bar, the link-loss rule, the factory and the screen itself read it.
namespace quillon {

class CScreen;
class ScreenHost;

inline constexpr int kFirstScreen = 1;
inline constexpr int kLastScreen = 24;
inline constexpr int kNoScreen = 0; // no back or next target
inline constexpr int kNoTab = -1;

// Builds the screen; null in a row whose screen has no class yet.
using ScreenMaker = std::unique_ptr<CScreen> (*)(ScreenHost& host);

struct ScreenInfo {
    int number;
    const char* className;
    const char* title;           // English: what the screen is for (docs/GLOSSARY.md, "Screens")
    ScreenMaker create;
    int workArea;                // 0 central unit, 1 sensor, 2 devices
    int tab;                     // the area tab (0..5) shown pressed while the screen is active
    bool tabTarget;              // the screen that tab leads to; screens without a tab of their own reuse one
    int back;                    // where the back and next buttons lead, kNoScreen for nowhere
    int next;
    int linkLostScreen;          // where the window goes when the link is lost, kNoScreen to stay
    const char* descriptionFile; // in the language folder
    int objectCount;             // objects read from its description file
    const char* columnWidthFile; // name inside the column-width folder
    int listsStored;             // lists whose widths that file keeps
};

} // namespace quillon
