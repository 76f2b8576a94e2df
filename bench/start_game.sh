# Sourced by the benchmark scripts: start_game BUILD ARGS... starts the game
# under a virtual X server with a store of its own and sets `pid` (the game's
# process) and `runner` (the X server's wrapper); stop_game ends both.
start_game() {
  local build="$1"
  shift
  store="$(mktemp -d)"
  trap 'rm -rf "$store"' EXIT
  XDG_CACHE_HOME="$store" xvfb-run -a "$build/app/popsling" --save "$store/progress.db" "$@" >/dev/null 2>&1 &
  runner=$!
  pid=""
  for _ in $(seq 50); do
    pid="$(pgrep -n -f "^$build/app/popsling --save $store" || true)"
    [ -n "$pid" ] && return 0
    sleep 0.1
  done
  echo "the game did not start" >&2
  exit 1
}

stop_game() {
  kill "$pid" 2>/dev/null || true
  wait "$runner" 2>/dev/null || true
}
