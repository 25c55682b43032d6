#pragma once

#include "SimDeviceState.h"

namespace quillon {

// What a device channel does with a command telegram of its catalogue entry. Data byte n is
// telegram byte 7 + n.
//
//   group 1, drives: 1 up or on (100 %, a switch on), 2 down or off (0), 3 stop (stays),
//            4 go to the percentage of data byte 0 (a switch: on for anything but 0);
//   group 2, automatics: command c switches automatic function c - 1 by data byte 0 (0 off);
//   group 3, drive settings (blind): 1 run time = data 0 (at least 1), 2 sun position = data 1,
//            3 ventilation position = data 1, 4 ventilation on/off, 5 release on rain, 6 release
//            on wind (data 0), 7 function change;
//   group 4, slat settings (blind): 1 slat operation, 2 slat on sun, 3 on ventilation,
//            4 on window-x, 5 stop on down (data 0), 6 slat position = data 4, 7 reversing
//            factor = data 0, 8 slat run time = data 0 (tenths, at most 63), 9 dead time: option
//            data 0, time data 1 (units of 20 ms, at most 50);
//   group 5, dimmer and switch settings: 1 staircase light (data 0), 2 staircase time = data 2
//            and 3 (tenths, most significant first), 3 intermediate position on, 4 manual
//            (data 0), 5 intermediate position = data 1, 6 reset of kind data 0: the settings of
//            the factory come back.
// Percentages are cut at 100. Returns whether the command meant anything to the channel; a
// command it does not know leaves it as it was.
bool ApplyDeviceCommand(SimRadioDevice& device, const SimTelegram& command);

} // namespace quillon
