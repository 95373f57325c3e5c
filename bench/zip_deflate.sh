#!/usr/bin/env bash
# Speed and output size of the ZIP writer's Deflate against zlib's deflate -8.
# Run by scripts/bench.sh, which builds in Release and starts Wine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/wine-run.sh" --prefix "$QLM_BUILD/wineprefix" "$QLM_BUILD/bench/bench_zip_deflate.exe"
