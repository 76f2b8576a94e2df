#!/usr/bin/env bash
# Installs the Debian packages the build needs (when missing), then configures
# and builds one build folder, warnings as errors.
# Usage: setup.sh [--game] BUILD_DIR [cmake options...]
# --game: only what the game needs to build and run, and only the game binary
# (a fresh folder is configured without the tests and benchmarks).
# BUILD_TARGET=NAME builds that target alone.
set -euo pipefail

game_only=false
if [ "${1:-}" = "--game" ]; then
  game_only=true
  shift
fi

packages=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libsqlite3-dev libpugixml-dev libminizip-dev
)
if ! $game_only; then
  packages+=(
    python3 clang-14 clang-tidy-14 clang-format-14
    googletest libgtest-dev libbenchmark-dev
    xvfb xauth
    clang libclang-rt-14-dev
  )
fi

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/install-packages.sh" "${packages[@]}"
build="$1"
shift
if $game_only; then
  # A folder that already builds the tests keeps them; only the game is built.
  [ -f "$build/CMakeCache.txt" ] || set -- -DPOPSLING_TESTS=OFF "$@"
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_COMPILE_WARNING_AS_ERROR=ON "$@" >/dev/null
  cmake --build "$build" --target popsling
else
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DPOPSLING_TESTS=ON "$@" >/dev/null
  # BUILD_TARGET: one target instead of everything (the thread checker's tests).
  cmake --build "$build" ${BUILD_TARGET:+--target "$BUILD_TARGET"}
fi
