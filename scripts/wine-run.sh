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
if [ -z "${QLM_DESKTOP_TAKEN:-}" ] && [ -n "${QLM_DESKTOPS:-}" ] \
   && compgen -G "$QLM_DESKTOPS/$pool/*/display" >/dev/null; then
  busy=211
  while :; do
    for dir in "$QLM_DESKTOPS/$pool"/${given:-*}/; do
      [ -f "$dir/display" ] || continue
      # The lock is held by flock itself (-o), not by the program: processes
      # Wine starts for the program cannot keep the desktop taken.
      QLM_DESKTOP_TAKEN=1 WINEPREFIX="$dir/prefix" DISPLAY=$(cat "$dir/display") \
        flock -o -n -E "$busy" "$dir/lock" "$0" "$@"
      status=$?
      [ "$status" -ne "$busy" ] && exit "$status"
    done
    sleep 0.2
  done
fi
: "${WINEPREFIX:?set WINEPREFIX or pass --prefix}"
export WINEPREFIX
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
export WINEARCH=win64
# The project's fonts only (see fonts.conf): the same text, layout and
# pictures whatever fonts the host has.
export FONTCONFIG_FILE
FONTCONFIG_FILE="$(cd "$(dirname "$0")" && pwd)/fonts.conf"

wine_bin=$(command -v wine || command -v wine-stable || echo /usr/lib/wine/wine64)

output=$(mktemp -d "${TMPDIR:-/tmp}/qlm-run.XXXXXX")
trap 'rm -rf "$output"' EXIT

# run_once ARGS...: runs the program once, passing its output on; sets status.
run_once() {
  # Made here, not by the redirections below: those happen in the background
  # and the followers must find both files when they start.
  : >"$output/out"
  : >"$output/err"
  "$wine_bin" "$@" <&0 >"$output/out" 2>"$output/err" &
  local program=$!
  # Prints a file as it grows and stops once the program has ended.
  follow() { tail -n +1 -s 0.05 -f --pid="$program" "$1" | tr -d '\r'; }
  follow "$output/out" &
  local out_follower=$!
  follow "$output/err" >&2 &
  local err_follower=$!
  local watchdog=""
  if [ -n "${QLM_START_TIMEOUT:-}" ]; then
    watch_start "$program" &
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
    [ -s "$output/out" ] && return 0
    kill -0 "$program" 2>/dev/null || return 0
  done
  : >"$output/start-hung"
  kill -KILL "$program" 2>/dev/null
}

silent_failure() { [ "$status" -ne 0 ] && [ ! -s "$output/out" ] && [ ! -s "$output/err" ]; }
hung_at_start() { [ -f "$output/start-hung" ]; }

run_once "$@"
if hung_at_start; then
  echo "wine-run: $1 wrote nothing in its first $QLM_START_TIMEOUT s and was ended; starting it once more" >&2
  rm -f "$output/start-hung"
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
