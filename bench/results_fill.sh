#!/usr/bin/env bash
# How fast the sync tab's results view fills, expands and paints a compare of
# two folder trees (default 100 000 files in 1 000 folders, 1 % changed),
# against a plain tree view and a plain report list view with the same rows,
# and the longest time the window thread left a probe unanswered meanwhile;
# then how long the same rows take to go when Process is pressed again and
# when the tab is closed (results-clear: the slower as a ratio to our fill,
# goal 0.2 at most, with no longer a stall than the fill's).
# One program run; the contenders alternate in rounds, best of each.
# Run by scripts/bench.sh, which builds in Release and starts Wine.
# QLM_BENCH_FILES and QLM_BENCH_FOLDERS change the size of the trees.
set -euo pipefail
source "$(dirname "$0")/common.bash"
if [ "$bench_quick" = 1 ]; then
  files=${QLM_BENCH_FILES:-500}; folders=${QLM_BENCH_FOLDERS:-10}; rounds=1
else
  files=${QLM_BENCH_FILES:-100000}; folders=${QLM_BENCH_FOLDERS:-1000}; rounds=3
fi
data=$(mktemp -d /tmp/qlm-results-fill.XXXXXX)
trap 'rm -rf "$data"' EXIT
python3 "$bench_root/bench/sync_compare_trees.py" generate "$data/left" "$data/right" "$files" "$folders"
python3 "$bench_root/bench/sync_compare_trees.py" change "$data/left" "$data/right" 1
bench_program results_fill "$(bench_winpath "$data/left")" "$(bench_winpath "$data/right")" "$rounds"
