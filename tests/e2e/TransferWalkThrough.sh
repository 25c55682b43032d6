#!/usr/bin/env bash
# The real program in a real X server against quillon-sim on a pseudo-terminal, through the
# transfer screens as a user goes: German, central-unit work area, read the central, save the
# configuration to a file, write it back and close the program. Then the file must be readable by
# quillon-cli, every byte the program sent must be the saved file's byte, the sent blocks must
# cover the fast-read ranges, and the simulator's memory must hold the file over those ranges.
# Usage: TransferWalkThrough.sh BIN_DIR   (run under xvfb-run)
set -euo pipefail
bin="$(cd "$1" && pwd)"
python=/usr/bin/python3
# shellcheck source=tests/e2e/E2eSupport.sh disable=SC2119
source "$(dirname "$0")/E2eSupport.sh"

# Clicks a button that starts a link exchange and waits for the box titled $3. Between jobs the
# window must never call the link busy: a busy box ("Info...") instead fails the walk.
press() {
  local x="$1" y="$2" title="$3" seconds="$4"
  click "$x" "$y"
  wait_until "$seconds" has_window "^$title|^Info" || fail "no box '$title' after a click at $x,$y"
  has_window "^Info" && fail "the click at $x,$y was refused as busy"
  return 0
}
# The window manager's close request (there is no window manager under xvfb-run).
request_close() { "$python" "$e2e_dir/x11_protocols.py" close "$1"; }

start_simulator --save-hex "$work/central-after.hex" --firmware-log "$work/firmware.hex"
start_program QUILLON_TRACE="$work/trace.txt"

open_load_page
press 290 253 "Fertig" 60  # read
answer_box "Fertig" 5

click 427 548  # tab 6: screen 8, "Daten speichern"
click 200 253  # its file button (on screen 1 the open-file button sits there)
wait_until 15 has_window "$file_dialog" || fail "no file dialog"
has_window "$save_dialog" || fail "tab 6 did not lead to the save screen: the file button opened a file to read"
save_in_dialog "$work/backup"

# Write: the question "Sollen die Daten in die Zentrale geschrieben werden?" (J is Ja; Return
# would take the default, No), then the begin exchange and the write job.
press 290 253 "Frage" 15
answer_box "Frage" 5 "$yes_key"
wait_until 90 has_window "^Ok|^Info" || fail "no box after the write"
has_window "^Ok" || fail "the write was refused or failed"
answer_box "Ok" 5  # "Die Daten wurden erfolgreich in die Zentrale geschrieben."

request_close "$window"
answer_box "Frage" 15 "$yes_key"  # "Wollen Sie das Programm wirklich beenden?"
wait_until 20 bash -c "! kill -0 $program 2> /dev/null" || fail "the program did not end"
kill -TERM "$sim"
wait "$sim" || fail "quillon-sim ended with an error"
[[ -s "$work/central-after.hex" ]] || fail "quillon-sim did not save its memory"
[[ ! -e "$work/firmware.hex" ]] || fail "the central received a firmware stream"

"$bin/quillon-cli" info "$work/backup.hex" > "$work/info.txt" || fail "quillon-cli info: $(cat "$work/info.txt")"
grep -q "^revision: 14$" "$work/info.txt" || fail "backup.hex is not of revision 14: $(cat "$work/info.txt")"

PYTHONPATH="$(cd "$(dirname "$0")" && pwd)" "$python" - "$work/backup.hex" "$work/central-after.hex" "$work/trace.txt" \
  "$bin/LoaderDaten/Fastread/Fastread710.txt" << 'EOF' || fail "the central's memory does not match the saved file"
import sys
from intelhex import IntelHex
from trace_writes import written_bytes

saved, central, trace, fastread = sys.argv[1:5]
saved = IntelHex(saved)
central = IntelHex(central)

ranges = []
in_data = False
for line in open(fastread, encoding="cp1252"):
    line = line.split("//")[0].strip()
    if line.startswith("["):
        in_data = line.upper() == "[DATEN]"
    elif in_data and len(line) == 16:
        ranges.append((int(line[:8], 16), int(line[8:], 16)))
assert ranges, "no fast-read ranges"

written = written_bytes(trace)
assert written, "no write frames in the trace"

faults = []
for address, value in sorted(written.items()):
    if value != saved[address]:
        faults.append(f"sent {value:02X} at {address:04X}, file holds {saved[address]:02X}")
for start, count in ranges:
    for address in range(start, start + count):
        if address not in written:
            faults.append(f"fast-read byte {address:04X} was not written")
        elif central[address] != saved[address]:
            faults.append(f"central holds {central[address]:02X} at {address:04X}, file {saved[address]:02X}")
for fault in faults[:20]:
    print(fault, file=sys.stderr)
print(f"{len(written)} bytes written over {len(ranges)} ranges, {len(faults)} faults", file=sys.stderr)
sys.exit(1 if faults else 0)
EOF
echo "1 passed, 0 failed"
