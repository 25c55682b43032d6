#pragma once

// Entries of the message table the device screens use besides the common ones.
namespace quillon {

inline constexpr int kTextChooseDevice = 27; // "choose a device first"
inline constexpr int kTextDeviceSilent = 28; // "the device does not answer"
inline constexpr int kTextInvalidInput = 29;

} // namespace quillon
