#!/usr/bin/env bash
# Builds with clang 14 in build-clang/ (warnings as errors), runs its tests,
# then clang-tidy over every source of ours with the checks in .clang-tidy.
# A finding fails the run. With --no-build only the compile commands are made
# for clang-tidy (CI builds and tests with clang in the libc++ step), and the
# tests, a large share of its time, are left out: a CI machine may have two cores.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-clang"
sources="$root/(src|app|tests|bench|tools)/"
if [ "${1:-}" = "--no-build" ]; then
  BUILD_TARGET=popsling_assets_zip bash "$root/scripts/setup.sh" "$build" -DCMAKE_CXX_COMPILER=clang++-14
  sources="$root/(src|app|bench|tools)/"
else
  bash "$root/scripts/setup.sh" "$build" -DCMAKE_CXX_COMPILER=clang++-14
  (cd "$build" && ctest --output-on-failure -j "$(nproc)")
fi
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
if ! run-clang-tidy-14 -p "$build" -j "$jobs" -quiet "$sources" >"$log" 2>&1 ||
   grep -qE "(warning|error): " "$log"; then
  grep -E "(warning|error): " "$log" | sort -u || tail -20 "$log"
  echo "clang-tidy found the problems above"
  exit 1
fi
echo "clang-tidy: clean"
