#!/usr/bin/env bash
# A review of what a person sees: builds the program, starts it under a new
# Xvfb with the build's Wine prefix (from a fresh folder, so it is a first
# start), walks it through the states a user meets (scripts/screens.py) and
# saves a PNG of the whole screen for each in build/screens/ (with --desktop:
# inside Wine's virtual desktop, in build/screens-desktop/).
# QLM_SCREENS="menus,sync" takes only some of the steps (see screens.py).
set -euo pipefail
source "$(dirname "$0")/env.sh"
desktop=""
[ "${1:-}" = "--desktop" ] && desktop=1
trap qlm_cleanup EXIT
qlm_prepare --target Quillmere
# A screen of its own, never the caller's.
unset DISPLAY
qlm_start_display
qlm_start_wine
shots="$QLM_BUILD/screens${desktop:+-desktop}"
rm -rf "$shots"
mkdir -p "$shots"
work=$(mktemp -d "${TMPDIR:-/tmp}/qlm-screens.XXXXXX")
trap 'qlm_cleanup; rm -rf "$work"' EXIT
mkdir -p "$work/program" "$work/data"
cp "$QLM_BUILD/bin/Quillmere.exe" "$work/program/"
if [ -n "$desktop" ]; then
  (cd "$work/program" && exec wine explorer /desktop=qlm,1200x760 Quillmere.exe </dev/null >"$work/program.log" 2>&1) &
else
  (cd "$work/program" && exec wine Quillmere.exe </dev/null >"$work/program.log" 2>&1) &
fi
"$qlm_python" "$qlm_root/scripts/screens.py" "$shots" "$work/data" "$work/program"
