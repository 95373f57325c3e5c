#!/usr/bin/env bash
# A whole backup with Compress on (scan, then every file into one ZIP archive)
# through the backup engine, against `zip -r -8 -q` on the same tree, both
# from a warm page cache into a fresh archive; the contenders alternate and
# the ratio uses medians. The source tree (5 000 files of text, source code
# and already-compressed data, about 300 MB) is generated once and kept in
# $QLM_BENCH_CACHE.
# Run by scripts/bench.sh, which builds in Release and starts Wine.
set -euo pipefail
source "$(dirname "$0")/common.bash"
files=5000; folders=100
[ "$bench_quick" = 1 ] && files=100 folders=10
cache=${QLM_BENCH_CACHE:-/var/tmp/qlm-bench-cache}
tree="$cache/backup-$files-$folders"
if [ ! -f "$tree/.complete" ]; then
  rm -rf "$tree"; mkdir -p "$tree"
  echo "generating the $files-file backup source in $tree (once)"
  python3 "$bench_root/bench/zip_backup_tree.py" generate "$tree/Documents" "$files" "$folders"
  touch "$tree/.complete"
fi
out=$(mktemp -d /tmp/qlm-zip-bench.XXXXXX)
trap 'rm -rf "$out"' EXIT
exe="$QLM_BUILD/bench/bench_zip_backup.exe"
echo "source: $(find "$tree/Documents" -type f | wc -l) files, $(du -sm "$tree/Documents" | cut -f1) MB"
cat "$tree"/Documents/*/*/* >/dev/null  # warm the page cache for both

ours_run() { # [threads]: those that compress ahead (default: the engine's)
  rm -f "$out/ours.zip"
  local start end
  start=$(bench_now)
  # A failed backup must stop the bench, not count as a fast run.
  bench_wine "$exe" "$(bench_winpath "$tree/Documents")" "$(bench_winpath "$out/ours")" "$@" >/dev/null ||
    { echo "bench: our backup failed (threads: ${1:-default})" >&2; return 1; }
  end=$(bench_now)
  [ -s "$out/ours.zip" ] || { echo "bench: our backup wrote no archive" >&2; return 1; }
  echo "$end - $start" | bc -l
}
zip_run() {
  rm -f "$out/zip.zip"
  bench_time sh -c "cd '$tree' && zip -r -8 -q '$out/zip.zip' Documents"
}

bench_load before
ours=(); one=(); zip=()
for i in $(seq "$bench_runs"); do
  if [ $((i % 2)) = 1 ]; then
    ours+=("$(ours_run)"); zip+=("$(zip_run)"); one+=("$(ours_run 1)")
  else
    one+=("$(ours_run 1)"); zip+=("$(zip_run)"); ours+=("$(ours_run)")
  fi
done
bench_load after
bench_report "ours (engine backup into ZIP)" "${ours[@]}"
bench_report "ours, compressing on one thread" "${one[@]}"
bench_report "zip -r -8 -q" "${zip[@]}"
unzip -tq "$out/ours.zip" >/dev/null && echo "our archive tests good with unzip"
echo "sizes: ours $(stat -c %s "$out/ours.zip") bytes, zip -8 $(stat -c %s "$out/zip.zip") bytes"
echo "compressing ahead: $(bench_ratio "$(bench_median "${ours[@]}")" "$(bench_median "${one[@]}")") (ours vs ours on one thread)"
echo "zip-backup: $(bench_ratio "$(bench_median "${ours[@]}")" "$(bench_median "${zip[@]}")") (ours vs zip -8)"
