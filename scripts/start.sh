#!/usr/bin/env bash
# Builds everything and starts the tool.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/packages.sh"
"$top/scripts/build.sh" build
# Until the window lands, the tool checks its shipped data folder as it does at start-up.
"$top/build/bin/quillon-cli" check-data "$@"
echo "LoaderDaten: all files load."
