#!/usr/bin/env bash
# Installs, builds and starts Quillmere under Wine ("settings.dat" lives beside
# the executable, in the build's bin folder). QLM_RUN_DIR names another folder
# to start it from: the executable is copied there and its settings stay there.
set -euo pipefail
source "$(dirname "$0")/env.sh"
trap qlm_cleanup EXIT
qlm_prepare --target Quillmere
qlm_start_display
qlm_start_wine
run_dir=${QLM_RUN_DIR:-$QLM_BUILD/bin}
if [ "$(realpath -m "$run_dir")" != "$(realpath -m "$QLM_BUILD/bin")" ]; then
  mkdir -p "$run_dir"
  cp "$QLM_BUILD/bin/Quillmere.exe" "$run_dir/"
fi
cd "$run_dir"
wine Quillmere.exe "$@"
