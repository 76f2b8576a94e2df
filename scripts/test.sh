#!/usr/bin/env bash
# Builds and runs every test. With --sanitize: under AddressSanitizer and
# UndefinedBehaviorSanitizer, in a build folder of its own.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

if [ "${1:-}" = "--sanitize" ]; then
  build="$root/build-sanitize"
  bash "$root/scripts/setup.sh" "$build" -DPOPSLING_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
else
  build="$root/build"
  bash "$root/scripts/setup.sh" "$build"
fi

cd "$build"
ctest --output-on-failure -j "$(nproc)"
