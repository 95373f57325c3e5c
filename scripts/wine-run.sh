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
# through a pipe would wait for all of them, so it goes to files instead,
# passed on once the program has ended. Followed while it ran, it cost more
# processor time than most tests (two followers polling, a process started
# every second) on machines where starting processes is dear.
#
# With the private desktops scripts/test.sh started (QLM_DESKTOPS), every
# program runs on one of its own, with its own wineserver: the one ctest gave
# the test, else the first free one, waiting for one when all are taken.
# Without them it runs in the prefix given, on the shared desktop.
#
# A program that runs longer than QLM_TIME_LIMIT seconds (the tests set it a
# little below their ctest time-out) is ended here, so that what it wrote
# until then is still passed on: ctest's own time-out would end this script
# first.
set -u
if [ "${1:-}" = "--prefix" ]; then
  export WINEPREFIX="$2"
  shift 2
fi

# The desktop ctest gave the test, when it knows the desktops (scripts/test.sh
# describes them): "id:<n>,slots:1". It is the test's own while it runs.
given=${CTEST_RESOURCE_GROUP_0_DESKTOPS:-}
given=${given#id:}
given=${given%%,*}
# Starting processes is dear on the test machines (tens of milliseconds of
# CPU each, as much as a small test): this script starts as few as it can,
# with the shell's own commands where they do the job.
lock_fd=""
taken=""
if [ -z "${QLM_DESKTOP_TAKEN:-}" ] && [ -n "${QLM_DESKTOPS:-}" ]; then
  if [ -n "$given" ] && [ -f "$QLM_DESKTOPS/$given/display" ]; then
    taken=$QLM_DESKTOPS/$given
  elif compgen -G "$QLM_DESKTOPS/*/display" >/dev/null; then
    while [ -z "$taken" ]; do
      for dir in "$QLM_DESKTOPS"/*/; do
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
  fi
fi
if [ -n "$taken" ]; then
  display=""
  read -r display <"$taken/display"
  export QLM_DESKTOP_TAKEN=1 WINEPREFIX="$taken/prefix" DISPLAY=$display
  # The desktop's processor, where its display and wineserver run (see
  # qlm_start_desktops in env.sh), for this script and all it starts.
  if [ -f "$taken/cpu" ]; then
    read -r cpu <"$taken/cpu"
    taskset -p -c "$cpu" $$ >/dev/null 2>&1
  fi
  # What ran on the desktop, in turn, for the report of a failure below.
  echo "${1##*/} ${*:2}" >>"$taken/history"
fi
if [ -z "$lock_fd" ]; then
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

# The program's output files: $output.out, $output.err, and the marks
# $output.hung of a start that hung and $output.overtime of a run ended at
# the time limit; new ones for every run (a process the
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
trap 'rm -f "$output.out" "$output.err" "$output.hung" "$output.overtime"' EXIT

# run_once ARGS...: runs the program once, passing its output on; sets status.
run_once() {
  # The program and everything started here go without the lock on the
  # desktop (see above): the watchdog's sleep may outlive this script a
  # moment. Those hold no output open either, which ctest would wait for.
  "$wine_bin" "$@" <&0 >"$output.out" 2>"$output.err" {lock_fd}>&- &
  local program=$!
  local watchdog=""
  if [ -n "${QLM_START_TIMEOUT:-}${QLM_TIME_LIMIT:-}" ]; then
    watch "$program" >/dev/null 2>&1 {lock_fd}>&- &
    watchdog=$!
  fi
  wait "$program"
  status=$?
  if [ -n "$watchdog" ]; then
    kill "$watchdog" 2>/dev/null
    wait "$watchdog" 2>/dev/null
  fi
  tr -d '\r' <"$output.out"
  if [ -s "$output.err" ]; then tr -d '\r' <"$output.err" >&2; fi
  return 0
}

# watch PID: ends the program when it has written nothing to its output
# QLM_START_TIMEOUT seconds after its start (the tests set it), or runs past
# QLM_TIME_LIMIT seconds, and marks which. Now and then Wine hangs a program
# in its first moments when several start at once; a test program's first
# line comes at once, so silence that long is that hang, which would
# otherwise hold the run until the test's own time-out, many minutes later.
# One sleep at a time, ended with the watch.
watch() {
  local program=$1 waited=0 sleeper=""
  trap '[ -n "$sleeper" ] && kill "$sleeper"; exit 0' TERM
  nap() { sleep "$1" & sleeper=$!; wait "$sleeper"; waited=$((waited + $1)); }
  if [ -n "${QLM_START_TIMEOUT:-}" ]; then
    nap "$QLM_START_TIMEOUT"
    if [ ! -s "$output.out" ] && kill -0 "$program" 2>/dev/null; then
      : >"$output.hung"
      kill -KILL "$program" 2>/dev/null
      return 0
    fi
  fi
  if [ -n "${QLM_TIME_LIMIT:-}" ] && [ "$QLM_TIME_LIMIT" -gt "$waited" ]; then
    nap $((QLM_TIME_LIMIT - waited))
    if kill -0 "$program" 2>/dev/null; then
      processes_of_prefix >"$output.overtime"
      kill -KILL "$program" 2>/dev/null
    fi
  fi
}

# processes_of_prefix: a line for each process of this Wine prefix (the
# desktop's): its id, its state and where its threads wait in the kernel,
# and its command. A program that hangs often waits for another one (a
# message to a window that does not answer).
processes_of_prefix() {
  local environ pid task
  for environ in $(grep -lzx "WINEPREFIX=$WINEPREFIX" /proc/[0-9]*/environ 2>/dev/null); do
    pid=${environ#/proc/}
    pid=${pid%/environ}
    local waits=""
    for task in /proc/"$pid"/task/*; do waits+=" $(cat "$task/wchan" 2>/dev/null)"; done
    echo "  $pid $(cut -d' ' -f3 "/proc/$pid/stat" 2>/dev/null) [${waits# }] $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)"
  done
}

silent_failure() { [ "$status" -ne 0 ] && [ ! -s "$output.out" ] && [ ! -s "$output.err" ]; }
hung_at_start() { [ -f "$output.hung" ]; }
overtime() { [ -f "$output.overtime" ]; }

run_once "$@"
if hung_at_start; then
  echo "wine-run: $1 wrote nothing in its first $QLM_START_TIMEOUT s and was ended; starting it once more" >&2
  rm -f "$output.hung"
  run_once "$@"
  if hung_at_start; then
    echo "wine-run: $1 wrote nothing in its first $QLM_START_TIMEOUT s again and was ended" >&2
  fi
elif overtime; then
  echo "wine-run: $1 still ran after $QLM_TIME_LIMIT s and was ended; what ran in its prefix then:" >&2
  cat "$output.overtime" >&2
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
# Which desktop a failed program ran on, and what ran there before it: a
# fault that stays with a desktop (what a program left on it) shows as
# failures on one desktop.
if [ "$status" -ne 0 ] && [ -n "$taken" ]; then
  earlier=$(tail -n 6 "$taken/history" | sed '$d')
  echo "wine-run: $1 ran on the desktop ${taken%/}${earlier:+, after:}" >&2
  [ -z "$earlier" ] || sed 's/^/  /' <<<"$earlier" >&2
fi
exit "$status"
