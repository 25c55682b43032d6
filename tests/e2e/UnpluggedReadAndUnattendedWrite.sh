#!/usr/bin/env bash
# The real program in a real X server against quillon-sim, through the two ways a transfer ends
# that the user does not choose. First the central is unplugged (its simulator ends) in the middle
# of a read: an error box must come at once and the program must live on. Then, with the central
# back, a write is started and left alone: clicks on the tabs and the back button while it runs
# must not take the window elsewhere, the write's own success box must come, the central must hold
# the written bytes, and the save screen must still be the one shown.
# Usage: UnpluggedReadAndUnattendedWrite.sh BIN_DIR   (run under xvfb-run)
set -euo pipefail
bin="$(cd "$1" && pwd)"
python=/usr/bin/python3
# shellcheck source=tests/e2e/E2eSupport.sh disable=SC2119
source "$(dirname "$0")/E2eSupport.sh"

found_again() { [[ "$(grep -c "PC<" "$work/trace.txt" 2> /dev/null || echo 0)" -gt "$1" ]]; }

# A paced central: the whole read takes many seconds, time enough to pull the plug.
start_simulator --pace
start_program QUILLON_TRACE="$work/trace.txt"
open_load_page
click 290 253  # read
wait_until 10 bash -c "[[ \$(grep -c 'PC> 05' '$work/trace.txt') -gt 5 ]]" || fail "the read did not start"
kill -TERM "$sim"
wait "$sim" || true
# The job notices the lost port at once; the bound only keeps a hanging program from hanging the test.
wait_until 10 has_window "^Fehler" || fail "no error box after the central was unplugged during the read"
has_window "^Fertig" && fail "the interrupted read was reported as done"
# The job may say so in more than one box (the block's exchange and the read as a whole); the
# next comes at once, so a second without one means there is none.
while wait_until 1 has_window "^Fehler"; do
  answer_box "Fehler" 5
done
kill -0 "$program" 2> /dev/null || fail "the program ended with the central"

# The central comes back on the same path; the program finds it and reads it whole.
answered="$(grep -c "PC<" "$work/trace.txt")"
start_simulator --save-hex "$work/central-after.hex"
wait_until 30 found_again "$answered" || fail "the program did not find the central again"
settle
click 290 253  # read
wait_until 60 has_window "^Fertig|^Info|^Fehler" || fail "no box after the second read"
has_window "^Fertig" || fail "the second read did not succeed"
answer_box "Fertig" 5

click 427 548  # tab 6: screen 8, "Daten speichern"
click 290 253  # write: the question first (Y is Yes, Return the default No)
answer_box "Frage" 15 "$yes_key"
wait_until 15 grep -q "PC> 06 " "$work/trace.txt" || fail "the write did not start"
# While the write runs, nothing leads elsewhere: tab 1, the back button and tab 1 again.
click 97 548
click 70 548
click 97 548
wait_until 120 has_window "^Ok|^Info|^Fehler|^Fertig" || fail "no box after the write"
has_window "^Ok" || fail "the write ended without its own success box"
answer_box "Ok" 5  # "Die Daten wurden erfolgreich in die Zentrale geschrieben."
# Still the save screen: its file button saves (screen 1's would open a file).
click 200 253
wait_until 15 has_window "$file_dialog" || fail "no file dialog"
has_window "$save_dialog" || fail "the window left the save screen while the write ran"
xdotool key --clearmodifiers Escape
wait_until 10 bash -c "! xdotool search --onlyvisible --name '$save_dialog' > /dev/null 2>&1" || fail "the file dialog stayed"
answer_box "Fehler" 10  # a cancelled save says it was not saved

kill -TERM "$sim"
wait "$sim" || fail "quillon-sim ended with an error"
[[ -s "$work/central-after.hex" ]] || fail "quillon-sim did not save its memory"
# Every byte the write sent is in the central's memory.
PYTHONPATH="$(cd "$(dirname "$0")" && pwd)" "$python" - "$work/central-after.hex" "$work/trace.txt" << 'EOF' || fail "the central's memory does not hold what was written"
import sys
from intelhex import IntelHex
from trace_writes import written_bytes

central = IntelHex(sys.argv[1])
written = written_bytes(sys.argv[2])
assert len(written) > 1000, f"only {len(written)} bytes written"
faults = [f"{a:04X}: sent {v:02X}, central holds {central[a]:02X}" for a, v in sorted(written.items()) if central[a] != v]
for fault in faults[:20]:
    print(fault, file=sys.stderr)
sys.exit(1 if faults else 0)
EOF
echo "1 passed, 0 failed"
