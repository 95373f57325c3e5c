#!/usr/bin/env bash
# The Google Drive connector under Wine against the plain curl command
# (native, OpenSSL) sending the same requests with the same headers and
# bodies to the same loopback stand-in of the service: a listing of 10 000
# entries in pages of 100, 200 small files (1 to 64 KiB) and one 200 MB file
# up (multipart, with the modification time) and back down.
# Run by scripts/bench.sh, which builds in Release and starts Wine.
# QLM_BENCH_RUNS (default 3) and QLM_BENCH_LARGE_MB (default 200) change it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
peer=google_drive
name=gdrive-transfer
boundary=73E9184A-9330-4769-B991-B183F1BA52DA

run_ours() {
  "$root/scripts/wine-run.sh" --prefix "$QLM_BUILD/wineprefix" "$QLM_BUILD/bench/bench_gdrive_transfer.exe" \
    "$URL" "$(winpath "$CA")" "$token" "$list_id" "$entries" "$(winpath "$data/src")" \
    "$(winpath "$data/ours-out")" "$ours_id"
}

curl_list() {
  local first="$URL/drive/v3/files?q='$list_id'+in+parents+and+trashed=false&fields=nextPageToken,files(id,modifiedTime,size,name,mimeType)&pageSize=100"
  local url=$first answer page seen=0
  while :; do
    answer=$(curl -sfg --compressed --cacert "$CA" -H "$auth" "$url")
    seen=$((seen + $(grep -o '"id"' <<<"$answer" | wc -l)))
    page=$(sed -n 's/.*"nextPageToken": "\([^"]*\)".*/\1/p' <<<"$answer")
    [ -n "$page" ] || break
    page=${page//\//%2F}; page=${page//=/%3D}
    url="$first&pageToken=$page"
  done
  [ "$seen" = "$entries" ] || { echo "curl listing saw $seen entries" >&2; exit 1; }
}

# Untimed: the multipart bodies (metadata, the file, the closing boundary)
# as files curl streams, and afterwards the download requests by id.
prepare_curl() {
  if [ "$1" = up ]; then
    rm -rf "$data/bodies" "$data/answers"; mkdir -p "$data/bodies" "$data/answers"
    python3 - "$data/src" "$data/bodies" "$curl_id" "$boundary" <<'PY'
import os, sys, time
src, bodies, parent, b = sys.argv[1:5]
stamp = time.strftime("%Y-%m-%dT%H:%M:%SZ", time.gmtime())
files = [os.path.join(src, "small", n) for n in sorted(os.listdir(os.path.join(src, "small")))]
for path in files + [os.path.join(src, "large.bin")]:
    name = os.path.basename(path)
    head = ("--%s\r\nContent-Type: application/json; charset=UTF-8\r\n\r\n{\r\n\"name\": \"%s\",\r\n"
            "\"parents\": [\"%s\"],\r\n\"modifiedTime\": \"%s\"\r\n}\r\n\r\n--%s\r\n"
            "Content-Type: application/octet-stream\r\nContent-Length: %d\r\n\r\n"
            % (b, name, parent, stamp, b, os.path.getsize(path))).encode()
    with open(os.path.join(bodies, name), "wb") as out, open(path, "rb") as f:
        out.write(head)
        while True:
            data = f.read(1 << 20)
            if not data:
                break
            out.write(data)
        out.write(("\r\n--%s--" % b).encode())
PY
  fi
  local config=$data/curl-small-$1.cfg f n first=1
  : > "$config"
  for f in "$data"/src/small/*; do
    n=$(basename "$f")
    [ $first = 1 ] || echo "next" >> "$config"
    first=0
    if [ "$1" = up ]; then
      cat >> "$config" <<CFG
url = "$URL/upload/drive/v3/files?uploadType=multipart&setModifiedTime=true"
request = "POST"
header = "$auth"
header = "Content-Type: multipart/related; boundary=$boundary"
header = "Expect:"
upload-file = "$data/bodies/$n"
output = "$data/answers/$n"
compressed
CFG
    else
      cat >> "$config" <<CFG
url = "$URL/drive/v2/files/$(json id < "$data/answers/$n")?alt=media"
header = "$auth"
output = "$data/curl-out/$n"
CFG
    fi
    printf 'cacert = "%s"\nfail\nsilent\n' "$CA" >> "$config"
  done
}
curl_small() { curl -K "$data/curl-small-$1.cfg"; }
curl_large() {
  if [ "$1" = up ]; then
    curl -sf --compressed --cacert "$CA" -X POST "$URL/upload/drive/v3/files?uploadType=multipart&setModifiedTime=true" \
      -H "$auth" -H "Content-Type: multipart/related; boundary=$boundary" -H "Expect:" \
      -T "$data/bodies/large.bin" -o "$data/answers/large.bin"
  else
    curl -sf --cacert "$CA" -H "$auth" -o "$data/curl-out/large.bin" \
      "$URL/drive/v2/files/$(json id < "$data/answers/large.bin")?alt=media"
  fi
}

source "$root/bench/cloud_transfer.bash"
