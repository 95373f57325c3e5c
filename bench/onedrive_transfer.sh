#!/usr/bin/env bash
# The OneDrive connector under Wine against the plain curl command (native,
# OpenSSL) sending the same requests with the same headers and bodies to the
# same loopback stand-in of Microsoft Graph: a listing of 10 000 entries in
# pages of 200, 200 small files (1 to 64 KiB, one PUT and one time update
# each) and one 200 MB file (an upload session in 10 MiB chunks) up and back
# down (through the service's redirect to its download link).
# Run by scripts/bench.sh, which builds in Release and starts Wine.
# QLM_BENCH_RUNS (default 3) and QLM_BENCH_LARGE_MB (default 200) change it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
peer=onedrive
name=onedrive-transfer
chunk=$((10 * 1024 * 1024))

run_ours() {
  "$root/scripts/wine-run.sh" --prefix "$QLM_BUILD/wineprefix" "$QLM_BUILD/bench/bench_onedrive_transfer.exe" \
    "$URL" "$(winpath "$CA")" "$token" "root:/list" "$entries" "$(winpath "$data/src")" \
    "$(winpath "$data/ours-out")" "root:/bench-ours"
}

curl_list() {
  local url="$URL/v1.0/me/drive/root:/list:/children" answer seen=0
  while :; do
    answer=$(curl -sfg --compressed --cacert "$CA" -H "$auth" "$url")
    seen=$((seen + $(grep -o '"name"' <<<"$answer" | wc -l)))
    url=$(sed -n 's/.*"@odata.nextLink": "\([^"]*\)".*/\1/p' <<<"$answer")
    [ -n "$url" ] || break
  done
  [ "$seen" = "$entries" ] || { echo "curl listing saw $seen entries" >&2; exit 1; }
}

time_body() { printf '{\r\n"fileSystemInfo": {\r\n"lastModifiedDateTime": "%s"\r\n}\r\n}' "$(date -u +%Y-%m-%dT%H:%M:%SZ)"; }

# Untimed: the request lists, and the large file's chunks as files.
prepare_curl() {
  local config=$data/curl-small-$1.cfg f n first=1
  : > "$config"
  if [ "$1" = up ]; then
    rm -rf "$data/chunks"; mkdir -p "$data/chunks"
    time_body > "$data/time.json"
    split -b "$chunk" -d -a 3 "$data/src/large.bin" "$data/chunks/c"
  fi
  for f in "$data"/src/small/*; do
    n=$(basename "$f")
    [ $first = 1 ] || echo "next" >> "$config"
    first=0
    if [ "$1" = up ]; then
      cat >> "$config" <<CFG
url = "$URL/v1.0/me/drive/root:/bench-curl/$n:/content"
request = "PUT"
header = "$auth"
upload-file = "$f"
output = "/dev/null"
compressed
cacert = "$CA"
fail
silent
next
url = "$URL/v1.0/me/drive/root:/bench-curl/$n"
request = "PATCH"
header = "$auth"
header = "Content-Type: application/json"
data-binary = "@$data/time.json"
output = "/dev/null"
compressed
CFG
    else
      cat >> "$config" <<CFG
url = "$URL/v1.0/me/drive/root:/bench-curl/$n:/content"
header = "$auth"
location
output = "$data/curl-out/$n"
CFG
    fi
    printf 'cacert = "%s"\nfail\nsilent\n' "$CA" >> "$config"
  done
}
curl_small() { curl -K "$data/curl-small-$1.cfg"; }
curl_large() {
  if [ "$1" = down ]; then
    curl -sfL --cacert "$CA" -H "$auth" -o "$data/curl-out/large.bin" "$URL/v1.0/me/drive/root:/bench-curl/large.bin:/content"
    return
  fi
  local session upload config=$data/curl-chunks.cfg size offset=0 c first=1 length
  session=$(curl -sf --compressed --cacert "$CA" -X POST -H "$auth" -H "Content-Type: application/json" \
    --data-binary $'{\r\n"item": {\r\n"@microsoft.graph.conflictBehavior": "replace",\r\n"name" : "large.bin"\r\n}\r\n}' \
    "$URL/v1.0/me/drive/root:/bench-curl/large.bin:/createUploadSession")
  upload=$(json uploadUrl <<<"$session")
  size=$(stat -c %s "$data/src/large.bin")
  : > "$config"
  for c in "$data"/chunks/c*; do
    length=$(stat -c %s "$c")
    [ $first = 1 ] || echo "next" >> "$config"
    first=0
    printf 'url = "%s"\nrequest = "PUT"\nheader = "Content-Range: bytes %d-%d/%d"\nupload-file = "%s"\noutput = "/dev/null"\ncacert = "%s"\nfail\nsilent\ncompressed\n' \
      "$upload" "$offset" $((offset + length - 1)) "$size" "$c" "$CA" >> "$config"
    offset=$((offset + length))
  done
  curl -K "$config"
  curl -sf --compressed --cacert "$CA" -X PATCH -H "$auth" -H "Content-Type: application/json" \
    --data-binary "@$data/time.json" -o /dev/null "$URL/v1.0/me/drive/root:/bench-curl/large.bin"
}

source "$root/bench/cloud_transfer.bash"
