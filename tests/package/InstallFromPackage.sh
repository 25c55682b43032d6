#!/usr/bin/env bash
# Builds the Debian package from a built tree, unpacks it into a scratch root (no root rights:
# dpkg-deb -x) and runs the unpacked programs: they must find their installed data folder, check
# it, and read the central unit from quillon-sim.
# Usage: InstallFromPackage.sh BUILD_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
for tool in cpack dpkg-deb dpkg-shlibdeps desktop-file-validate; do
  command -v "$tool" > /dev/null || { echo "FAIL: $tool is missing (install it with scripts/packages.sh)" >&2; exit 1; }
done
work="$(mktemp -d "${TMPDIR:-/tmp}/quillon-package.XXXXXX")"
sim=""
cleanup() { [[ -n "$sim" ]] && kill "$sim" 2> /dev/null; wait 2> /dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
passed=0
ok() { echo "ok: $*"; passed=$((passed + 1)); }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" > "$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack could not build the package"; }
deb="$(find "$work/package" -maxdepth 1 -name 'quillon_*.deb' | head -n 1)"
[[ -n "$deb" ]] || fail "no quillon_*.deb in $work/package"
ok "package $(basename "$deb")"

depends="$(dpkg-deb -f "$deb" Depends)"
for needed in libqt6widgets6 libc6 qt6-qpa-plugins; do
  [[ "$depends" == *"$needed"* ]] || fail "the package does not depend on $needed: $depends"
done
ok "depends on $depends"

root="$work/root"
dpkg-deb -x "$deb" "$root"
for file in usr/bin/quillon usr/bin/quillon-cli usr/bin/quillon-sim usr/share/quillon/LoaderDaten/Load.cfg \
            usr/share/applications/quillon.desktop usr/share/icons/hicolor/scalable/apps/quillon.svg \
            usr/share/man/man1/quillon.1 usr/share/man/man1/quillon-cli.1 usr/share/man/man1/quillon-sim.1; do
  [[ -e "$root/$file" ]] || fail "the package lacks /$file"
done
ok "programs, data folder, desktop entry, icon and man pages in place"
desktop-file-validate "$root/usr/share/applications/quillon.desktop" || fail "the desktop entry is not valid"
ok "desktop entry valid"

expected="$(cd "$build/bin" && ./quillon-cli --version)"
for program in quillon quillon-cli; do
  [[ "$("$root/usr/bin/$program" --version)" == "${expected/quillon-cli/$program}" ]] ||
    fail "$program --version does not print the build's version ($expected)"
done
ok "--version: $expected"

"$root/usr/bin/quillon-cli" check-data > "$work/check.txt" 2>&1 || { cat "$work/check.txt" >&2; fail "check-data of the installed data folder failed"; }
ok "check-data finds and passes the installed data folder"

"$root/usr/bin/quillon-sim" --link "$work/central" > /dev/null &
sim=$!
for _ in $(seq 100); do [[ -e "$work/central" ]] && break; sleep 0.1; done
[[ -e "$work/central" ]] || fail "the installed quillon-sim did not start"
QUILLON_PORTS="$work/central" XDG_DATA_HOME="$work/data" "$root/usr/bin/quillon-cli" read -o "$work/read.hex" > "$work/read.txt" 2>&1 ||
  { cat "$work/read.txt" >&2; fail "the installed quillon-cli could not read the simulated central"; }
"$root/usr/bin/quillon-cli" info "$work/read.hex" | grep -q "revision" || fail "the file read is not a central unit image"
ok "the installed quillon-cli reads the installed quillon-sim"
echo "$passed passed, 0 failed"
