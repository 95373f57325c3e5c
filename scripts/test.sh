#!/usr/bin/env bash
# Installs, builds and runs every test under Wine. Extra arguments go to ctest
# (for example: scripts/test.sh -L engine). Among the tests run the small
# versions of the benchmarks (label "bench", see bench/CMakeLists.txt), which
# prove they still work; their figures are not judged.
set -euo pipefail
source "$(dirname "$0")/env.sh"
# How long each phase took, printed last (a CI log shows only its end), and
# the processor time of what it waited for (a machine with fewer cores needs
# about that divided by its cores; Wine's servers are not counted).
qlm_phases=""
qlm_phase_start=$SECONDS
qlm_phase_cpu=0
qlm_times=$(mktemp)
# The waited-for children's user and system time, in whole seconds ("times"
# in this shell itself: in a subshell it would tell the subshell's).
qlm_children_cpu() {
  awk 'function sec(t) { split(t, a, "m"); sub("s", "", a[2]); return a[1] * 60 + a[2] }
    NR == 2 { printf "%d", sec($1) + sec($2) }' "$qlm_times"
}
# How busy the whole machine was, servers and all: "<busy> <total>" in
# clock ticks since it started. A phase far longer than its processor time
# with the machine busy was held up by something else on it.
qlm_machine_ticks() {
  local _cpu user nice system idle iowait irq softirq steal _rest
  read -r _cpu user nice system idle iowait irq softirq steal _rest </proc/stat
  echo "$((user + nice + system + irq + softirq + steal)) $((user + nice + system + idle + iowait + irq + softirq + steal))"
}
qlm_phase_ticks=$(qlm_machine_ticks)
qlm_phase_done() {
  times >"$qlm_times"
  local cpu; cpu=$(qlm_children_cpu)
  local ticks busy; ticks=$(qlm_machine_ticks)
  busy=$(( 100 * (${ticks% *} - ${qlm_phase_ticks% *}) / (${ticks#* } - ${qlm_phase_ticks#* } + 1) ))
  qlm_phases+="$1 $((SECONDS - qlm_phase_start)) s ($((cpu - qlm_phase_cpu)) CPU-s, machine $busy % busy), "
  qlm_phase_start=$SECONDS
  qlm_phase_cpu=$cpu
  qlm_phase_ticks=$ticks
}
# A run that ends early (a failed build) lets the desktops finish starting
# before it stops them, so that none is left behind.
trap 'echo "== phases: ${qlm_phases}total ${SECONDS} s on $(nproc) cores"
  if [ -n "${qlm_desktops_starting:-}" ]; then wait "$qlm_desktops_starting" 2>/dev/null || true; fi
  rm -f "$qlm_times"
  qlm_cleanup' EXIT
qlm_install
qlm_phase_done install
# What needs none of the dependencies compiles while they build: the phase
# "dependencies" includes that part of the build.
QLM_EARLY_TARGETS=qlm_desktop_keeper qlm_dependencies_beside_build
qlm_phase_done dependencies
# Tests running at once: one per core.
qlm_jobs=$(nproc)
# The displays and Wine start while the rest builds: booting the prefixes
# mostly waits (a minute on a fresh machine), the build keeps the cores busy.
# They need only the small desktop keeper of the build.
QLM_TARGETS=qlm_desktop_keeper qlm_build
qlm_start_display
qlm_wine_env
export QLM_DESKTOPS="$QLM_BUILD/desktops"
# (A wineserver already up for the prefix belongs to whoever started it.)
qlm_wineserver_running || qlm_started_wineserver=1
qlm_started_desktops=1
(
  qlm_start_wine
  qlm_keep_desktop
  # Private desktops, one for each test running at once.
  qlm_start_desktops "$qlm_jobs"
) </dev/null >"$QLM_BUILD/desktops.log" 2>&1 &
qlm_desktops_starting=$!
qlm_build
qlm_phase_done build
wait "$qlm_desktops_starting" || { cat "$QLM_BUILD/desktops.log" >&2; exit 1; }
qlm_phase_done "display and Wine"
cd "$QLM_BUILD"
# ctest lists the cases of every test program when it starts, one program
# after another, a Wine start each; listed here in parallel first, they leave
# it nothing to list. A program that fails to list is left to ctest, which
# tries again and reports it.
find tests -name '*_include.cmake' -print0 \
  | xargs -0 -r -P "$qlm_jobs" -I{} cmake -DINCLUDE={} -P "$qlm_root/cmake/DiscoverTests.cmake" >/dev/null 2>&1 || true
# A test that fails gets one more run at once, and the run lists every test
# that passed only when run again, with what its failed run reported: under
# load, now and then Wine hangs a program in its first moments when several
# start at once, or a window test meets one of the rare races of the window
# system. One that fails twice gets a last run (below).
qlm_ctest() {
  ctest --output-on-failure -j"$qlm_jobs" --timeout 600 --repeat until-pass:2 --no-tests=ignore \
    --resource-spec-file "$QLM_DESKTOPS/resources.json" "$@"
}
# The tests that check delays ("Test needs a quiet machine", label "quiet")
# run after all others, together: one after another, each alone, they kept
# the other cores idle for a minute.
qlm_temporary=Testing/Temporary
# Each ctest run's log and list of failed tests kept under the run's name.
qlm_keep_logs() {
  cp "$qlm_temporary/LastTest.log" "$qlm_temporary/LastTest-$1.log" 2>/dev/null || true
  mv "$qlm_temporary/LastTestsFailed.log" "$qlm_temporary/LastTestsFailed-$1.log" 2>/dev/null || true
}
rm -f "$qlm_temporary"/LastTestsFailed*.log "$qlm_temporary"/LastTest-*.log
qlm_ctest_status=0
qlm_ctest -LE '^quiet$' "$@" || qlm_ctest_status=$?
qlm_keep_logs others
qlm_ctest -L '^quiet$' "$@" || qlm_ctest_status=$?
qlm_keep_logs quiet
# A test that failed both its runs gets a last one, after all others, alone
# on the quiet machine and on the build's own desktop, which no test used:
# runs of the CI, which shares its host, have failed window tests twice in a
# row that pass on every other run and machine, in a stretch where the whole
# run went three times slower; and a desktop may keep what a test left on it
# (keys and buttons held down stay so for every later program). It is still
# listed as passed only when run again; failing a third time, it fails the
# run.
qlm_failed=$({ cat "$qlm_temporary"/LastTestsFailed-*.log 2>/dev/null || true; } \
  | sed -n 's/^[0-9]*://p' | sed 's/[][\\.^$*+?(){}|]/\\&/g' | paste -sd'|')
if [ -n "$qlm_failed" ]; then
  qlm_ctest_status=0
  QLM_DESKTOPS="" ctest --output-on-failure -j1 --timeout 600 --no-tests=ignore -R "^($qlm_failed)\$" \
    || qlm_ctest_status=$?
  qlm_keep_logs last
fi
qlm_phase_done tests
"$qlm_python" "$qlm_root/scripts/test-failures.py" "$qlm_temporary"/LastTest-{others,quiet,last}.log || true
exit $qlm_ctest_status
