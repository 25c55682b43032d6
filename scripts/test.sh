#!/usr/bin/env bash
# Runs all tests: the full build, then the headless layers again under AddressSanitizer and
# UndefinedBehaviorSanitizer, then every fuzz target for a short time.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc)"
"$top/scripts/packages.sh"

"$top/scripts/build.sh" build
ctest --test-dir "$top/build" --output-on-failure -j "$jobs"

"$top/scripts/build.sh" build-asan -DQUILLON_HEADLESS=ON -DQUILLON_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
# The command line's transfers against the real simulator take minutes of protocol time: the full
# build runs them; the sanitizer build checks the same code through the in-process simulator.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$top/build-asan" --output-on-failure -j "$jobs" -E "TransferCommandsTest.ReadWrite"

# Each reader of outside input fuzzed for a short fixed time; its findings' inputs run first.
"$top/scripts/fuzz.sh"
