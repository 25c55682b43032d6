#!/usr/bin/env bash
# The real program in a real X server against quillon-sim on a pseudo-terminal: the start page
# comes up, a click on the English language button and one on the first work-area button are
# handled (entering a work area stores the chosen language as the start language).
# Usage: ClickThroughStartPage.sh BIN_DIR   (run under xvfb-run)
set -euo pipefail
bin="$1"
work="$(mktemp -d "${TMPDIR:-/tmp}/quillon-e2e.XXXXXX")"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null || true; done
  wait 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

export XDG_DATA_HOME="$work/data"
"$bin/quillon-sim" --link "$work/central" > /dev/null &
pids+=($!)
for _ in $(seq 100); do [[ -e "$work/central" ]] && break; sleep 0.05; done
[[ -e "$work/central" ]] || fail "quillon-sim did not start"

QUILLON_PORTS="$work/central" "$bin/quillon" > "$work/quillon.log" 2>&1 &
pids+=($!)
window=""
for _ in $(seq 100); do
  window="$(xdotool search --onlyvisible --name "Handzentrale Pellworth" 2> /dev/null | head -n 1 || true)"
  [[ -n "$window" ]] && break
  sleep 0.1
done
[[ -n "$window" ]] || fail "the window did not appear"
title="$(xdotool getwindowname "$window")"
[[ "$title" == "Handzentrale Pellworth - V1.65.00.0000 - 25.14 " ]] || fail "title is '$title'"

click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.4; }
click 438 82   # the English language button
click 316 531  # the first work-area button

start_ini="$XDG_DATA_HOME/Velbrook/Sylvane/KX Pellworth - 4410/StartIni.dat"
for _ in $(seq 50); do [[ -s "$start_ini" ]] && break; sleep 0.1; done
[[ -s "$start_ini" ]] || fail "no StartIni.dat after entering a work area"
grep -q "^00 00 00 01" "$start_ini" || fail "StartIni.dat does not hold language 1: $(cat "$start_ini")"
echo "1 passed, 0 failed"
