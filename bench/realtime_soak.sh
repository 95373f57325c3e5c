#!/usr/bin/env bash
# Whether the program left running with a real-time task holds its memory,
# handles and threads while its folder keeps changing: Quillmere.exe with
# one two-way task between two local folders (real-time trigger, delay
# QLM_BENCH_DELAY s, default 1) runs for 30 minutes while changes arrive in
# its left folder from the Linux side (new files, appends, deletions,
# renames; in bursts of one to four with pauses of 0.3 to 3 s, so that runs
# start, and changes come while they work). Every minute the program's
# working set, private memory, handles, threads, GDI objects and windows are
# read through Windows (bench_realtime_soak), and its resident memory,
# threads and descriptors through Linux (/proc). Reported: the samples after
# the first 5 minutes and after 30, and their growth (goal: under 5 %, for
# the working set and the private bytes; the script fails when they grow by
# more, or when the folders differ); the runs the task logged; whether both
# folders hold the same files once the changes stop. The last line is
# "realtime_soak: <memory at 30 min / memory at 5 min> (..., under/over the
# goal of 5 %)". Run by scripts/bench.sh, which builds in Release and starts
# Wine. QLM_BENCH_MINUTES changes the length. The quick version (30 s) only
# proves it works: its growth is not judged.
# Throughout, one file of the left folder is held open by another program
# (bench_realtime_soak, shared with no one) while the right folder has a
# newer version of it: every run fails on it. The runs must stay in step
# with the changes, not with the time: once the folders are equal the task
# is left alone (60 s; 15 s in the quick version) and may not run more than
# once meanwhile (judged in both versions); the runs per change are printed.
set -euo pipefail
source "$(dirname "$0")/common.bash"
delay=${QLM_BENCH_DELAY:-1}
if [ "$bench_quick" = 1 ]; then
  seconds=${QLM_BENCH_SECONDS:-30}; every=5; first=10; growth_limit=0; quiet=15
else
  seconds=$(( ${QLM_BENCH_MINUTES:-30} * 60 )); every=60; first=300; growth_limit=5; quiet=60
fi
settle=180
data=$(mktemp -d /tmp/qlm-realtime-soak.XXXXXX)
trap 'rm -rf "$data"' EXIT
mkdir -p "$data/program" "$data/left" "$data/right" "$data/logs"
cp "$QLM_BUILD/bin/Quillmere.exe" "$data/program/"
# The held file: older on the left (where it is held), newer on the right.
printf 'held on the left\n' >"$data/left/held.txt"; touch -d '2020-01-01' "$data/left/held.txt"
printf 'newer on the right\n' >"$data/right/held.txt"; touch -d '2021-01-01' "$data/right/held.txt"

python3 - "$data/program/settings.dat" "$(bench_winpath "$data/left")" "$(bench_winpath "$data/right")" \
  "$(bench_winpath "$data/logs")" "$delay" <<'PY'
import sqlite3, sys
path, left, right, logs, delay = sys.argv[1:6]
db = sqlite3.connect(path)
db.executescript("""
CREATE TABLE a (j INTEGER PRIMARY KEY AUTOINCREMENT, k STRING, l STRING, m STRING, n INTEGER, o INTEGER,
  ptl INTEGER, ptr INTEGER, t1l STRING, t2l STRING, t1r STRING, t2r STRING, fidl STRING, fidr STRING, lbl STRING);
CREATE TABLE b (j INTEGER PRIMARY KEY AUTOINCREMENT, p INTEGER, k STRING, q INTEGER);
CREATE TABLE af (j INTEGER PRIMARY KEY AUTOINCREMENT, p INTEGER, k STRING, q STRING);
CREATE TABLE labels (j INTEGER PRIMARY KEY AUTOINCREMENT, k STRING, aq INTEGER);
""")
task = db.execute("INSERT INTO a (k, l, m, n, o, ptl, ptr, lbl) VALUES ('Soak', ?, ?, 0, 0, 0, 0, '')",
                  (left, right)).lastrowid
for key, value in (("Trigger", 1), ("RealTimeDelay", int(delay)), ("UseLog", 1), ("MaxLogSize", 100000)):
    db.execute("INSERT INTO b (p, k, q) VALUES (?, ?, ?)", (task, key, value))
db.execute("INSERT INTO af (p, k, q) VALUES (?, 'LogPath', ?)", (task, logs))
db.commit()
PY

