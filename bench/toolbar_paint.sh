#!/usr/bin/env bash
# How fast a toolbar lays itself out and paints: the toolkit's toolbar with
# 30 buttons against the system's toolbar control with the same buttons, in
# one frame, each round a layout and a synchronous repaint, best of the
# rounds. Run by scripts/bench.sh, which builds in Release and starts Wine;
# with QLM_BENCH_QUICK=1 (scripts/test.sh) each side runs for a moment only.
set -euo pipefail
source "$(dirname "$0")/common.bash"
exe="$QLM_BUILD/bench/bench_toolbar_paint.exe"
seconds=1
[ "$bench_quick" = 1 ] && seconds=0.05
bench_load before
status=0
out=$(bench_wine "$exe" "$seconds" "$bench_runs") || status=$?
bench_load after
echo "$out" | tr -d '\r'
exit $status
