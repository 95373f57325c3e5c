#!/usr/bin/env bash
# Painting speed of a toolbar, a tab strip and a popup menu drawn by the
# toolkit's XP paint manager, against Wine's themed drawing of the same
# controls (and, for the toolbar, DrawFrameControl push buttons), all in one
# program and one memory DC, the contenders alternating, best of the rounds.
# Run by scripts/bench.sh, which builds in Release and starts Wine; with
# QLM_BENCH_QUICK=1 (scripts/test.sh) each contender paints for a moment only.
set -euo pipefail
source "$(dirname "$0")/common.bash"
bench_program paint_controls "$(bench_side_seconds)" "$bench_runs"
