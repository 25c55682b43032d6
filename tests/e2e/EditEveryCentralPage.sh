#!/usr/bin/env bash
# The real program under a real X server against quillon-sim: read the central, then change one
# thing on each editing page of the central-unit area as a user does it with the mouse and the
# keyboard: a name typed, that name given to a group, a device's switching time, a group member,
# a group's time. The configuration saved from the save page, read by quillon-cli dump, must hold
# every one of those changes, and the central's own configuration none of them.
# Usage: EditEveryCentralPage.sh BIN_DIR   (run under xvfb-run)
set -euo pipefail
bin="$(cd "$1" && pwd)"
# shellcheck source=tests/e2e/E2eSupport.sh disable=SC2119
source "$(dirname "$0")/E2eSupport.sh"

start_simulator --save-hex "$work/central.hex"
start_program QUILLON_TRACE="$work/trace.txt"

open_load_page
click 290 253  # read
answer_box "Fertig" 60

# Names: the fifth line of the list is name 4 ("Bad"); the edit beside it takes the new text.
click 205 548  # tab 3
click 200 231
click 575 183
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 "KELLER"
settle

# Name set: group 1 (the tree's first line) gets name 4 of the list.
click 707 548  # next: screen 4
click 147 157  # "Gruppe1", the first line of the tree
click 475 217  # name 4

# Devices: the second device's block-B time one hour later (20:15 becomes 21:15).
click 279 548  # tab 4
click 80 151   # device 2
click 340 234  # its Monday row: the time picker shows that row's time
click 474 190  # the hour of "Zeit für Block B"
xdotool key --clearmodifiers Up
settle

# Groups: group 3 takes the second device as its first member.
click 353 548  # tab 5
click 45 199   # "Gruppe3"
click 300 381  # the second device outside the group: device 2
click 568 125  # add

# Group times: group 3's first time one hour later (6:32 becomes 7:32).
click 707 548  # next: screen 7
click 45 199   # "Gruppe3"
click 304 488  # the hour of "Zeit 1"
xdotool key --clearmodifiers Up
settle

click 427 548  # tab 6: the save page; leaving the group times stores them
click 200 253  # its file button
wait_until 15 has_window "$save_dialog" || fail "no save dialog: the tabs did not lead to the save page"
save_in_dialog "$work/edited"

kill -TERM "$sim"
wait "$sim" || fail "quillon-sim ended with an error"
[[ -s "$work/central.hex" ]] || fail "quillon-sim did not save its memory"

"$bin/quillon-cli" dump "$work/central.hex" > "$work/central.txt"
"$bin/quillon-cli" dump "$work/edited.hex" > "$work/edited.txt"
failures=0
expect() { # what, pattern: the edited dump has a line matching it, the central's none
  if ! grep -qE "$2" "$work/edited.txt"; then
    echo "FAIL: $1: no line matching '$2' in the saved file" >&2; failures=$((failures + 1))
  elif grep -qE "$2" "$work/central.txt"; then
    echo "FAIL: $1: the central held it already ('$2')" >&2; failures=$((failures + 1))
  else
    echo "ok: $1"
  fi
}
expect "name typed on the names page" "^  name 4: KELLER$"
expect "name given to group 1" '^  group 1 "KELLER"'
expect "device 2's block-B time" "^  block B: .* Mo 21:15/14 Tu 21:15/14 We 21:15/14 Th 21:15/14 Fr 21:15/14 Sa - Su -$"
expect "group 3's member" '^    member 1: slot 2 Geraet 02$'
expect "group 3's first time" "^    time set 1: .* 7:32/0"
if (( failures > 0 )); then
  diff "$work/central.txt" "$work/edited.txt" >&2 || true
  fail "$failures of the edits are missing"
fi
echo "5 passed, 0 failed"
