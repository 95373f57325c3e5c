#!/usr/bin/env bash
# How fast the task tab strip lays itself out and paints: the toolkit's
# notebook strip with 80 tabs against the system's tab control with the same
# items, in one program, each round a resize and a print, best of the rounds.
# Run by scripts/bench.sh, which builds in Release and starts Wine; with
# QLM_BENCH_QUICK=1 (scripts/test.sh) each side runs for a moment only.
set -euo pipefail
source "$(dirname "$0")/common.bash"
bench_program tabs_paint "$(bench_side_seconds)" "$bench_runs"
