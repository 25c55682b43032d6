#pragma once

#include "ControlPool.h"

class QComboBox;
class QLineEdit;
class QTimeEdit;
class QTreeWidget;

// All pools of the main dialog, one per kind of control, in the order they are created.
namespace quillon {

class CMyButton;
class CMyProgressCtrl;
class CMySliderCtrl;
class CMyStatic;

struct ControlPools {
    ControlPool<CMyButton> buttonsA;   // 2001..2020
    ControlPool<CMyButton> buttonsB;   // 2101..2120
    ControlPool<CMyButton> buttonsC;   // 2201..2220
    ControlPool<QLineEdit> edits;      // 2401..2410
    ControlPool<CMyStatic> texts;      // 2501..2520
    ControlPool<QTreeWidget> lists;    // 2601..2603, report views
    ControlPool<QTreeWidget> tree;     // 2701
    ControlPool<QComboBox> combos;     // 2801..2810
    ControlPool<CMySliderCtrl> sliders;       // 3001..3005
    ControlPool<CMyProgressCtrl> progressBars; // 3201..3202
    ControlPool<QTimeEdit> dateTimes;  // 3301..3305

    // Every screen starts its claim from nothing.
    void ClearInUse();
};

} // namespace quillon
