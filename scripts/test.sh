#!/usr/bin/env bash
# Builds and runs every test, warnings as errors. With --sanitize: under
# AddressSanitizer and UndefinedBehaviorSanitizer; with --thread: the tests
# under ThreadSanitizer; with --release: the Release build (asserts off); each
# in a build folder of its own; those three build the tests and what they run, no more.
set -euo pipefail
only=()
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

case "${1:-}" in
  --sanitize)
    build="$root/build-sanitize"
    BUILD_TARGET=popsling_tests bash "$root/scripts/setup.sh" "$build" -DPOPSLING_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DPOPSLING_DEBUG_INFO=-g1
    ;;
  --thread)
    # ThreadSanitizer over the tests alone: the store, the sound device, the
    # sprite reader and the link opener run threads of their own.
    build="$root/build-tsan"
    BUILD_TARGET=popsling_tests bash "$root/scripts/setup.sh" "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DPOPSLING_DEBUG_INFO=-g1 -DCMAKE_CXX_FLAGS=-fsanitize=thread -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread
    export TSAN_OPTIONS="halt_on_error=1 suppressions=$root/scripts/tsan.supp ${TSAN_OPTIONS:-}"
    # The suites whose code runs those threads: the store and what saves through
    # it, the sound device, the sprite rasters and pixels, the link opener; and
    # the simulator clearing a killed run's scratch store as it opens its own.
    only=(-R 'Prefs|InitScript|SdlAudio|SpriteRaster|SdlServices|DrawLine|PlayerHints|IdleRedraw|PreparedPanel|SecondRun|ClearsTheScratchFoldersOfKilledRuns')
    ;;
  --release)
    build="$root/build-release"
    BUILD_TARGET=popsling_tests bash "$root/scripts/setup.sh" "$build" -DCMAKE_BUILD_TYPE=Release
    ;;
  *)
    build="$root/build"
    bash "$root/scripts/setup.sh" "$build"
    ;;
esac

cd "$build"
ctest --output-on-failure -j "$(nproc)" "${only[@]}"
