#!/usr/bin/env bash
# Installs, builds and runs every test under Wine. Extra arguments go to ctest
# (for example: scripts/test.sh -L engine). A run without arguments first runs
# the small version of every benchmark that has one (those built on
# bench/common.bash; QLM_BENCH_QUICK=1, a few minutes), which proves they
# still work; its figures are not judged. The tests come last, so that the
# run ends with their summary.
set -euo pipefail
source "$(dirname "$0")/env.sh"
trap qlm_cleanup EXIT
qlm_prepare
qlm_start_display
qlm_start_wine
qlm_keep_desktop
# Private desktops for the tests that need one ("Test runs alone").
qlm_start_desktops "${QLM_DESKTOP_COUNT:-$(( $(nproc) > 3 ? $(nproc) * 3 / 4 : 2 ))}"
cd "$QLM_BUILD"
if [ $# -eq 0 ]; then
  for b in "$qlm_root"/bench/*.sh; do
    grep -q common.bash "$b" || continue  # has no small version
    echo "== quick benchmark $(basename "$b" .sh)"
    QLM_BENCH_QUICK=1 QLM_BUILD="$QLM_BUILD" bash "$b"
  done
fi
# ctest lists the cases of every test program when it starts, one program
# after another, a Wine start each; listed here in parallel first, they leave
# it nothing to list. A program that fails to list is left to ctest, which
# tries again and reports it.
find tests -name '*_include.cmake' -print0 \
  | xargs -0 -r -P "$(nproc)" -I{} cmake -DINCLUDE={} -P "$qlm_root/cmake/DiscoverTests.cmake" >/dev/null 2>&1 || true
# A test program that hangs gets one more start: now and then Wine hangs a
# program in its first moments when several start at once (seen only at the
# beginning of parallel runs, in different tests each time). A test that
# hangs twice, or fails in any other way, still fails the run.
ctest --output-on-failure -j"$(nproc)" --timeout 600 --repeat after-timeout:2 \
  --resource-spec-file "$QLM_DESKTOPS/resources.json" "$@"
