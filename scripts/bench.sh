#!/usr/bin/env bash
# Builds in Release and runs every benchmark in bench/. Each prints its result
# as its last line: "<name>: <ratio> (<ours> vs <peer or limit>)".
# Names given as arguments (for example: scripts/bench.sh sync_compare) run
# only those benchmarks. A benchmark is a bench/<name>.sh; the *.bash files
# beside them are what the benchmarks share (sourced, never run).
set -euo pipefail
export QLM_BUILD=${QLM_BUILD:-$(cd "$(dirname "$0")/.." && pwd)/build-release}
export QLM_BUILD_TYPE=Release
# The Release tree holds the program and the benchmarks, no test programs.
export QLM_CMAKE_OPTIONS="-DQLM_BUILD_TESTS=OFF ${QLM_CMAKE_OPTIONS:-}"
source "$(dirname "$0")/env.sh"
trap qlm_cleanup EXIT

# chosen NAME [ARGS...]: whether the run includes NAME (all without ARGS).
chosen() { [ $# -eq 1 ] || [[ " ${*:2} " == *" $1 "* ]]; }
# Named benchmarks build only their own programs (and the program itself for
# one that starts it); QLM_TARGETS, when set, says otherwise.
if [ $# -gt 0 ] && [ -z "${QLM_TARGETS:-}" ]; then
  targets=""
  for name in "$@"; do
    [ -f "$qlm_root/bench/${name}_bench.cpp" ] && targets+=" bench_$name"
    grep -q 'bin/Quillmere\.exe' "$qlm_root/bench/$name.sh" 2>/dev/null && targets+=" Quillmere"
  done
  export QLM_TARGETS=${targets# }
fi
qlm_prepare
qlm_start_display
qlm_start_wine
status=0
for b in "$qlm_root"/bench/*.sh; do
  name=$(basename "$b" .sh)
  chosen "$name" "$@" || continue
  echo "== $name"
  QLM_BUILD="$QLM_BUILD" bash "$b" || status=1
done
exit $status
