#!/usr/bin/env bash
# Drawing and resampling speed of the toolkit's bitmaps: drawing against
# Wine's own AlphaBlend and StretchBlt (inside one program, contenders
# alternating), resampling against Pillow's resize (the two alternating,
# five times each; Debian's python3-pil, hence /usr/bin/python3). Run by scripts/bench.sh, which builds in Release and
# starts Wine. Prints medians and the machine load.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
exe="$QLM_BUILD/bench/bench_bitmap.exe"
run() { "$root/scripts/wine-run.sh" --prefix "$QLM_BUILD/wineprefix" "$exe" "$@"; }
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
draw=$(run draw)
ours=(); pillow=()
for i in 1 2 3 4 5; do
  ours+=("$(run resample 5 | sed -n 's/^resample \([0-9.]*\) s.*/\1/p')")
  pillow+=("$(/usr/bin/python3 "$root/bench/bitmap_pillow.py" 5 | sed -n 's/^resample \([0-9.]*\) s.*/\1/p')")
done
median() { printf '%s\n' "$@" | sort -g | sed -n "$(( ($# + 1) / 2 ))p"; }
o=$(median "${ours[@]}"); p=$(median "${pillow[@]}")
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "$draw" | grep -v '^bitmap-blend:'
echo "resample ours (Box and Bicubic, 256 -> 384 and 160): $o s; per run: ${ours[*]}"
echo "resample Pillow Image.resize (same): $p s; per run: ${pillow[*]}"
echo "$draw" | grep '^bitmap-blend:'
echo "bitmap-resample: $(printf '%.2f' "$(echo "$o / $p" | bc -l)") (ours vs Pillow resize)"
