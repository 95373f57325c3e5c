#!/usr/bin/env bash
# Runs a Windows program under Wine in the build's private prefix.
# Usage: wine-run.sh [--prefix DIR] program.exe [args...]
# Quiet (no debug channels, no Mono/Gecko prompts); Wine's CRLF line ends are
# turned into plain LF so that tools reading the output (ctest, gtest discovery)
# see ordinary lines. The program's exit code is passed on.
set -u
if [ "${1:-}" = "--prefix" ]; then
  export WINEPREFIX="$2"
  shift 2
fi
: "${WINEPREFIX:?set WINEPREFIX or pass --prefix}"
export WINEPREFIX
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
export WINEARCH=win64

wine_bin=$(command -v wine || command -v wine-stable || echo /usr/lib/wine/wine64)

set -o pipefail
"$wine_bin" "$@" 2> >(tr -d '\r' >&2) | tr -d '\r'
