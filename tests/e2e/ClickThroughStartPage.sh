#!/usr/bin/env bash
# The real program in a real X server against quillon-sim on a pseudo-terminal: the start page
# comes up, a click on the English language button and one on the first work-area button are
# handled (entering a work area stores the chosen language as the start language).
# Usage: ClickThroughStartPage.sh BIN_DIR   (run under xvfb-run)
set -euo pipefail
bin="$(cd "$1" && pwd)"
# shellcheck source=tests/e2e/E2eSupport.sh disable=SC2119
source "$(dirname "$0")/E2eSupport.sh"

start_simulator
start_program
title="$(xdotool getwindowname "$window")"
[[ "$title" == "Handzentrale Pellworth - V1.65.00.0000 - 25.14 " ]] || fail "title is '$title'"

click 313 82   # the English language button (second of five)
click 316 531  # the first work-area button

start_ini="$XDG_DATA_HOME/Velbrook/Sylvane/KX Pellworth - 4410/StartIni.dat"
wait_until 5 test -s "$start_ini" || fail "no StartIni.dat after entering a work area"
grep -q "^00 00 00 01" "$start_ini" || fail "StartIni.dat does not hold language 1: $(cat "$start_ini")"
echo "1 passed, 0 failed"
