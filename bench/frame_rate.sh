#!/usr/bin/env bash
# The game loop's rate where no vsync holds it (the software renderer under a
# virtual X server): frames a second, how many were drawn, and the share of one
# core the frames cost, over about SECONDS (default 10) of the game started with
# GAME FLAGS (default: the menu left alone). The first two seconds are not counted.
# Usage: frame_rate.sh [BUILD] [SECONDS] [GAME FLAGS...]
set -euo pipefail
build="${1:-build}"
seconds="${2:-10}"
shift $(($# > 2 ? 2 : $#))
source "$(dirname "${BASH_SOURCE[0]}")/virtual_display.sh"
start_display
DISPLAY="$display" XDG_CACHE_HOME="$work" timeout -s TERM "$((seconds + 2))" \
  "$build/app/popsling" --save "$work/progress.db" --frame-times "$work/frames.txt" "$@" \
  >/dev/null 2>&1 || true
awk 'NR > 120 { n++; wall += $2; cpu += $3; if ($4 == "drawn") drawn++ }
  END { printf "%.0f frames/s (%d of %d drawn), frames cost %.1f%% of a core\n",
               n / (wall / 1e6), drawn, n, 100 * cpu / wall }' "$work/frames.txt"
