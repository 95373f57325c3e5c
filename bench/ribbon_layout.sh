#!/usr/bin/env bash
# What the ribbon's level stepping and collapsing cost: the ribbon test
# harness tree with 8 groups and 60 buttons laid out at 20 widths from 1600
# down to 220 pixels and back, against a toolbar with the same 60 buttons
# wrapping at the same widths, best of the rounds after a warm-up. Run by
# scripts/bench.sh, which builds in Release and starts Wine; with
# QLM_BENCH_QUICK=1 (scripts/test.sh) one round only.
set -euo pipefail
source "$(dirname "$0")/common.bash"
bench_program ribbon_layout "$bench_runs"
