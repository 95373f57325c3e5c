#!/usr/bin/env bash
# How fast docked bars are laid out: 500 frame layouts and a 200-step live
# toolbar drag with the toolkit's docking, against the framework's own dock
# bars holding plain bars of the same sizes in the same rows, in one program,
# best of the rounds. Run by scripts/bench.sh, which builds in Release and
# starts Wine; with QLM_BENCH_QUICK=1 (scripts/test.sh) one short round only.
set -euo pipefail
source "$(dirname "$0")/common.bash"
# Each round resizes a shown frame 1000 times (about a minute under Wine).
rounds=2
counts=(500 200)
[ "$bench_quick" = 1 ] && rounds=1 && counts=(20 20)
bench_program dock_layout "$rounds" "${counts[@]}"
