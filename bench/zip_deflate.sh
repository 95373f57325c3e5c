#!/usr/bin/env bash
# Speed and output size of the ZIP writer's Deflate against zlib's deflate -8
# (in the same Wine process kind, the goal) and natively against
# libdeflate-gzip -8 (reported), on one generated corpus of text, source code
# and already-compressed data. The contenders alternate; ratios use medians.
# Run by scripts/bench.sh, which builds in Release and starts Wine.
set -euo pipefail
source "$(dirname "$0")/common.bash"
data=$(mktemp -d /tmp/qlm-deflate-bench.XXXXXX)
trap 'rm -rf "$data"' EXIT
exe="$QLM_BUILD/bench/bench_zip_deflate.exe"
corpus="$data/corpus"
megabytes=20
[ "$bench_quick" = 1 ] && megabytes=1
bench_wine "$exe" write "$(bench_winpath "$corpus")" $megabytes
echo "corpus: $(stat -c %s "$corpus") bytes (text, source code, compressed data)"
bench_load before

one() { # ours|zlib: appends the time, keeps the size
  local out; out=$(bench_wine "$exe" "$1" "$(bench_winpath "$corpus")")
  local -n times=$1
  times+=("$(echo "$out" | awk '{ print $2 }')")
  printf -v "size_$1" '%s' "$(echo "$out" | awk '{ print $4 }')"
}
ours=(); zlib=(); libdeflate=()
have_libdeflate=$(command -v libdeflate-gzip || true)
for i in $(seq "$bench_runs"); do
  # Alternate which one goes first, so that neither always finds the machine calmer.
  if [ $((i % 2)) = 1 ]; then one ours; one zlib; else one zlib; one ours; fi
  if [ -n "$have_libdeflate" ]; then
    libdeflate+=("$(bench_time sh -c "libdeflate-gzip -8 -c '$corpus' >'$data/out.gz'")")
  fi
done
bench_load after
bench_report "ours" "${ours[@]}"
bench_report "zlib -8" "${zlib[@]}"
echo "sizes: ours $size_ours bytes, zlib -8 $size_zlib bytes"
echo "zip-deflate-speed: $(bench_ratio "$(bench_median "${ours[@]}")" "$(bench_median "${zlib[@]}")" 3) (ours vs zlib -8, time)"
echo "zip-deflate-size: $(bench_ratio "$size_ours" "$size_zlib" 4) (ours vs zlib -8)"
if [ -n "$have_libdeflate" ]; then
  bench_report "libdeflate-gzip -8" "${libdeflate[@]}"
  echo "libdeflate-gzip -8 size: $(($(stat -c %s "$data/out.gz") - 18)) bytes (without the gzip wrapper)"
  echo "zip-deflate-libdeflate: $(bench_ratio "$(bench_median "${ours[@]}")" "$(bench_median "${libdeflate[@]}")" 3) (ours vs libdeflate -8, time)"
else
  echo "zip-deflate-libdeflate: not run (libdeflate-gzip is not installed)"
fi
