# Sourced by the benchmark scripts: start_display starts a virtual X server of
# the script's own and sets `display` (for DISPLAY=) and `work` (a scratch
# folder); the server stops and the folder goes when the script ends.
start_display() {
  work="$(mktemp -d)"
  display=":$((90 + RANDOM % 100))"
  Xvfb "$display" -screen 0 1280x1024x24 >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
  sleep 1
}
