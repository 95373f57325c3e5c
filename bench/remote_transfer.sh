#!/usr/bin/env bash
# The sync engine against its own loopback SFTP and FTP servers, against
# rclone on the same servers:
#   sftp-list      the scan of 10 000 files in 100 folders (ours: job 0 after
#                  connecting) against "rclone lsl";
#   sftp-transfer  1 000 small files (1-4 KB) and one 200 MB file, synced into
#                  an empty server folder and back into an empty local folder,
#                  against "rclone copy" both ways (ratio of the totals);
#   ftp-transfer   the same against pyftpdlib.
# Medians of QLM_BENCH_RUNS runs (default 3), the contenders alternating.
# Run by scripts/bench.sh, which builds in Release and starts Wine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${QLM_BENCH_RUNS:-3}
work=$(mktemp -d /tmp/qlm-remote-bench.XXXXXX)
peers=$work/peers
stop_all() {
  bash "$root/tests/support/peers/sftp.sh" stop "$peers" >/dev/null 2>&1 || true
  bash "$root/tests/support/peers/ftp.sh" stop "$peers" >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap stop_all EXIT
mkdir -p "$peers"
bash "$root/tests/support/peers/sftp.sh" start "$peers"
bash "$root/tests/support/peers/ftp.sh" start "$peers"
value() { sed -n "s/^$2=//p" "$peers/$1.env"; }
sftp_port=$(value sftp PORT); sftp_user=$(value sftp USER); sftp_password=$(value sftp PASSWORD)
sftp_root=$(value sftp ROOT)
ftp_port=$(value ftp PORT); ftp_user=$(value ftp USER); ftp_password=$(value ftp PASSWORD); ftp_root=$(value ftp ROOT)
export RCLONE_CONFIG=/dev/null
sftp_remote=":sftp,host=127.0.0.1,port=$sftp_port,user=$sftp_user,pass=$(rclone obscure "$sftp_password"),disable_hashcheck=true:"
ftp_remote=":ftp,host=127.0.0.1,port=$ftp_port,user=$ftp_user,pass=$(rclone obscure "$ftp_password"):"

exe=$QLM_BUILD/bench/bench_remote_transfer.exe
known_hosts="Z:${work//\//\\}\\known_hosts"
winpath() { local p=${1//\//\\}; echo "Z:$p"; }
# Our run: its seconds, or the failure with its output.
ours() {
  local out
  if ! out=$("$root/scripts/wine-run.sh" --prefix "$QLM_BUILD/wineprefix" "$exe" "$@" 2>&1); then
    echo "ours failed: $out" >&2; exit 1
  fi
  echo "$out" | tr -d '\r' | sed -n 's/^seconds: //p'
}
timed() {
  local start end
  start=$(date +%s.%N)
  "$@" >/dev/null 2>"$work/rclone.err" || { cat "$work/rclone.err" >&2; exit 1; }
  end=$(date +%s.%N)
  echo "$end - $start" | bc -l
}
median() { sort -n | awk '{a[NR]=$1} END {printf "%.3f", a[int((NR+1)/2)]}'; }
ratio() { printf '%.2f' "$(echo "$1 / $2" | bc -l)"; }
load() { cut -d' ' -f1-3 /proc/loadavg; }
# A server folder that exists, empty, owned by the server's user.
server_folder() { rm -rf "$1"; mkdir -p "$1"; chown qlmtest: "$1"; }

# --- sftp-list ---
python3 - "$sftp_root/list" <<'PY'
import os, sys
root = sys.argv[1]
for f in range(100):
    folder = os.path.join(root, "folder%03d" % f)
    os.makedirs(folder)
    for i in range(100):
        with open(os.path.join(folder, "file%03d.txt" % i), "wb") as out:
            out.write(b"x" * (i + 1))
PY
chown -R qlmtest: "$sftp_root/list"
: > "$work/list.ours"; : > "$work/list.rclone"
for i in $(seq "$runs"); do
  ours list "sftp://127.0.0.1:$sftp_port$sftp_root/list" "$sftp_user" "$sftp_password" "$known_hosts" >> "$work/list.ours"
  timed rclone lsl "$sftp_remote$sftp_root/list" >> "$work/list.rclone"
done
list_checkers1=$(timed rclone lsl --checkers 1 "$sftp_remote$sftp_root/list")
list_ours=$(median < "$work/list.ours"); list_rclone=$(median < "$work/list.rclone")
echo "sftp-list ours: $list_ours s, rclone lsl: $list_rclone s (--checkers 1: $(printf '%.3f' "$list_checkers1") s); load $(load)"
rm -rf "$sftp_root/list"

# --- the transfer source ---
src=$work/src
python3 - "$src" <<'PY'
import os, random, sys
root = sys.argv[1]
random.seed(15)
for i in range(1000):
    folder = os.path.join(root, "small%02d" % (i % 10))
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "f%04d.dat" % i), "wb") as out:
        out.write(os.urandom(random.randint(1024, 4096)))
with open(os.path.join(root, "big.bin"), "wb") as out:
    for _ in range(200):
        out.write(os.urandom(1 << 20))
PY

# transfer_run <url of a server folder> <unix path of it> <rclone remote of it> <user>
# <password> [rclone options]: one run of each contender, up and down; prints
# the two totals, then ours up and down, rclone up and down.
transfer_run() {
  local url=$1 unix=$2 remote=$3 up down
  server_folder "$unix"; rm -rf "$work/down"; mkdir -p "$work/down"
  up=$(ours sync "$(winpath "$src")" "$url" "$4" "$5" "$known_hosts")
  down=$(ours sync "$(winpath "$work/down")" "$url" "$4" "$5" "$known_hosts")
  local ours_total; ours_total=$(echo "$up + $down" | bc -l)
  server_folder "$unix"; rm -rf "$work/down"; mkdir -p "$work/down"
  local rup rdown
  rup=$(timed rclone copy ${6:-} "$src" "$remote")
  rdown=$(timed rclone copy ${6:-} "$remote" "$work/down")
  echo "$ours_total $(echo "$rup + $rdown" | bc -l) $up $down $rup $rdown"
  rm -rf "$unix" "$work/down"
}

transfer() { # transfer <label> <url> <unix> <remote> <user> <password>
  : > "$work/t.ours"; : > "$work/t.rclone"
  local i line
  for i in $(seq "$runs"); do
    line=$(transfer_run "$2" "$3" "$4" "$5" "$6")
    echo "$line" | awk '{print $1}' >> "$work/t.ours"
    echo "$line" | awk '{print $2}' >> "$work/t.rclone"
    echo "$1 run $i: ours up $(echo "$line" | awk '{printf "%.3f", $3}') s, down $(echo "$line" | awk '{printf "%.3f", $4}') s; rclone up $(echo "$line" | awk '{printf "%.3f", $5}') s, down $(echo "$line" | awk '{printf "%.3f", $6}') s; load $(load)"
  done
  line=$(transfer_run "$2" "$3" "$4" "$5" "$6" "--transfers 1")
  echo "$1 rclone --transfers 1: up and down $(echo "$line" | awk '{printf "%.3f", $2}') s"
  local o r
  o=$(median < "$work/t.ours"); r=$(median < "$work/t.rclone")
  echo "$1 ours: $o s, rclone copy: $r s (medians of $runs)"
  echo "$(ratio "$o" "$r")" > "$work/$1.ratio"
}

transfer sftp-transfer "sftp://127.0.0.1:$sftp_port$sftp_root/transfer" "$sftp_root/transfer" \
  "$sftp_remote$sftp_root/transfer" "$sftp_user" "$sftp_password"
transfer ftp-transfer "ftp://127.0.0.1:$ftp_port/transfer" "$ftp_root/transfer" \
  "${ftp_remote}transfer" "$ftp_user" "$ftp_password"

echo "sftp-list: $(ratio "$list_ours" "$list_rclone") (ours vs rclone)"
echo "sftp-transfer: $(cat "$work/sftp-transfer.ratio") (ours vs rclone)"
echo "ftp-transfer: $(cat "$work/ftp-transfer.ratio") (ours vs rclone)"
