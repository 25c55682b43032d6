#!/usr/bin/env bash
# Configures and builds the sanitizer build (build-sanitize/): the layers without Qt, compiled by
# clang under AddressSanitizer and UndefinedBehaviorSanitizer with libFuzzer's coverage, so that
# their tests and the fuzz targets come from the same objects.
# Usage: build-sanitizers.sh [TARGET...]   (default: everything)
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
for tool in clang clang++; do
  command -v "$tool" > /dev/null || { echo "FAIL: $tool is missing (install it with scripts/packages.sh)" >&2; exit 1; }
done
CC=clang CXX=clang++ cmake -S "$top" -B "$top/build-sanitize" -G Ninja -DQUILLON_HEADLESS=ON -DQUILLON_SANITIZE=ON \
  -DQUILLON_FUZZ=ON -DQUILLON_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build "$top/build-sanitize" "${targets[@]}"
