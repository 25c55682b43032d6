#pragma once

#include <cstdint>

// Bits of the link flag word and the job bits. Each thread sets and clears only its own bits.
namespace quillon {

inline constexpr uint32_t BUSY_FIRMWARE = 0x20;
inline constexpr uint32_t BUSY_WRITE = 0x40;
inline constexpr uint32_t BUSY_SENSOR_WRITE = 0x80;
inline constexpr uint32_t BUSY_READ = 0x200;
inline constexpr uint32_t BUSY_SENSOR_READ = 0x400;
inline constexpr uint32_t BUSY_ANY = 0x7FFF;
inline constexpr uint32_t BUSY_RELOAD = 0x1000;
// The jobs (and the sensor reload) that read or write the memory images: no screen changes an
// image while one runs.
inline constexpr uint32_t BUSY_IMAGES = BUSY_WRITE | BUSY_SENSOR_WRITE | BUSY_READ | BUSY_SENSOR_READ | BUSY_RELOAD;
inline constexpr uint32_t LISTENING = 0x8000;
inline constexpr uint32_t CANCEL = 0x10000;
inline constexpr uint32_t PORT_OPEN = 0x40000;
inline constexpr uint32_t PORT_ERROR = 0x80000;
inline constexpr uint32_t LISTENER_STOPPED = 0x1000000;
inline constexpr uint32_t FIRMWARE_READY = 0x20000000;
inline constexpr uint32_t WRITE_ALL = 0x40000000;
inline constexpr uint32_t WRITE_RANGES = 0x80000000;

// Job kind and job mask bits.
inline constexpr uint32_t JOB_FIRMWARE = 2;
inline constexpr uint32_t JOB_READ = 4;
inline constexpr uint32_t JOB_WRITE = 8;
inline constexpr uint32_t JOB_SENSOR_READ = 16;
inline constexpr uint32_t JOB_SENSOR_WRITE = 32;

} // namespace quillon
