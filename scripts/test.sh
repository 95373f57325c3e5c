#!/usr/bin/env bash
# Installs, builds and runs every test under Wine. Extra arguments go to ctest
# (for example: scripts/test.sh -L engine).
set -euo pipefail
source "$(dirname "$0")/env.sh"
trap qlm_cleanup EXIT
qlm_prepare
qlm_start_display
qlm_start_wine
qlm_keep_desktop
cd "$QLM_BUILD"
ctest --output-on-failure -j"$(nproc)" --timeout 600 "$@"
