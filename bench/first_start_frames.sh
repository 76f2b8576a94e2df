#!/usr/bin/env bash
# A phone's first start: every frame step timed (--frame-times) with an empty
# sprite cache, RUNS times each (default 5), under one virtual X server at a
# fixed 1/60 s per frame. Three ways in:
#   map:    the map, Level1 tapped at frame 10 (its panel opens), Play at frame 50
#   level1: level 1 opened at once
#   menu:   the menu, left alone
# Prints, per run, the worst frame by the wall clock and by the main thread's
# CPU (microseconds, with its frame number), then the worst of all runs. The
# wall clock leaves out the wait for the display's pace before a frame begins
# (while art is made aside a fixed-time run keeps a real run's pace), and
# carries the scheduler's noise on a busy machine.
# Usage: first_start_frames.sh [BUILD] [RUNS] [WAY...]   LIST=DIR keeps each run's list.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="${1:-build}"
runs="${2:-5}"
shift $(($# > 2 ? 2 : $#))
ways=("$@")
[ ${#ways[@]} -eq 0 ] && ways=(map level1 menu)

source "$here/virtual_display.sh"
start_display

# The window is 450 x 800 and a tape counts y up from its bottom: Level1's
# button centre is (75, 581.25) and the level panel's Play (225, 243.75).
awk 'BEGIN {
  print "popsling-tape 1"
  for (f = 0; f < 120; ++f) {
    print "F 0.016666666666666666"
    if (f == 10) print "E down 75 581.25 0"; if (f == 11) print "E up 75 581.25 0"
    if (f == 50) print "E down 225 243.75 0"; if (f == 51) print "E up 225 243.75 0"
  }
}' >"$work/map.tape"

# The worst line of a frame list by column 2 (wall) or 3 (CPU): "frame N: T us".
worst() { sort -k"$2" -n -r "$1" | head -1 | awk -v c="$2" '{ printf "%s us (frame %s)", $c, $1 }'; }

for way in "${ways[@]}"; do
  case "$way" in
    map) args=(--scene map --replay "$work/map.tape") ;;
    level1) args=(--level 1) ;;
    menu) args=(--scene menu) ;;
    *) echo "no way in called \"$way\" (map, level1 or menu)" >&2 && exit 2 ;;
  esac
  echo "$way:"
  worstWall=0
  worstCpu=0
  for run in $(seq "$runs"); do
    rm -rf "$work/cache" "$work/progress.db"*
    DISPLAY="$display" XDG_CACHE_HOME="$work/cache" "$build/app/popsling" --save "$work/progress.db" \
      --seed 1 "${args[@]}" --screenshot "$work/last.png" --frames 120 \
      --frame-times "$work/frames.txt" >/dev/null 2>&1
    [ -n "${LIST:-}" ] && mkdir -p "$LIST" && cp "$work/frames.txt" "$LIST/$way-$run.txt"
    echo "  run $run: worst wall $(worst "$work/frames.txt" 2), worst CPU $(worst "$work/frames.txt" 3)"
    wall="$(sort -k2 -n -r "$work/frames.txt" | head -1 | cut -d' ' -f2)"
    cpu="$(sort -k3 -n -r "$work/frames.txt" | head -1 | cut -d' ' -f3)"
    [ "$wall" -gt "$worstWall" ] && worstWall="$wall"
    [ "$cpu" -gt "$worstCpu" ] && worstCpu="$cpu"
  done
  echo "  worst of $runs runs: $worstWall us wall, $worstCpu us CPU"
done
