#pragma once

#include "SimDeviceTable.h"
#include "SimRadioDevices.h"

#include <cstdint>
#include <vector>

namespace quillon {

// What the central does when the PC presses one of its teach keys (CMD_KEY) and the data of the
// frame with command 15 in which it reports the outcome: result type, the key, the radio code of
// the device concerned (zeros for none) and its channel 1..8 (0 for none).
//
//   key 1, teach in: the channel that a teach-in telegram (group 6, command 1) put into teach
//          mode, else the first device channel in reach that is not taught yet, gets a device
//          word: result 2. Already taught: 6. Nobody to teach: 4. No free word: 5.
//   key 2, teach out: the channel that a teach-out telegram (group 6, command 2) put into teach
//          mode, else the last taught device channel in reach, loses its device words: result
//          3. Not taught: 7. Nobody to teach out: 4.
//   key 3, end teach mode: every device leaves teach mode: result 8.
//   any other key: result 12.
namespace simkey {
inline constexpr uint8_t kTaughtIn = 2;
inline constexpr uint8_t kTaughtOut = 3;
inline constexpr uint8_t kNoDevice = 4;
inline constexpr uint8_t kTableFull = 5;
inline constexpr uint8_t kAlreadyTaught = 6;
inline constexpr uint8_t kNotTaught = 7;
inline constexpr uint8_t kTeachModeEnded = 8;
inline constexpr uint8_t kUnknownKey = 12;
inline constexpr std::size_t kResultLength = 6;
} // namespace simkey

[[nodiscard]] std::vector<uint8_t> PressTeachKey(uint8_t key, SimRadioDevices& devices, SimDeviceTable table);

} // namespace quillon
