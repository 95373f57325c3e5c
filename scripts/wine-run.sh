#!/usr/bin/env bash
# Runs a Windows program under Wine in the build's private prefix.
# Usage: wine-run.sh [--prefix DIR] program.exe [args...]
# Quiet (no debug channels, no Mono/Gecko prompts); Wine's CRLF line ends are
# turned into plain LF so that tools reading the output (ctest, gtest discovery)
# see ordinary lines. The program's exit code is passed on.
#
# The run ends when the program ends. Every process Wine starts on the
# program's behalf keeps its Unix stderr open, whatever the Windows handles
# say: its children and their consoles, and explorer.exe when the program is
# the first to need the desktop; explorer.exe then stays until the desktop has
# been idle a moment, minutes later in a parallel test run. Output read
# through a pipe would wait for all of them, so it goes to files instead and
# is followed only while the program itself runs.
#
# With the private desktops scripts/test.sh started (QLM_DESKTOPS), every
# program runs on one of its own, with its own wineserver: a test that must
# have the pointer, the focus and the screen to itself (QLM_OWN_DESKTOP=1,
# "Test runs alone") on the one ctest gave it, else on the first free one of
# those for such tests; any other on the first free one of the others. It
# waits for one when all are taken. Without them it runs in the prefix given,
# on the shared desktop.
set -u
if [ "${1:-}" = "--prefix" ]; then
  export WINEPREFIX="$2"
  shift 2
fi

