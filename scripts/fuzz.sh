#!/usr/bin/env bash
# Builds the fuzz targets in the sanitizer build (scripts/build-sanitizers.sh), runs
# every target once over its regression inputs (inputs of earlier findings) and then fuzzes each
# for FUZZ_SECONDS (default 15) from its seeds, one target a core at a time. Any finding fails the
# run; its input is left in build-sanitize/findings/<target>/ to be kept as a regression input in
# fuzz/regressions/<target>/.
# Usage: fuzz.sh [TARGET...]   (default: all)
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${FUZZ_SECONDS:-15}"
"$top/scripts/build-sanitizers.sh" quillon_fuzz_targets

bin="$top/build-sanitize/bin"
data="$top/data/LoaderDaten"
# Seeds besides fuzz/corpus/<target>: the shipped file of the kind the target reads.
declare -A shipped=(
  [fuzz_data_catalogue]="$data/Load.cfg"
  [fuzz_data_design]="$data/Design/EE710_14.txt"
  [fuzz_data_default]="$data/Default/Default710.txt"
  [fuzz_data_city]="$data/Staedte/Staedte.txt"
  [fuzz_data_language]="$data/Sprachen/English.txt"
  [fuzz_data_fastread]="$data/Fastread/Fastread710.txt"
  [fuzz_data_sensor_design]="$data/Design/EE730_01.txt"
  [fuzz_data_sensor_default]="$data/Default/Default730.txt"
  [fuzz_data_sensor_fastread]="$data/Fastread/Fastread730.txt"
  [fuzz_device_catalogue]="$data/Config/Geräte.cfg"
  [fuzz_screen_files]="$data/Screen/English/Screen005.dat"
)
targets=("$@")
if (( ${#targets[@]} == 0 )); then
  mapfile -t targets < <(find "$bin" -maxdepth 1 -name 'fuzz_*' -type f -executable -printf '%f\n' | sort)
fi
(( ${#targets[@]} > 0 )) || { echo "FAIL: no fuzz targets were built" >&2; exit 1; }

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# One target a core at a time; each writes its result line to its findings folder.
run_target() {
  local target="$1"
  local findings="$top/build-sanitize/findings/$target"
  local corpus="$top/build-sanitize/corpus/$target"
  rm -rf "$findings" "$corpus"
  mkdir -p "$findings" "$corpus"
  [[ -d "$top/fuzz/corpus/$target" ]] && cp "$top/fuzz/corpus/$target"/* "$corpus"/ 2> /dev/null || true
  [[ -n "${shipped[$target]:-}" ]] && cp "${shipped[$target]}" "$corpus/shipped"
  local regressions=()
  [[ -d "$top/fuzz/regressions/$target" ]] && mapfile -t regressions < <(find "$top/fuzz/regressions/$target" -type f)
  if (( ${#regressions[@]} > 0 )) &&
     ! "$bin/$target" -artifact_prefix="$findings/" "${regressions[@]}" > "$findings/regressions.log" 2>&1; then
    echo "FAIL: $target: a regression input fails again (log: $findings/regressions.log)" > "$findings/result"
    return 1
  fi
  if "$bin/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="$findings/" "$corpus" > "$findings/fuzz.log" 2>&1; then
    echo "ok: $target: $(grep -o 'stat::number_of_executed_units: [0-9]*' "$findings/fuzz.log" | grep -o '[0-9]*$') runs, ${#regressions[@]} regression inputs" > "$findings/result"
  else
    { echo "FAIL: $target: finding in $findings (log: $findings/fuzz.log)"; tail -n 30 "$findings/fuzz.log"; } > "$findings/result"
    return 1
  fi
}

for target in "${targets[@]}"; do
  while (( $(jobs -rp | wc -l) >= $(nproc) )); do wait -n || true; done
  run_target "$target" &
done
wait
failed=()
for target in "${targets[@]}"; do
  result="$top/build-sanitize/findings/$target/result"
  if [[ -f "$result" ]] && head -n 1 "$result" | grep -q '^ok: '; then
    cat "$result"
  else
    cat "$result" >&2 2> /dev/null || echo "FAIL: $target: no result" >&2
    failed+=("$target")
  fi
done
(( ${#failed[@]} == 0 )) || { echo "fuzzing found faults in: ${failed[*]}" >&2; exit 1; }
echo "${#targets[@]} fuzz targets, no findings"
