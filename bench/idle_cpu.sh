#!/usr/bin/env bash
# The menu left alone: the game's CPU time over SECONDS (default 10) as a
# share of one core, under a virtual X server. Usage: idle_cpu.sh [BUILD] [SECONDS]
set -euo pipefail
build="${1:-build}"
seconds="${2:-10}"
store="$(mktemp -d)"
trap 'rm -rf "$store"' EXIT
xvfb-run -a "$build/app/popsling" --save "$store/progress.db" >/dev/null 2>&1 &
runner=$!
# The game is the runner's grandchild; wait for it and for its start-up to settle.
pid=""
for _ in $(seq 50); do
  pid="$(pgrep -n -f "^$build/app/popsling --save $store" || true)"
  [ -n "$pid" ] && break
  sleep 0.1
done
[ -n "$pid" ] || { echo "the game did not start"; exit 1; }
sleep 3
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
before="$(ticks "$pid")"
sleep "$seconds"
after="$(ticks "$pid")"
kill "$pid" 2>/dev/null || true
wait "$runner" 2>/dev/null || true
hz="$(getconf CLK_TCK)"
awk -v a="$after" -v b="$before" -v hz="$hz" -v s="$seconds" \
  'BEGIN { printf "idle menu: %.1f%% of a core over %ss\n", 100 * (a - b) / hz / s, s }'
