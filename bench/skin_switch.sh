#!/usr/bin/env bash
# How long a skin change takes: the toolkit's gallery frame (menu bar, 6
# toolbars of 20 buttons, 3 docked panes, a 40-item tab strip, a status bar)
# switched to the next skin of the rotation through the paint-manager
# holder, against a repaint of the whole frame under the same skin, best of
# the rounds. Run by scripts/bench.sh, which builds in Release and starts
# Wine; with QLM_BENCH_QUICK=1 (scripts/test.sh) each side runs for a moment
# only.
set -euo pipefail
source "$(dirname "$0")/common.bash"
bench_program skin_switch "$(bench_side_seconds)" "$bench_runs"
