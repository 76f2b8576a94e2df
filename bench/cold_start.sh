#!/usr/bin/env bash
# Cold start: from starting the game process to its first drawn frame of the
# menu, RUNS times (default 9) under one virtual X server; prints each run and
# the medians in milliseconds: the wall clock and the CPU time (all threads)
# to the first frame, and the CPU time of the whole run (start, first frame,
# exit; /usr/bin/time counts in 10 ms steps). On a busy machine the CPU
# figures are the less noisy ones. Usage: cold_start.sh [BUILD] [RUNS]
# SDL_RENDER_DRIVER=software passes through to the game. The sprite raster
# cache sits in the run's own cache folder; NO_RASTER_CACHE=1 blocks it (a
# file where its folder would be), which is how the game started before it had one;
# EMPTY_CACHE=1 empties it before every run (every run is a phone's first start).
set -euo pipefail
build="${1:-build}"
runs="${2:-9}"
source "$(dirname "${BASH_SOURCE[0]}")/virtual_display.sh"
start_display
export XDG_CACHE_HOME="$work"
if [ -n "${NO_RASTER_CACHE:-}" ]; then mkdir -p "$work/popsling" && touch "$work/popsling/sprite-cache"; fi
times=()
firstCpus=()
cpus=()
for i in $(seq "$runs"); do
  [ -n "${EMPTY_CACHE:-}" ] && rm -rf "$work/popsling"
  start="${EPOCHREALTIME/./}"
  stamp="$(DISPLAY="$display" POPSLING_FIRST_FRAME_STAMP=1 /usr/bin/time -f "%U %S" -o "$work/cpu" \
    "$build/app/popsling" --save "$work/progress.db" 2>/dev/null)"
  read -r wall cpu <<<"$stamp"
  times+=("$(( (wall - start) / 1000 ))")
  firstCpus+=("$(( cpu / 1000 ))")
  cpus+=("$(awk '{ printf "%d", ($1 + $2) * 1000 }' "$work/cpu")")
done
median() { printf '%s\n' "$@" | sort -n | sed -n "$(( ($# + 1) / 2 ))p"; }
echo "first frame, wall (ms): ${times[*]}"
echo "first frame, CPU (ms):  ${firstCpus[*]}"
echo "median: $(median "${times[@]}") ms wall and $(median "${firstCpus[@]}") ms CPU to the first frame, $(median "${cpus[@]}") ms CPU for the run"
