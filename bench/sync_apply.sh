#!/usr/bin/env bash
# Copy speed of a sync run: a first sync of 20 000 files of 1-64 KB in 200
# folders plus four files of 256 MB into an empty folder, through the sync
# engine (jobs 0, 2, 1 as a run does it), then a second run after 1 % of the
# files were touched. Against, on the same data in the same run: the limit
# under Wine (a bare copy loop of our own, bench_sync_apply.exe limit) and
# natively `cp -a` and `rsync -a --whole-file`.
# Page cache: the source is read once before the runs and stays warm; every
# contender copies into a fresh folder (deleted, and the disks synced, outside
# the timing); the contenders alternate. The source tree is generated once and
# kept in $QLM_BENCH_CACHE.
# Run by scripts/bench.sh, which builds in Release and starts Wine.
set -euo pipefail
source "$(dirname "$0")/common.bash"
files=20000; folders=200; big=4; big_mb=256
[ "$bench_quick" = 1 ] && files=200 folders=10 big=1 big_mb=8
cache=${QLM_BENCH_CACHE:-/var/tmp/qlm-bench-cache}
tree="$cache/apply-$files-$folders-$big-$big_mb"
if [ ! -f "$tree/.complete" ]; then
  rm -rf "$tree"; mkdir -p "$tree/source"
  echo "generating the source tree in $tree (once)"
  python3 - "$tree/source" "$files" "$folders" "$big" "$big_mb" <<'PY'
import os, random, sys
root, files, folders, big, big_mb = sys.argv[1], *map(int, sys.argv[2:])
rnd = random.Random(20261214)
paths = [os.path.join(root, "folder %03d" % i) for i in range(folders)]
for p in paths:
    os.makedirs(p)
block = rnd.randbytes(64 * 1024)
for i in range(files):
    with open(os.path.join(paths[i % folders], "file %05d.dat" % i), "wb") as f:
        f.write(block[: rnd.randrange(1024, 64 * 1024 + 1)])
chunk = rnd.randbytes(1 << 20)
for i in range(big):
    with open(os.path.join(root, "large %d.bin" % i), "wb") as f:
        for _ in range(big_mb):
            f.write(chunk)
PY
  touch "$tree/.complete"
fi
source_dir="$tree/source"
work=$(mktemp -d /tmp/qlm-apply-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT
exe="$QLM_BUILD/bench/bench_sync_apply.exe"
echo "source: $(find "$source_dir" -type f | wc -l) files, $(du -sm "$source_dir" | cut -f1) MB in $(find "$source_dir" -mindepth 1 -type d | wc -l) folders"
find "$source_dir" -type f -exec cat {} + >/dev/null  # warm, and warm for everyone

fresh() { rm -rf "$work/target"; sync; }
wine_run() { # ours|limit: prints the seconds the program measured
  bench_wine "$exe" "$1" "$(bench_winpath "$source_dir")" "$(bench_winpath "$work/target")" |
    sed -n 's/^[a-z]*: \([0-9.]*\) s.*/\1/p'
}
ours_first() { fresh; mkdir "$work/target"; wine_run ours; }
limit_run() { fresh; wine_run limit; }
cp_run() { fresh; bench_time cp -a "$source_dir" "$work/target"; }
rsync_run() { fresh; bench_time rsync -a --whole-file "$source_dir/" "$work/target/"; }

bench_load before
ours=(); limit=(); cpa=(); rs=()
for i in $(seq "$bench_runs"); do
  if [ $((i % 2)) = 1 ]; then
    ours+=("$(ours_first)"); limit+=("$(limit_run)"); cpa+=("$(cp_run)"); rs+=("$(rsync_run)")
  else
    rs+=("$(rsync_run)"); cpa+=("$(cp_run)"); limit+=("$(limit_run)"); ours+=("$(ours_first)")
  fi
done

# The second run: 1 % of the files touched (newer), into the synced target.
second=(); rs2=()
touch_some() { # round minutes: makes 1 % of the small files newer than any copy of them
  find "$source_dir" -name '*.dat' | sort | awk -v n="$1" 'NR % 100 == n' | xargs -d '\n' touch -d "+$2 min"
  sync
}
for i in $(seq "$bench_runs"); do
  ours_first >/dev/null
  touch_some "$i" $((2 * i))
  second+=("$(wine_run ours)")
  rm -rf "$work/target"; cp -a "$source_dir" "$work/target"
  touch_some "$i" $((2 * i + 1))
  rs2+=("$(bench_time rsync -a --whole-file "$source_dir/" "$work/target/")")
done
fresh
bench_load after
bench_report "first run: ours (sync engine)" "${ours[@]}"
bench_report "first run: bare Wine copy loop" "${limit[@]}"
bench_report "first run: cp -a" "${cpa[@]}"
bench_report "first run: rsync -a --whole-file" "${rs[@]}"
bench_report "second run, 1 % touched: ours" "${second[@]}"
bench_report "second run, 1 % touched: rsync -a --whole-file" "${rs2[@]}"
o=$(bench_median "${ours[@]}")
echo "sync-apply-cp: $(bench_ratio "$o" "$(bench_median "${cpa[@]}")") (ours vs cp -a)"
echo "sync-apply-second-rsync: $(bench_ratio "$(bench_median "${second[@]}")" "$(bench_median "${rs2[@]}")") (ours vs rsync, second run)"
echo "sync-apply-limit: $(bench_ratio "$o" "$(bench_median "${limit[@]}")") (ours vs bare Wine copy loop)"
echo "sync-apply-rsync: $(bench_ratio "$o" "$(bench_median "${rs[@]}")") (ours vs rsync)"
