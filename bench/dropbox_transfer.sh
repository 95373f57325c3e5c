#!/usr/bin/env bash
# The Dropbox connector under Wine against the plain curl command (native,
# OpenSSL) sending the same requests with the same headers to the same
# loopback fake provider: a listing of 10 000 entries in pages of 1 000, 200
# small files (1 to 64 KiB) and one 200 MB file up and back down.
# Run by scripts/bench.sh, which builds in Release and starts Wine.
# QLM_BENCH_RUNS (default 3) and QLM_BENCH_LARGE_MB (default 200) change it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${QLM_BENCH_RUNS:-3}
large_mb=${QLM_BENCH_LARGE_MB:-200}
entries=10000
data=$(mktemp -d /tmp/qlm-dropbox-bench.XXXXXX)
peers=$data/peers
mkdir -p "$peers"
cleanup() { bash "$root/tests/support/peers/dropbox.sh" stop "$peers" >/dev/null 2>&1 || true; rm -rf "$data"; }
trap cleanup EXIT
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"

bash "$root/tests/support/peers/dropbox.sh" start "$peers"
# shellcheck disable=SC1091
source "$peers/dropbox.env"
account=$(curl -s --cacert "$CA" -X POST "$API/control/account" -d '{"page_size": 1000}')
field() { python3 -c 'import json,sys; print(json.loads(sys.argv[1])[sys.argv[2]])' "$account" "$1"; }
token=$(field access_token)
remote_root=$(field root)

# The listed folder, the small files and the large one.
python3 - "$remote_root/list" "$data/src/small" "$entries" <<'PY'
import os, random, sys
listed, small, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
os.makedirs(listed); os.makedirs(small)
for i in range(count):
    open(os.path.join(listed, "entry-%05d.txt" % i), "wb").close()
rng = random.Random(7)
for i in range(200):
    with open(os.path.join(small, "s%03d.bin" % i), "wb") as f:
        f.write(rng.randbytes(rng.randint(1024, 65536)))
PY
head -c $((large_mb * 1024 * 1024)) /dev/urandom > "$data/src/large.bin"
winpath() { echo "Z:${1//\//\\}"; }

# --- curl: the same requests ---
auth="Authorization: Bearer $token"
arg() { printf 'Dropbox-API-Arg: {"path":"%s"}' "$1"; }
curl_list() {
  local answer cursor seen=0
  answer=$(curl -s --cacert "$CA" -X POST "$API/2/files/list_folder" -H "$auth" \
           -H "Content-Type: application/json" --data-binary $'{\r\n"path": "/list"\r\n}')
  while :; do
    seen=$((seen + $(grep -o '"\.tag"' <<<"$answer" | wc -l)))
    grep -q '"has_more": true' <<<"$answer" || break
    cursor=$(sed 's/.*"cursor": "\([^"]*\)".*/\1/' <<<"$answer")
    answer=$(curl -s --cacert "$CA" -X POST "$API/2/files/list_folder/continue" -H "$auth" \
             -H "Content-Type: application/json" --data-binary $'{\r\n"cursor": "'"$cursor"$'"\r\n}')
  done
  [ "$seen" = "$entries" ] || { echo "curl listing saw $seen entries" >&2; exit 1; }
}
# One curl run per direction, its requests chained with --next in a config file.
curl_small() { # up|down
  local config=$data/curl-$1.cfg f name first=1
  : > "$config"
  for f in "$data"/src/small/*; do
    name=$(basename "$f")
    [ $first = 1 ] || echo "next" >> "$config"
    first=0
    if [ "$1" = up ]; then
      cat >> "$config" <<CFG
url = "$CONTENT/2/files/upload"
request = "POST"
header = "$auth"
header = "Dropbox-API-Arg: {\"path\":\"/bench-curl/small/$name\", \"mode\": \"overwrite\"}"
header = "Content-Type: application/octet-stream"
data-binary = "@$f"
output = "/dev/null"
CFG
    else
      cat >> "$config" <<CFG
url = "$CONTENT/2/files/download"
request = "POST"
header = "$auth"
header = "Dropbox-API-Arg: {\"path\":\"/bench-curl/small/$name\"}"
header = "Content-Type: application/octet-stream"
data-binary = ""
output = "$data/curl-out/$name"
CFG
    fi
    echo "cacert = \"$CA\"" >> "$config"
    echo "fail" >> "$config"
    echo "silent" >> "$config"
  done
  curl -K "$config"
}
curl_large() { # up|down
  if [ "$1" = up ]; then
    curl -sf --cacert "$CA" -X POST "$CONTENT/2/files/upload" -H "$auth" \
      -H 'Dropbox-API-Arg: {"path":"/bench-curl/large.bin", "mode": "overwrite"}' \
      -H "Content-Type: application/octet-stream" -T "$data/src/large.bin" -o /dev/null
  else
    curl -sf --cacert "$CA" -X POST "$CONTENT/2/files/download" -H "$auth" -H "$(arg /bench-curl/large.bin)" \
      -H "Content-Type: application/octet-stream" --data-binary "" -o "$data/curl-out/large.bin"
  fi
}

seconds() { local s=$(date +%s.%N); "$@"; echo "$(date +%s.%N) - $s" | bc -l; }
declare -A ours curlt
phases="list upload-small upload-large download-small download-large"
for run in $(seq "$runs"); do
  # Alternating who goes first.
  for who in $( [ $((run % 2)) = 1 ] && echo "ours curl" || echo "curl ours"); do
    if [ "$who" = ours ]; then
      rm -rf "$data/ours-out"; mkdir -p "$data/ours-out"
      out=$("$root/scripts/wine-run.sh" --prefix "$QLM_BUILD/wineprefix" "$QLM_BUILD/bench/bench_dropbox_transfer.exe" \
            "${API}" "${CONTENT}" "$(winpath "$CA")" "$token" /list "$entries" "$(winpath "$data/src")" \
            "$(winpath "$data/ours-out")" /bench-ours)
      grep -q '^checked:' <<<"$out" || { echo "$out"; echo "ours failed" >&2; exit 1; }
      for p in $phases; do ours[$p]+="$(sed -n "s/^$p: \([0-9.]*\) s/\1/p" <<<"$out") "; done
    else
      rm -rf "$data/curl-out"; mkdir -p "$data/curl-out"
      curlt[list]+="$(seconds curl_list) "
      curlt[upload-small]+="$(seconds curl_small up) "
      curlt[upload-large]+="$(seconds curl_large up) "
      curlt[download-small]+="$(seconds curl_small down) "
      curlt[download-large]+="$(seconds curl_large down) "
      for f in "$data"/src/small/* "$data/src/large.bin"; do
        cmp -s "$f" "$data/curl-out/$(basename "$f")" || { echo "curl: $(basename "$f") differs" >&2; exit 1; }
      done
    fi
  done
done

median() { tr ' ' '\n' <<<"$1" | grep . | sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
ratio() { printf '%.2f' "$(echo "$1 / $2" | bc -l)"; }
total_ours=0; total_curl=0
for p in $phases; do
  o=$(median "${ours[$p]}"); c=$(median "${curlt[$p]}")
  printf '%-15s ours %7.3f s  curl %7.3f s  ratio %s\n' "$p:" "$o" "$c" "$(ratio "$o" "$c")"
  total_ours=$(echo "$total_ours + $o" | bc -l); total_curl=$(echo "$total_curl + $c" | bc -l)
done
echo "medians of $runs runs; load after: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "rest-transfer: $(ratio "$total_ours" "$total_curl") (ours vs curl)"
