#!/usr/bin/env bash
# The sync engine against its own loopback SFTP and FTP servers, against
# rclone on the same servers:
#   sftp-list      the scan of 10 000 files in 100 folders (ours: job 0 after
#                  connecting) against "rclone lsl";
#   sftp-transfer  1 000 small files (1-4 KB) and one 200 MB file, synced into
#                  an empty server folder and back into an empty local folder,
#                  against "rclone copy" both ways with its default four
#                  transfers (ratio of the totals);
#   sftp-transfer-single-small, sftp-transfer-single-large
#                  the small files alone and the large file alone, up and
#                  down, against "rclone copy --transfers 1 --checkers 1":
#                  one file at a time, as the engine transfers;
#   ftp-transfer…  the same against the stock pyftpdlib server.
# QLM_BENCH_PROTOCOLS (default "sftp ftp") names the protocols to run; with
# only ftp the listing is left out too.
# Medians of QLM_BENCH_RUNS runs (default 3), the contenders alternating
# within each run; a ratio line is the median of the runs' ratios (each run's
# contenders saw the same load), beside the medians of the times.
# Run by scripts/bench.sh, which builds in Release and starts Wine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${QLM_BENCH_RUNS:-3}
protocols=${QLM_BENCH_PROTOCOLS:-sftp ftp}
runs_protocol() { [[ " $protocols " == *" $1 "* ]]; }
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
if runs_protocol sftp; then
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
fi

# --- the transfer sources ---
# small/: 1 000 files of 1-4 KB in 10 folders; large/: one 200 MB file; all/:
# both (hard links), for the runs against rclone's default transfers.
python3 - "$work" <<'PY'
import os, random, sys
work = sys.argv[1]
random.seed(15)
for i in range(1000):
    folder = os.path.join(work, "small", "small%02d" % (i % 10))
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "f%04d.dat" % i), "wb") as out:
        out.write(os.urandom(random.randint(1024, 4096)))
os.makedirs(os.path.join(work, "large"))
with open(os.path.join(work, "large", "big.bin"), "wb") as out:
    for _ in range(200):
        out.write(os.urandom(1 << 20))
PY
mkdir -p "$work/all"
cp -al "$work/small/." "$work/large/." "$work/all/"

single="--transfers 1 --checkers 1"
sum() { echo "$1 + $2" | bc -l; }
f3() { printf '%.3f' "$1"; }
# pair <ours> <peer>: one run's line "<ours> <peer> <ratio>".
pair() { echo "$1 $2 $(echo "$1 / $2" | bc -l)"; }

# up_down <contender> <local source> <url> <unix path> <remote> <user> <password>:
# the source synced (ours) or copied (rclone …) into an empty server folder,
# then back into an empty local folder; prints "<up> <down>".
up_down() {
  local who=$1 source=$2 url=$3 unix=$4 remote=$5 up down
  server_folder "$unix"; rm -rf "$work/down"; mkdir -p "$work/down"
  if [ "$who" = ours ]; then
    up=$(ours sync "$(winpath "$source")" "$url" "$6" "$7" "$known_hosts")
    down=$(ours sync "$(winpath "$work/down")" "$url" "$6" "$7" "$known_hosts")
  else
    # shellcheck disable=SC2086
    up=$(timed rclone copy ${who#rclone} "$source" "$remote")
    # shellcheck disable=SC2086
    down=$(timed rclone copy ${who#rclone} "$remote" "$work/down")
  fi
  rm -rf "$unix" "$work/down"
  echo "$up $down"
}

# transfer <protocol> <url> <unix> <remote> <user> <password>: QLM_BENCH_RUNS
# runs, each: the small files (ours, rclone one at a time), the large file
# (ours, rclone one at a time), everything with rclone's default transfers.
transfer() {
  local p=$1 i
  : > "$work/$p.small"; : > "$work/$p.large"; : > "$work/$p.all"
  for i in $(seq "$runs"); do
    local os rs ol rl ra osu osd rsu rsd olu old rlu rld rau rad
    os=$(up_down ours "$work/small" "$2" "$3" "$4" "$5" "$6")
    rs=$(up_down "rclone $single" "$work/small" "$2" "$3" "$4" "$5" "$6")
    ol=$(up_down ours "$work/large" "$2" "$3" "$4" "$5" "$6")
    rl=$(up_down "rclone $single" "$work/large" "$2" "$3" "$4" "$5" "$6")
    ra=$(up_down rclone "$work/all" "$2" "$3" "$4" "$5" "$6")
    read -r osu osd <<<"$os"; read -r rsu rsd <<<"$rs"
    read -r olu old <<<"$ol"; read -r rlu rld <<<"$rl"; read -r rau rad <<<"$ra"
    pair "$(sum "$osu" "$osd")" "$(sum "$rsu" "$rsd")" >> "$work/$p.small"
    pair "$(sum "$olu" "$old")" "$(sum "$rlu" "$rld")" >> "$work/$p.large"
    pair "$(echo "$osu + $osd + $olu + $old" | bc -l)" "$(sum "$rau" "$rad")" >> "$work/$p.all"
    echo "$p run $i: small files ours up $(f3 "$osu") s, down $(f3 "$osd") s; rclone (one at a time) up $(f3 "$rsu") s, down $(f3 "$rsd") s;" \
      "large file ours up $(f3 "$olu") s, down $(f3 "$old") s; rclone (one at a time) up $(f3 "$rlu") s, down $(f3 "$rld") s;" \
      "all, rclone (four at a time) up $(f3 "$rau") s, down $(f3 "$rad") s; load $(load)"
  done
  local part
  for part in small large all; do
    local o r q
    o=$(awk '{print $1}' "$work/$p.$part" | median); r=$(awk '{print $2}' "$work/$p.$part" | median)
    q=$(awk '{print $3}' "$work/$p.$part" | median | xargs printf '%.2f')
    echo "$q $o $r" > "$work/$p.$part.result"
  done
  echo "$p-transfer ours: $(cut -d' ' -f2 "$work/$p.all.result") s, rclone copy: $(cut -d' ' -f3 "$work/$p.all.result") s (medians of $runs)"
}

# result <name> <file>: "<name>: <ratio> (<ours> s vs <peer> s)"
result() { read -r q o r < "$2"; echo "$1: $q ($o s vs $r s)"; }

runs_protocol sftp && transfer sftp "sftp://127.0.0.1:$sftp_port$sftp_root/transfer" "$sftp_root/transfer" \
  "$sftp_remote$sftp_root/transfer" "$sftp_user" "$sftp_password"
runs_protocol ftp && transfer ftp "ftp://127.0.0.1:$ftp_port/transfer" "$ftp_root/transfer" \
  "${ftp_remote}transfer" "$ftp_user" "$ftp_password"

echo "load at the end: $(load)"
runs_protocol sftp && echo "sftp-list: $(ratio "$list_ours" "$list_rclone") (ours vs rclone)"
for p in $protocols; do
  echo "$p-transfer: $(cut -d' ' -f1 "$work/$p.all.result") (ours vs rclone)"
  result "$p-transfer-single-small" "$work/$p.small.result"
  result "$p-transfer-single-large" "$work/$p.large.result"
done
