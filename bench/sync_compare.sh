#!/usr/bin/env bash
# Scan and compare of two folder trees (default 100 000 files in 1 000 nested
# folders) by the sync engine, against the bare walk of both trees under Wine
# (the platform's limit) and natively against rsync and rclone on the same
# trees; first on identical trees, then with 1 % of the files changed, added or
# removed on either side. The contenders alternate, each runs $bench_runs
# times, ratios use medians. Then the growth to 1 000 000 files in 10 000
# folders (a tree pair generated once and kept in $QLM_BENCH_CACHE) and what an
# entry costs in memory.
# Run by scripts/bench.sh, which builds in Release and starts Wine.
# QLM_BENCH_FILES and QLM_BENCH_FOLDERS change the size of the trees.
set -euo pipefail
source "$(dirname "$0")/common.bash"
if [ "$bench_quick" = 1 ]; then
  files=${QLM_BENCH_FILES:-2000}; folders=${QLM_BENCH_FOLDERS:-40}
else
  files=${QLM_BENCH_FILES:-100000}; folders=${QLM_BENCH_FOLDERS:-1000}
fi
cache=${QLM_BENCH_CACHE:-/var/tmp/qlm-bench-cache}
data=$(mktemp -d /tmp/qlm-sync-bench.XXXXXX)
trap 'rm -rf "$data"' EXIT
exe="$QLM_BUILD/bench/bench_sync_compare.exe"

python3 "$bench_root/bench/sync_compare_trees.py" generate "$data/left" "$data/right" "$files" "$folders"
bench_load before

ours_run() { # left right: one run of ours; appends to ours, phase lists and bytes
  local out
  out=$(bench_wine "$exe" "$(bench_winpath "$1")" "$(bench_winpath "$2")" ours)
  ours+=("$(echo "$out" | sed -n 's/^ours: \([0-9.]*\) s.*/\1/p')")
  items=$(echo "$out" | sed -n 's/^ours: .*(\([0-9]*\) items, \([0-9]*\) differences).*/\1 items, \2 differences/p')
  local phase_line; phase_line=$(echo "$out" | sed -n 's/^phases: //p')
  read -r _ p_start _ p_left _ p_right _ p_compare _ p_free _ <<<"$phase_line"
  ph_start+=("$p_start"); ph_left+=("$p_left"); ph_right+=("$p_right")
  ph_compare+=("$p_compare"); ph_free+=("$p_free")
  bytes+=("$(echo "$out" | sed -n 's/^bytes: \([-0-9.]*\) per entry.*/\1/p')")
  cpu_ours+=("$(echo "$out" | sed -n 's/^cpu: .*process \([0-9.]*\) s.*/\1/p')")
}
walk_run() { # threads list: one bare walk of both trees; appends its time to the list, its CPU to cpu_walk<threads>
  local out
  out=$(bench_wine "$exe" "$(bench_winpath "$data/left")" "$(bench_winpath "$data/right")" walk "$1")
  bench_add "$2" "$(echo "$out" | sed -n 's/^walk: \([0-9.]*\) s.*/\1/p')"
  bench_add "cpu_walk$1" "$(echo "$out" | sed -n 's/^cpu: process \([0-9.]*\) s.*/\1/p')"
}
phase_report() {
  echo "$1: phases (medians, s): start $(bench_median "${ph_start[@]}")" \
    "scan-left $(bench_median "${ph_left[@]}") scan-right $(bench_median "${ph_right[@]}")" \
    "compare $(bench_median "${ph_compare[@]}") free $(bench_median "${ph_free[@]}")"
}

