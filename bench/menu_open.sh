#!/usr/bin/env bash
# How fast a 30-item popup menu opens and paints: the toolkit's menu against
# the system's TrackPopupMenuEx of the same menu, in one program, the sides
# alternating, best of the rounds. Run by scripts/bench.sh, which builds in
# Release and starts Wine; with QLM_BENCH_QUICK=1 (scripts/test.sh) each side
# opens menus for a moment only.
set -euo pipefail
source "$(dirname "$0")/common.bash"
bench_program menu_open "$(bench_side_seconds)" "$bench_runs"
