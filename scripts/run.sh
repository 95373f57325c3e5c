#!/usr/bin/env bash
# Installs, builds and starts Quillmere under Wine ("settings.dat" lives beside
# the executable, in the build's bin folder).
set -euo pipefail
source "$(dirname "$0")/env.sh"
trap qlm_cleanup EXIT
qlm_prepare --target Quillmere
qlm_start_display
qlm_start_wine
cd "$QLM_BUILD/bin"
wine Quillmere.exe "$@"