bench_load before
bench_wine "$QLM_BUILD/bench/bench_realtime_soak.exe" "$(bench_winpath "$data/program/Quillmere.exe")" \
  "$(bench_winpath "$data/left")" "$(bench_winpath "$data/right")" "$(bench_winpath "$data/stream-done")" \
  "$seconds" "$every" "$first" "$settle" "$growth_limit" "$(bench_winpath "$data/left/held.txt")" \
  "$(bench_winpath "$data/logs")" "$quiet" >"$data/windows.txt" 2>&1 &
soak=$!

# The changes, and the program's figures as Linux sees them, at the same
# pace as the samples through Windows.
python3 - "$data" "$seconds" "$every" "$first" <<'PY' >"$data/linux.txt"
import os, random, sys, time
data, seconds, every, first = sys.argv[1], float(sys.argv[2]), float(sys.argv[3]), float(sys.argv[4])
left = os.path.join(data, "left")
marker = os.path.join(data, "program").replace("/", "\\")

def program_pid():
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                program = f.read().decode(errors="replace").split("\0")[0].replace("/", "\\")
        except OSError:
            continue
        if program.endswith("Quillmere.exe") and marker in program:
            return pid
    return None

def figures(pid):
    status = {}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            key, _, value = line.partition(":")
            status[key] = value.split()
    return int(status["VmRSS"][0]) / 1024, int(status["Threads"][0]), len(os.listdir(f"/proc/{pid}/fd"))

rng = random.Random(83)
start = time.monotonic()
pid, samples, n = None, [], 1
changes = 0
def change():
    names = sorted(n for n in os.listdir(left) if n != "held.txt")
    op = rng.choice(["new", "new", "append", "delete", "rename"])
    target = os.path.join(left, f"f-{rng.randrange(40)}.bin")
    if op == "new" or not names:
        with open(target, "wb") as f:
            f.write(rng.randbytes(rng.randrange(1, 64) * 1024))
        return
    victim = os.path.join(left, rng.choice(names))
    try:
        if op == "append":
            with open(victim, "ab") as f:
                f.write(rng.randbytes(rng.randrange(1, 8) * 1024))
        elif op == "delete":
            os.remove(victim)
        else:
            renamed = os.path.join(left, f"r-{rng.randrange(40)}.bin")
            if not os.path.exists(renamed):
                os.rename(victim, renamed)
    except OSError:
        pass  # the program holds it for a moment
while time.monotonic() - start < seconds:
    for _ in range(rng.randrange(1, 5)):
        change()
        changes += 1
        time.sleep(0.25)
    time.sleep(rng.uniform(0.3, 3.0))
    if pid is None:
        pid = program_pid()
    while pid is not None and time.monotonic() - start >= n * every:
        try:
            samples.append((time.monotonic() - start,) + figures(pid))
            print("linux %.0f s: resident %.1f MB, threads %d, descriptors %d" % samples[-1], flush=True)
        except OSError:
            pid = None
        n += 1
open(os.path.join(data, "stream-done"), "w").close()
print(f"changes made: {changes}")
if samples:
    early = next((s for s in samples if s[0] + 0.5 >= first), samples[-1])
    last = samples[-1]
    print("linux first report at %.0f s: resident %.1f MB, threads %d, descriptors %d" % early)
    print("linux last report at %.0f s: resident %.1f MB, threads %d, descriptors %d" % last)
    print("linux growth between them: resident %+.1f %%, threads %+d, descriptors %+d"
          % (100 * (last[1] - early[1]) / early[1], last[2] - early[2], last[3] - early[3]))
PY
status=0
wait "$soak" || status=$?
bench_load after
cat "$data/linux.txt"
tr -d '\r' <"$data/windows.txt" | tee "$data/windows-unix.txt"
runs=$(cat "$data"/logs/* 2>/dev/null | iconv -f UTF-16 -t UTF-8 2>/dev/null | grep -c -- "----- Completed" || true)
echo "runs the task logged: ${runs:-0}"
changes=$(sed -n 's/^changes made: //p' "$data/linux.txt")
if [ -n "$changes" ] && [ "$changes" -gt 0 ]; then
  echo "runs per change: $(awk -v r="${runs:-0}" -v c="$changes" 'BEGIN { printf "%.2f", r / c }')"
fi
growth=$(grep "^memory growth:" "$data/windows-unix.txt" | sed 's/^memory growth: //')
echo "realtime_soak: ${growth:-none}"
exit $status
