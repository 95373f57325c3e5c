#!/usr/bin/env bash
# How fast a toolbar lays itself out and paints: the toolkit's toolbar with
# 30 buttons against the system's toolbar control with the same buttons, in
# one frame, each round a layout and a synchronous repaint, best of the
# rounds. Run by scripts/bench.sh, which builds in Release and starts Wine;
# with QLM_BENCH_QUICK=1 (scripts/test.sh) each side runs for a moment only.
set -euo pipefail
source "$(dirname "$0")/common.bash"
bench_program toolbar_paint "$(bench_side_seconds)" "$bench_runs"