pool=shared
given=""
if [ "${QLM_OWN_DESKTOP:-}" = 1 ]; then
  pool=alone
  # The desktop ctest gave the test, when it knows the desktops (scripts/test.sh
  # describes them): "id:<n>,slots:1".
  given=${CTEST_RESOURCE_GROUP_0_DESKTOPS:-}
  given=${given#id:}
  given=${given%%,*}
fi
# Starting processes is dear on the test machines (tens of milliseconds of
# CPU each, as much as a small test): this script starts as few as it can,
# with the shell's own commands where they do the job.
lock_fd=""
if [ -z "${QLM_DESKTOP_TAKEN:-}" ] && [ -n "${QLM_DESKTOPS:-}" ] \
   && compgen -G "$QLM_DESKTOPS/$pool/*/display" >/dev/null; then
  taken=""
  while [ -z "$taken" ]; do
    for dir in "$QLM_DESKTOPS/$pool"/${given:-*}/; do
      [ -f "$dir/display" ] || continue
      # The lock is on this script's own open lock file, which the program
      # does not inherit (see run_once): processes Wine starts for the
      # program cannot keep the desktop taken.
      exec {lock_fd}>>"$dir/lock"
      if flock -n "$lock_fd"; then
        taken=$dir
        break
      fi
      exec {lock_fd}>&-
    done
    [ -n "$taken" ] || sleep 0.2
  done
  display=""
  read -r display <"$taken/display"
  export QLM_DESKTOP_TAKEN=1 WINEPREFIX="$taken/prefix" DISPLAY=$display
else
  # A stand-in, so that every process below is started without the lock's
  # descriptor the same way.
  exec {lock_fd}</dev/null
fi
: "${WINEPREFIX:?set WINEPREFIX or pass --prefix}"
export WINEPREFIX
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
export WINEARCH=win64
# The project's fonts only (see fonts.conf): the same text, layout and
# pictures whatever fonts the host has.
here=${BASH_SOURCE[0]%/*}
[ "$here" = "${BASH_SOURCE[0]}" ] && here=.
case $here in /*) ;; *) here=$PWD/$here ;; esac
export FONTCONFIG_FILE="$here/fonts.conf"
# No X resources (see x-resources).
export XENVIRONMENT="$here/x-resources"

# Wine's own loader for 64-bit programs, without the launcher script in
# front of it (a process more at every start), as that script would run it.
if [ -x /usr/lib/wine/wine64 ]; then
  wine_bin=/usr/lib/wine/wine64
  export WINELOADER=${WINELOADER:-$wine_bin}
else
  wine_bin=$(command -v wine || command -v wine-stable)
fi

# The program's output files: $output.out, $output.err, and $output.hung,
# the mark of a start that hung; new ones for every run (a process the
# program left behind may still write into the last run's), made by the shell
# itself, without mktemp.
output=""
set -C
for attempt in 1 2 3 4 5 6 7 8; do
  output="${TMPDIR:-/tmp}/qlm-run.$$.$RANDOM"
  { : >"$output.out"; } 2>/dev/null && break
  output=""
done
set +C
[ -n "$output" ] || { echo "wine-run: cannot make the output files in ${TMPDIR:-/tmp}" >&2; exit 1; }
trap 'rm -f "$output.out" "$output.err" "$output.hung"' EXIT

# run_once ARGS...: runs the program once, passing its output on; sets status.
run_once() {
  # Made here, not by the redirections below: those happen in the background
  # and the followers must find both files when they start.
  : >"$output.out"
  : >"$output.err"
  # The program and everything started here go without the lock on the
  # desktop (see above): the watchdog's sleeps may outlive this script a
  # moment. Those hold no output open either, which ctest would wait for.
  "$wine_bin" "$@" <&0 >"$output.out" 2>"$output.err" {lock_fd}>&- &
  local program=$!
  # Each file printed as it grows, until the program has ended.
  tail -n +1 -s 0.05 -f --pid="$program" "$output.out" {lock_fd}>&- | tr -d '\r' {lock_fd}>&- &
  local out_follower=$!
  tail -n +1 -s 0.05 -f --pid="$program" "$output.err" {lock_fd}>&- | tr -d '\r' >&2 {lock_fd}>&- &
  local err_follower=$!
  local watchdog=""
  if [ -n "${QLM_START_TIMEOUT:-}" ]; then
    watch_start "$program" >/dev/null 2>&1 {lock_fd}>&- &
    watchdog=$!
  fi
  wait "$program"
  status=$?
  if [ -n "$watchdog" ]; then
    kill "$watchdog" 2>/dev/null
    wait "$watchdog" 2>/dev/null
  fi
  wait "$out_follower" "$err_follower"
}

# watch_start PID: with QLM_START_TIMEOUT set (the tests set it), a program
# that has written nothing to its output after that many seconds is ended and
# marked. Now and then Wine hangs a program in its first moments when several
# start at once; a test program's first line comes at once, so silence that
# long is that hang, which would otherwise hold the run until the test's own
# timeout, many minutes later.
watch_start() {
  local program=$1 waited=0
  while [ "$waited" -lt "$QLM_START_TIMEOUT" ]; do
    sleep 1
    waited=$((waited + 1))
    [ -s "$output.out" ] && return 0
    kill -0 "$program" 2>/dev/null || return 0
  done
  : >"$output.hung"
  kill -KILL "$program" 2>/dev/null
}

silent_failure() { [ "$status" -ne 0 ] && [ ! -s "$output.out" ] && [ ! -s "$output.err" ]; }
hung_at_start() { [ -f "$output.hung" ]; }

run_once "$@"
if hung_at_start; then
  echo "wine-run: $1 wrote nothing in its first $QLM_START_TIMEOUT s and was ended; starting it once more" >&2
  rm -f "$output.hung"
  run_once "$@"
  if hung_at_start; then
    echo "wine-run: $1 wrote nothing in its first $QLM_START_TIMEOUT s again and was ended" >&2
  fi
elif silent_failure; then
  # Seen now and then under heavy parallel load: the program ends with a
  # non-zero code before anything of it (not even a test program's first
  # line) reaches its output, so it never got as far as running. One more
  # start tells that apart from a real failure, which fails again.
  echo "wine-run: $1 ended with exit code $status before writing anything; starting it once more" >&2
  run_once "$@"
  if silent_failure; then
    echo "wine-run: $1 ended with exit code $status before writing anything" >&2
  fi
fi
exit "$status"
