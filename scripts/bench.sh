#!/usr/bin/env bash
# Builds in Release and runs every benchmark in bench/. Each prints its result
# as its last line: "<name>: <ratio> (<ours> vs <peer or limit>)".
# Names given as arguments (for example: scripts/bench.sh sync_compare) run
# only those benchmarks.
set -euo pipefail
export QLM_BUILD=${QLM_BUILD:-$(cd "$(dirname "$0")/.." && pwd)/build-release}
export QLM_BUILD_TYPE=Release
source "$(dirname "$0")/env.sh"
trap qlm_cleanup EXIT
qlm_prepare
qlm_start_display
qlm_start_wine
status=0
for b in "$qlm_root"/bench/*.sh; do
  [ -f "$b" ] || continue
  if [ $# -gt 0 ] && [[ " $* " != *" $(basename "$b" .sh) "* ]]; then continue; fi
  echo "== $(basename "$b" .sh)"
  QLM_BUILD="$QLM_BUILD" bash "$b" || status=1
done
exit $status
