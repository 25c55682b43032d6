#!/usr/bin/env bash
# The real program under a real X server against quillon-sim: read the central, turn on the key
# lock on the central's settings page, go to the save page by its tab (which stores the page's
# edits) and save the configuration. The saved file, read by quillon-cli dump, must hold the key
# lock (bit 7 of option flag byte 0), which the central's own configuration did not.
# Usage: EditSettingsAndSave.sh BIN_DIR   (run under xvfb-run)
set -euo pipefail
bin="$(cd "$1" && pwd)"
# shellcheck source=tests/e2e/E2eSupport.sh disable=SC2119
source "$(dirname "$0")/E2eSupport.sh"

start_simulator --save-hex "$work/central.hex"
start_program QUILLON_TRACE="$work/trace.txt"

open_load_page
click 290 253  # read
answer_box "Fertig" 60

click 131 548  # tab 2: the central's settings
click 122 459  # the key lock check box, the last line of the third frame
click 427 548  # tab 6: the save page; the tab stores the settings page's edits first
click 200 253  # its file button
wait_until 15 has_window "$save_dialog" || fail "no save dialog: the tabs did not lead to the save page"
save_in_dialog "$work/edited"

kill -TERM "$sim"
wait "$sim" || fail "quillon-sim ended with an error"
[[ -s "$work/central.hex" ]] || fail "quillon-sim did not save its memory"

flag_byte() { "$bin/quillon-cli" dump "$1" | sed -n 's/^option flags: \([0-9A-F][0-9A-F]\).*/\1/p'; }
before="$(flag_byte "$work/central.hex")"
after="$(flag_byte "$work/edited.hex")"
[[ -n "$before" && -n "$after" ]] || fail "quillon-cli dump shows no option flags"
(( (0x$before & 0x80) == 0 )) || fail "the central's key lock was on already (flags $before)"
(( (0x$after & 0x80) != 0 )) || fail "the saved file lacks the key lock: flags $after (central $before)"
echo "option flags $before -> $after"
echo "1 passed, 0 failed"
