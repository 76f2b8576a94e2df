#!/usr/bin/env bash
# Frames drawn in the window: the game under one virtual X server at a fixed
# 1/60 s, FRAMES frames (default 900) per target, each frame step timed by the
# game itself (--frame-times). Every target runs twice on one sprite cache and
# the second, warm run is reported: the worst, 99th percentile and median of
# its drawn frames, its still frames (nothing to draw) and its scene-changing
# frames (the one that loads a scene and the new scene's first).
#
# Usage: window_frames.sh [BUILD] [FRAMES] [TARGET...]
# TARGET: menu, map, a level number, levels (every shipped level), heavy (the
# 11 x 70 level of bench/levels/ dropped in as level 12 of a copied assets
# folder). Default: menu map levels heavy. A level is played by a tape: at
# frame 200 it taps the start panel's Play button, at frame 300 it shoots
# straight up; on the heavy level with seed 5 that shot pops the red column and
# 680 balls fall. LIST=DIR keeps each run's per-frame list in DIR.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="${1:-build}"
frames="${2:-900}"
shift $(($# > 2 ? 2 : $#))
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(menu map levels heavy)

source "$here/virtual_display.sh"
start_display

cp -r "$here/../assets" "$work/heavy-assets"
cp "$here/levels/heavy-11x70.txt" "$work/heavy-assets/Levels/12.txt"
# The window is 450 x 800; a tape counts y up from its bottom.
awk -v frames="$frames" 'BEGIN {
  print "popsling-tape 1"; print "S 5"
  for (f = 0; f < frames; ++f) {
    print "F 0.016666666666666666"
    if (f == 200) print "E down 225 236 0"; if (f == 201) print "E up 225 236 0"
    if (f == 300) print "E down 225 400 0"; if (f == 303) print "E up 225 400 0"
  }
}' >"$work/play.tape"

expanded=()
for t in "${targets[@]}"; do
  if [ "$t" = levels ]; then
    for f in $(ls "$here/../assets/Levels/"*.txt | sort -V); do expanded+=("$(basename "$f" .txt)"); done
  else
    expanded+=("$t")
  fi
done

worst=0
worstWhere=""
for t in "${expanded[@]}"; do
  case "$t" in
    menu) args=() ;;
    map) args=(--scene map) ;;
    heavy) args=(--assets "$work/heavy-assets" --level 12 --replay "$work/play.tape") ;;
    *) args=(--level "$t" --replay "$work/play.tape") ;;
  esac
  for run in cold warm; do
    summary="$(DISPLAY="$display" XDG_CACHE_HOME="$work" "$build/app/popsling" --save "$work/progress.db" --seed 5 \
      "${args[@]}" --screenshot "$work/last.png" --frames "$frames" \
      --frame-times "$work/frames.txt" 2>/dev/null)"
  done
  [ -n "${LIST:-}" ] && mkdir -p "$LIST" && cp "$work/frames.txt" "$LIST/$t.txt"
  echo "$t:"
  echo "$summary" | sed 's/^/  /'
  drawn="$(echo "$summary" | sed -n 's/^drawn frames [0-9]*: worst \([0-9]*\) .*/\1/p')"
  if [ -n "$drawn" ] && [ "$drawn" -gt "$worst" ]; then
    worst="$drawn"
    worstWhere="$t"
  fi
  rm -f "$work/progress.db"*
done
echo "worst drawn frame: $worst us ($worstWhere)"
