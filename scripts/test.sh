#!/usr/bin/env bash
# Runs all tests: the full build, then the layers without Qt again under AddressSanitizer and
# UndefinedBehaviorSanitizer, then every fuzz target of that build for a short time. Prints each
# stage's time.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc)"
"$top/scripts/packages.sh"

stages=()
stage() {  # stage NAME COMMAND...: runs the command and notes its wall time
  local name="$1" start="$SECONDS"
  shift
  "$@"
  stages+=("$(printf '%-22s %5d s' "$name" $((SECONDS - start)))")
}

stage "build" "$top/scripts/build.sh" build
stage "tests" ctest --test-dir "$top/build" --output-on-failure -j "$jobs"

stage "build (sanitizers)" "$top/scripts/build-sanitizers.sh"
stage "tests (sanitizers)" env ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$top/build-sanitize" --output-on-failure -j "$jobs"

# Each reader of outside input fuzzed for a short fixed time; its findings' inputs run first.
stage "fuzzing" "$top/scripts/fuzz.sh"

printf '%s\n' "${stages[@]}"
