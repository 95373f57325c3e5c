#!/usr/bin/env bash
# The Dropbox connector under Wine against the plain curl command (native,
# OpenSSL) sending the same requests with the same headers to the same
# loopback fake provider: a listing of 10 000 entries in pages of 1 000, 200
# small files (1 to 64 KiB) and one 140 MB file up and back down: the
# largest size the service takes in one upload request (150 MiB), as curl
# sends it; larger files go up in an upload session.
# Run by scripts/bench.sh, which builds in Release and starts Wine.
# QLM_BENCH_RUNS (default 3) and QLM_BENCH_LARGE_MB (default 140) change it.
set -euo pipefail
QLM_BENCH_LARGE_MB=${QLM_BENCH_LARGE_MB:-140}
root=$(cd "$(dirname "$0")/.." && pwd)
peer=dropbox
name=rest-transfer

# The fake's account with its token, and the listed folder written straight
# into the account's folder on disk.
seed_peer() {
  local account
  account=$(curl -sf --cacert "$CA" -X POST "$API/control/account" -d '{"page_size": 1000}')
  token=$(json access_token <<<"$account")
  python3 - "$(json root <<<"$account")/list" "$entries" <<'PY'
import os, sys
listed, count = sys.argv[1], int(sys.argv[2])
os.makedirs(listed)
for i in range(count):
    open(os.path.join(listed, "entry-%05d.txt" % i), "wb").close()
PY
}

run_ours() {
  "$root/scripts/wine-run.sh" --prefix "$QLM_BUILD/wineprefix" "$QLM_BUILD/bench/bench_dropbox_transfer.exe" \
    "${API}" "${CONTENT}" "$(winpath "$CA")" "$token" /list "$entries" "$(winpath "$data/src")" \
    "$(winpath "$data/ours-out")" /bench-ours
}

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

source "$root/bench/cloud_transfer.bash"
