#!/usr/bin/env bash
# The long-run checks in a short form: the simulator's bot plays every level
# file in assets/Levels on seeds 1..SEEDS (default 3) and must print one JSON
# object each time. (The in-process check that level after level keeps the
# heap flat is a test: SimRun.PlayingLevelAfterLevelKeepsTheHeapFlat.)
# Usage: long_runs.sh [SEEDS] [BUILD]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seeds="${1:-3}"
build="${2:-$root/build}"
runs=0
for level in "$root"/assets/Levels/*.txt; do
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
