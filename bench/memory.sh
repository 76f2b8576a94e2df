#!/usr/bin/env bash
# Resident memory of the game after SECONDS (default 6) on a level (default:
# the menu), under a virtual X server: total, anonymous, file-backed, and the
# malloc heap. Usage: memory.sh [BUILD] [LEVEL] [SECONDS]
# Set SDL_RENDER_DRIVER=software to measure without the GL driver.
set -euo pipefail
build="${1:-build}"
level="${2:-}"
seconds="${3:-6}"
source "$(dirname "${BASH_SOURCE[0]}")/start_game.sh"
args=()
[ -n "$level" ] && args+=(--level "$level")
start_game "$build" "${args[@]}"
sleep "$seconds"
status="/proc/$pid/status"
heap="$(awk '/\[heap\]/ { inheap = 1; next } inheap && /^Rss:/ { print $2; exit }' "/proc/$pid/smaps")"
awk -v heap="${heap:-0}" -v where="${level:-menu}" '
  /^VmRSS:/ { rss = $2 } /^RssAnon:/ { anon = $2 } /^RssFile:/ { file = $2 }
  END { printf "%s: resident %.1f MiB (anonymous %.1f, files %.1f), heap %.1f MiB\n",
        "level " where, rss / 1024, anon / 1024, file / 1024, heap / 1024 }' "$status"
stop_game
