#!/usr/bin/env bash
# Builds everything and starts the tool. With a USB-serial adapter attached the tool talks to it;
# otherwise a simulated central unit runs on a pseudo-terminal until the window closes.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/packages.sh"
"$top/scripts/build.sh" build
bin="$top/build/bin"

shopt -s nullglob
adapters=(/dev/ttyUSB* /dev/ttyACM*)
shopt -u nullglob
if ((${#adapters[@]} > 0)); then
  exec "$bin/quillon" "$@"
fi

link="$(mktemp -u "${TMPDIR:-/tmp}/quillon-sim.XXXXXX")"
"$bin/quillon-sim" --link "$link" > /dev/null &
sim=$!
trap 'kill "$sim" 2> /dev/null || true; wait "$sim" 2> /dev/null || true; rm -f "$link"' EXIT
for _ in $(seq 100); do
  [[ -e "$link" ]] && break
  kill -0 "$sim" 2> /dev/null || { echo "quillon-sim did not start" >&2; exit 1; }
  sleep 0.05
done
echo "No adapter attached: using the simulated central unit on $link"
QUILLON_PORTS="$link" "$bin/quillon" "$@"
