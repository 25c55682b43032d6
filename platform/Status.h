#pragma once

// Operations return 0 (or a positive value) on success and a negative code on failure.
namespace quillon {

inline constexpr int kOk = 0;
inline constexpr int kFailed = -1;

[[nodiscard]] constexpr bool Succeeded(int status) { return status >= 0; }
[[nodiscard]] constexpr bool Failed(int status) { return status < 0; }

} // namespace quillon