ours_sum=0; walk_sum=0; rsync_sum=0; rclone_sum=0; identical_ours=""
for state in identical changed; do
  if [ $state = changed ]; then
    python3 "$bench_root/bench/sync_compare_trees.py" change "$data/left" "$data/right" 1
  fi
  ours=(); walk1=(); walk4=(); rs=(); rc=(); ph_start=(); ph_left=(); ph_right=(); ph_compare=(); ph_free=(); bytes=()
  cpu_ours=(); cpu_walk1=(); cpu_walk4=()
  for i in $(seq "$bench_runs"); do
    ours_run "$data/left" "$data/right"
    walk_run 1 walk1
    walk_run 4 walk4
    rs+=("$(bench_time rsync -a --dry-run --delete "$data/left/" "$data/right/")")
    rc+=("$(bench_time env RCLONE_CONFIG=/dev/null rclone sync --dry-run "$data/left" "$data/right")")
  done
  echo "$state trees: ($items)"
  bench_report "$state trees: ours" "${ours[@]}"
  phase_report "$state trees"
  # On a busy machine the wall times follow the CPU each contender spends.
  echo "$state trees: process CPU (medians, s): ours $(bench_median "${cpu_ours[@]}")" \
    "walk1 $(bench_median "${cpu_walk1[@]}") walk4 $(bench_median "${cpu_walk4[@]}")"
  bench_report "$state trees: bare walk, 1 thread" "${walk1[@]}"
  bench_report "$state trees: bare walk, 4 threads" "${walk4[@]}"
  bench_report "$state trees: rsync -a --dry-run --delete" "${rs[@]}"
  bench_report "$state trees: rclone sync --dry-run" "${rc[@]}"
  o=$(bench_median "${ours[@]}"); w1=$(bench_median "${walk1[@]}"); w4=$(bench_median "${walk4[@]}")
  w=$(echo "if ($w1 < $w4) $w1 else $w4" | bc -l)
  ours_sum=$(echo "$ours_sum + $o" | bc -l); walk_sum=$(echo "$walk_sum + $w" | bc -l)
  rsync_sum=$(echo "$rsync_sum + $(bench_median "${rs[@]}")" | bc -l)
  rclone_sum=$(echo "$rclone_sum + $(bench_median "${rc[@]}")" | bc -l)
  [ $state = identical ] && identical_ours=$o
done
rm -rf "$data"

# Growth: ten times the entries should cost ten times the time, and an entry
# a bounded number of bytes.
big_files=$((files * 10)); big_folders=$((folders * 10))
big="$cache/tree-$big_files-$big_folders"
growth="" scan_bytes=""
if [ ! -f "$big/.complete" ] && [ "$(bench_free_kib "$(dirname "$cache")")" -lt $((4 * 1024 * 1024)) ]; then
  echo "growth run skipped: less than 4 GB free for its trees"
else
  if [ ! -f "$big/.complete" ]; then
    rm -rf "$big"; mkdir -p "$big"
    echo "generating the $big_files-file tree pair in $big (once)"
    python3 "$bench_root/bench/sync_compare_trees.py" generate "$big/left" "$big/right" "$big_files" "$big_folders" 512
    touch "$big/.complete"
  fi
  ours=(); ph_start=(); ph_left=(); ph_right=(); ph_compare=(); ph_free=(); bytes=(); cpu_ours=()
  for i in $(seq "$bench_runs"); do ours_run "$big/left" "$big/right"; done
  echo "growth trees: ($items)"
  bench_report "growth trees: ours" "${ours[@]}"
  phase_report "growth trees"
  growth=$(bench_ratio "$(bench_median "${ours[@]}")" "$(echo "10 * $identical_ours" | bc -l)")
  scan_bytes=$(bench_median "${bytes[@]}")
fi

bench_load after
# Ratios of the medians over both states: below 1 means ours is faster.
echo "sync-compare-limit: $(bench_ratio "$ours_sum" "$walk_sum") (ours vs bare Wine walk)"
echo "sync-compare-rclone: $(bench_ratio "$ours_sum" "$rclone_sum") (ours vs rclone)"
echo "sync-compare-rsync: $(bench_ratio "$ours_sum" "$rsync_sum") (ours vs rsync)"
if [ -n "$growth" ]; then
  echo "sync-compare-growth: $growth ($big_files-entry run vs 10x the $files-entry run)"
  echo "sync-scan-bytes: $(printf '%.0f' "$scan_bytes") (peak private bytes per entry)"
fi
