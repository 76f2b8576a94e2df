#!/usr/bin/env bash
# The long-run checks. Short form (CI): the simulator's bot plays every level
# file in assets/Levels on seeds 1..SEEDS (default 3) and must print one JSON
# object each time; then one process plays bot games back to back for FRAMES
# frames (default 100 000, a few seconds) and its resident memory and heap
# must stay flat (popsling-longrun). Long form, for a developer: --long, 50
# seeds and 1 000 000 frames, then 100 000 frames of levels 1-4 drawn in a
# window under a virtual X server (about ten minutes in all).
# Usage: long_runs.sh [SEEDS] [BUILD] [FRAMES]    or    long_runs.sh --long [BUILD]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [ "${1:-}" = "--long" ]; then
  seeds=50
  build="${2:-$root/build}"
  frames=1000000
  windowFrames=100000
else
  seeds="${1:-3}"
  build="${2:-$root/build}"
  frames="${3:-100000}"
  windowFrames=0
fi
levels=()
while IFS= read -r level; do levels+=("$level"); done < <(ls "$root"/assets/Levels/*.txt | sort -V)

runs=0
for level in "${levels[@]}"; do
  for seed in $(seq "$seeds"); do
    out="$("$build/app/popsling-sim" --level-file "$level" --bot --seed "$seed")" || {
      echo "long runs: $(basename "$level") seed $seed exited with $?" >&2
      exit 1
    }
    case "$out" in
      "{"*"}") ;;
      *) echo "long runs: $(basename "$level") seed $seed printed no JSON: $out" >&2; exit 1 ;;
    esac
    runs=$((runs + 1))
  done
done
echo "long runs: $runs bot games, every one reported"

echo "long runs: $frames frames of bot games in one process"
"$build/app/popsling-longrun" --frames "$frames" "${levels[@]}"

if [ "$windowFrames" -gt 0 ]; then
  echo "long runs: $windowFrames frames of bot games drawn in one window"
  xvfb-run -a "$build/app/popsling-longrun" --frames "$windowFrames" --window "${levels[@]:0:4}"
fi
