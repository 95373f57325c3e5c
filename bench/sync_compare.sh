#!/usr/bin/env bash
# Scan and compare of two folder trees (default 100 000 files in 1 000 nested
# folders) by the sync engine, against rsync and rclone on the same trees and
# against the bare walk of both trees under Wine; first on identical trees,
# then with 1 % of the files changed, added or removed on either side.
# Run by scripts/bench.sh, which builds in Release and starts Wine.
# QLM_BENCH_FILES and QLM_BENCH_FOLDERS change the size of the trees.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
files=${QLM_BENCH_FILES:-100000}
folders=${QLM_BENCH_FOLDERS:-1000}
runs=3
data=$(mktemp -d /tmp/qlm-sync-bench.XXXXXX)
trap 'rm -rf "$data"' EXIT
left=$data/left
right=$data/right

python3 "$root/bench/sync_compare_trees.py" generate "$left" "$right" "$files" "$folders"

# The fastest of $runs runs of a command, in seconds.
best_of() {
  local best="" i start end t
  for i in $(seq $runs); do
    start=$(date +%s.%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s.%N)
    t=$(echo "$end - $start" | bc -l)
    if [ -z "$best" ] || [ "$(echo "$t < $best" | bc -l)" = 1 ]; then best=$t; fi
  done
  printf '%.3f' "$best"
}

ours_total=0; walk_total=0; rsync_total=0; rclone_total=0
for state in identical changed; do
  if [ $state = changed ]; then
    python3 "$root/bench/sync_compare_trees.py" change "$left" "$right" 1
  fi
  out=$("$root/scripts/wine-run.sh" --prefix "$QLM_BUILD/wineprefix" "$QLM_BUILD/bench/bench_sync_compare.exe" \
        "Z:${left//\//\\}" "Z:${right//\//\\}" $runs)
  echo "$out" | sed "s/^/$state trees: /"
  ours=$(echo "$out" | sed -n 's/^ours: \([0-9.]*\) s.*/\1/p')
  walk=$(echo "$out" | sed -n 's/^walk best: \([0-9.]*\) s.*/\1/p')
  rs=$(best_of rsync -a --dry-run --delete "$left/" "$right/")
  rc=$(best_of env RCLONE_CONFIG=/dev/null rclone sync --dry-run "$left" "$right")
  echo "$state trees: rsync -a --dry-run --delete: $rs s"
  echo "$state trees: rclone sync --dry-run: $rc s"
  ours_total=$(echo "$ours_total + $ours" | bc -l)
  walk_total=$(echo "$walk_total + $walk" | bc -l)
  rsync_total=$(echo "$rsync_total + $rs" | bc -l)
  rclone_total=$(echo "$rclone_total + $rc" | bc -l)
done

# Ratios over both states: below 1 means ours is faster.
ratio() { printf '%.2f' "$(echo "$1 / $2" | bc -l)"; }
echo "sync-compare-limit: $(ratio "$ours_total" "$walk_total") (ours vs bare Wine walk)"
echo "sync-compare-rclone: $(ratio "$ours_total" "$rclone_total") (ours vs rclone)"
echo "sync-compare-rsync: $(ratio "$ours_total" "$rsync_total") (ours vs rsync)"
