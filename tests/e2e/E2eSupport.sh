# shellcheck shell=bash disable=SC2120,SC2154  # sourced: $bin and the options come from the caller
# Shared by the end-to-end scripts (sourced, not run): a scratch folder that goes away with every
# process the script started, failure reports, polling waits, and starting the simulator and the
# program under the X server of xvfb-run. Expects $bin, the folder of the executables.
# A missing tool is a failed test, never a silent pass: CI must install it.
for tool in xdotool; do
  command -v "$tool" > /dev/null || { echo "FAIL: $tool is missing (install it with the packages of scripts/packages.sh)" >&2; exit 1; }
done
e2e_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work="$(mktemp -d "${TMPDIR:-/tmp}/quillon-e2e.XXXXXX")"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null || true; done
  wait 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export XDG_DATA_HOME="$work/data"

# The window runs in German, and so do Qt's own dialogs: the titles of its file dialogs and the key
# of a question's yes button.
save_dialog="^Speichern"
file_dialog="^(Speichern|.ffnen)"
yes_key=j

fail() {
  echo "FAIL: $*" >&2
  echo "visible windows:" >&2
  for w in $(xdotool search --onlyvisible --name "" 2> /dev/null || true); do
    echo "  $w '$(xdotool getwindowname "$w" 2> /dev/null || true)'" >&2
  done
  [[ -s "$work/quillon.log" ]] && sed 's/^/  quillon: /' "$work/quillon.log" >&2
  exit 1
}

# Polls a condition every 0.1 s for up to $1 seconds.
wait_until() {
  local limit=$(($1 * 10))
  shift
  for _ in $(seq "$limit"); do
    "$@" && return 0
    sleep 0.1
  done
  "$@"
}
visible_window() { xdotool search --onlyvisible --name "$1" 2> /dev/null | head -n 1 || true; }
has_window() { [[ -n "$(visible_window "$1")" ]]; }

# quillon-sim on the pseudo-terminal $work/central, with any further options; sets $sim.
start_simulator() {
  "$bin/quillon-sim" --link "$work/central" "$@" > /dev/null &
  sim=$!
  pids+=("$sim")
  wait_until 10 test -e "$work/central" || fail "quillon-sim did not start"
}

# quillon, pointed at the simulator (extra environment as arguments); sets $program and $window.
start_program() {
  # The window must reach the X server, whatever platform the calling shell chose for Qt.
  env -u QT_QPA_PLATFORM QUILLON_PORTS="$work/central" "$@" "$bin/quillon" > "$work/quillon.log" 2>&1 &
  program=$!
  pids+=("$program")
  wait_until 15 has_window "Handzentrale Pellworth" || fail "the window did not appear"
  window="$(visible_window "Handzentrale Pellworth")"
}

# Waits until the window has handled the clicks and keys sent to it so far, and what they started
# inside it (another screen, its updates).
settle() { python3 "$e2e_dir/wait_handled.py" "$window" || fail "the window did not take in what was sent to it"; }
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; settle; }

# Waits up to $2 s for the box titled $1 and answers it with key $3 (Return by default). The boxes
# have the caption of their kind as title ("Fertig", "Info...", "Frage...").
answer_box() {
  local title="$1" seconds="$2" key="${3:-Return}" box
  wait_until "$seconds" has_window "^$title" || fail "no box '$title'"
  box="$(visible_window "^$title")"
  xdotool windowfocus --sync "$box"
  xdotool key --clearmodifiers "$key"
  wait_until 10 bash -c "! xdotool search --onlyvisible --name '^$title' > /dev/null 2>&1" ||
    fail "box '$title' did not close"
}

# From the start page: German, the central unit's work area (screen 1, "Daten laden"), and the
# wait until the program has found the central (its read button is enabled then). Needs the
# program started with QUILLON_TRACE="$work/trace.txt".
open_load_page() {
  click 229 82   # Deutsch (first of five)
  click 316 531  # the central unit's work area
  wait_until 20 grep -q "PC<" "$work/trace.txt" 2> /dev/null || fail "the program did not find the central"
  settle  # the window enables the read button when the link posts the central it found
}

# Answers the open save dialog with the file $1 (without ".hex") and waits for the saved file and
# the program's box that confirms it.
save_in_dialog() {
  local dialog
  dialog="$(visible_window "$save_dialog")"
  xdotool windowfocus --sync "$dialog"
  xdotool type --delay 10 "$1"
  xdotool key --clearmodifiers Return
  wait_until 15 test -s "$1.hex" || fail "no $1.hex"
  answer_box "Info" 15
}
