# Shared by the benchmark scripts (sourced, not run): run counts, timing,
# min/median/max of repeated runs and the machine-load line.
# QLM_BENCH_QUICK=1 asks every benchmark for a small version of itself that
# only proves it still works; its figures are not judged.

bench_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bench_quick=${QLM_BENCH_QUICK:-0}
# Every contender runs this many times, alternating with the others; once in
# the quick version.
if [ "$bench_quick" = 1 ]; then bench_runs=${QLM_BENCH_RUNS:-1}; else bench_runs=${QLM_BENCH_RUNS:-5}; fi

# The load line that goes above a benchmark's results.
bench_load() {
  local when=$1
  read -r one five fifteen _ </proc/loadavg
  echo "load $when: $one $five $fifteen (1, 5, 15 min averages; $(nproc) cores)"
}

# Seconds since the epoch, with nanoseconds.
bench_now() { date +%s.%N; }

# Runs a command once, quietly, and prints how long it took in seconds.
bench_time() {
  local start end
  start=$(bench_now)
  "$@" >/dev/null 2>&1 || { echo "bench: failed: $*" >&2; return 1; }
  end=$(bench_now)
  echo "$end - $start" | bc -l
}

# Appends one sample to the list named by $1 (a bash array).
bench_add() { local -n list=$1; list+=("$2"); }

# "min <a> median <b> max <c>" of the samples given as arguments.
bench_stats() {
  printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END {
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "min %.3f median %.3f max %.3f", v[1], m, v[NR] }'
}

# The median of the samples given as arguments.
bench_median() { bench_stats "$@" | awk '{ print $4 }'; }

# One line per contender: "<label>: min … median … max … s (<n> runs)".
bench_report() {
  local label=$1; shift
  echo "$label: $(bench_stats "$@") s ($# runs)"
}

# The ratio a / b with the given number of decimals (default 2).
bench_ratio() { printf "%.${3:-2}f" "$(echo "$1 / $2" | bc -l)"; }

# Runs a Windows program of the build under Wine.
bench_wine() { "$bench_root/scripts/wine-run.sh" --prefix "${WINEPREFIX:-$QLM_BUILD/wineprefix}" "$@"; }

# Runs the build's bench/bench_<name>.exe with the given arguments between two
# load lines and prints what it prints; its exit code is the function's.
bench_program() {
  local exe="$QLM_BUILD/bench/bench_$1.exe" out status=0
  shift
  bench_load before
  out=$(bench_wine "$exe" "$@") || status=$?
  bench_load after
  echo "$out" | tr -d '\r'
  return $status
}

# Seconds each contender of a window benchmark runs: a moment only in the
# quick version.
bench_side_seconds() { if [ "$bench_quick" = 1 ]; then echo 0.05; else echo 1; fi; }

# A Linux path in the form Wine's programs take (drive Z:).
bench_winpath() { local p=$1; echo "Z:${p//\//\\}"; }

# Free space in KiB on the file system holding the given folder.
bench_free_kib() { df -Pk "$1" | awk 'NR == 2 { print $4 }'; }
