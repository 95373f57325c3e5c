# Shared by the cloud transfer benchmarks (sourced): the data set, timing,
# medians and the closing table. The caller sets root, peer and name, and
# defines curl_list, curl_small (up|down), curl_large (up|down) and run_ours;
# it may define prepare_curl (up|down, untimed) and seed_peer (gives the
# service its token and listed folder; the default seeds a drive stand-in).
runs=${QLM_BENCH_RUNS:-3}
large_mb=${QLM_BENCH_LARGE_MB:-200}
entries=10000
data=$(mktemp -d "/tmp/qlm-$name-bench.XXXXXX")
peers=$data/peers
mkdir -p "$peers"
cleanup() { bash "$root/tests/support/peers/$peer.sh" stop "$peers" >/dev/null 2>&1 || true; rm -rf "$data"; }
trap cleanup EXIT
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"

bash "$root/tests/support/peers/$peer.sh" start "$peers"
# shellcheck disable=SC1090
source "$peers/$peer.env"
json() { python3 -c 'import json,sys; v=json.load(sys.stdin)
for k in sys.argv[1:]: v=v[int(k)] if isinstance(v, list) else v[k]
print(v)' "$@"; }

# The small files and the large one.
python3 - "$data/src/small" <<'PY'
import os, random, sys
small = sys.argv[1]
os.makedirs(small)
rng = random.Random(7)
for i in range(200):
    with open(os.path.join(small, "s%03d.bin" % i), "wb") as f:
        f.write(rng.randbytes(rng.randint(1024, 65536)))
PY
head -c $((large_mb * 1024 * 1024)) /dev/urandom > "$data/src/large.bin"

# The default seeding, of the drive stand-ins: a drive with its token, the
# listed folder and the two upload folders, whose ids it keeps.
seed_drive() {
  control() { curl -sf --cacert "$CA" -X POST "$URL/_control/$1" --data-binary "${2:-{\}}"; }
  drive_answer=$(control drive '{"client_id": "bench-client", "client_secret": "bench-secret"}')
  drive=$(json drive <<<"$drive_answer")
  token=$(json access_token <<<"$drive_answer")
  python3 - "$entries" "$data/seed.json" <<'PY'
import json, sys
count, seed = int(sys.argv[1]), sys.argv[2]
entries = [{"path": "list", "folder": True}]
entries += [{"path": "list/entry-%05d.txt" % i, "size": 0} for i in range(count)]
entries += [{"path": name, "folder": True} for name in ("bench-ours", "bench-curl")]
json.dump({"entries": entries}, open(seed, "w"))
PY
  seeded=$(control "$drive/seed" "@$data/seed.json")
  list_id=$(json ids 0 <<<"$seeded")
  ours_id=$(json ids $((entries + 1)) <<<"$seeded")
  curl_id=$(json ids $((entries + 2)) <<<"$seeded")
}
declare -F seed_peer >/dev/null || seed_peer() { seed_drive; }
declare -F prepare_curl >/dev/null || prepare_curl() { :; }
seed_peer
auth="Authorization: Bearer $token"
winpath() { echo "Z:${1//\//\\}"; }

seconds() { local s; s=$(date +%s.%N); "$@"; echo "$(date +%s.%N) - $s" | bc -l; }
declare -A ours curlt
phases="list upload-small upload-large download-small download-large"
peak=""
for run in $(seq "$runs"); do
  for who in $( [ $((run % 2)) = 1 ] && echo "ours curl" || echo "curl ours"); do
    if [ "$who" = ours ]; then
      rm -rf "$data/ours-out"; mkdir -p "$data/ours-out"
      out=$(run_ours)
      grep -q '^checked:' <<<"$out" || { echo "$out"; echo "ours failed" >&2; exit 1; }
      for p in $phases; do ours[$p]+="$(sed -n "s/^$p: \([0-9.]*\) s/\1/p" <<<"$out") "; done
      peak+="$(sed -n 's/^peak-memory: \([0-9.]*\) MB.*/\1/p' <<<"$out") "
    else
      rm -rf "$data/curl-out"; mkdir -p "$data/curl-out"
      prepare_curl up
      curlt[list]+="$(seconds curl_list) "
      curlt[upload-small]+="$(seconds curl_small up) "
      curlt[upload-large]+="$(seconds curl_large up) "
      prepare_curl down
      curlt[download-small]+="$(seconds curl_small down) "
      curlt[download-large]+="$(seconds curl_large down) "
      for f in "$data"/src/small/* "$data/src/large.bin"; do
        cmp -s "$f" "$data/curl-out/$(basename "$f")" || { echo "curl: $(basename "$f") differs" >&2; exit 1; }
      done
    fi
  done
done

median() { tr ' ' '\n' <<<"$1" | grep . | sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
ratio() { printf '%.2f' "$(echo "$1 / $2" | bc -l)"; }
total_ours=0; total_curl=0
for p in $phases; do
  o=$(median "${ours[$p]}"); c=$(median "${curlt[$p]}")
  printf '%-15s ours %7.3f s  curl %7.3f s  ratio %s\n' "$p:" "$o" "$c" "$(ratio "$o" "$c")"
  total_ours=$(echo "$total_ours + $o" | bc -l); total_curl=$(echo "$total_curl + $c" | bc -l)
done
echo "our peak memory during the ${large_mb} MB upload: $(median "$peak") MB (working set)"
echo "medians of $runs runs; load after: $(cut -d' ' -f1-3 /proc/loadavg)"
# The large file each way on its own, judged against native curl.
for way in up down; do
  p=$([ "$way" = up ] && echo upload-large || echo download-large)
  o=$(median "${ours[$p]}"); c=$(median "${curlt[$p]}")
  printf '%s-large-%s: %s (%.3f s vs curl %.3f s)\n' "$name" "$way" "$(ratio "$o" "$c")" "$o" "$c"
done
echo "$name: $(ratio "$total_ours" "$total_curl") (ours vs curl)"
