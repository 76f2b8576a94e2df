#!/usr/bin/env bash
# The menu left alone: the game's CPU time over SECONDS (default 10) as a
# share of one core, under a virtual X server. Usage: idle_cpu.sh [BUILD] [SECONDS]
set -euo pipefail
build="${1:-build}"
seconds="${2:-10}"
source "$(dirname "${BASH_SOURCE[0]}")/start_game.sh"
start_game "$build"
# Let its start-up settle.
sleep 3
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
before="$(ticks "$pid")"
sleep "$seconds"
after="$(ticks "$pid")"
stop_game
hz="$(getconf CLK_TCK)"
awk -v a="$after" -v b="$before" -v hz="$hz" -v s="$seconds" \
  'BEGIN { printf "idle menu: %.1f%% of a core over %ss\n", 100 * (a - b) / hz / s, s }'
