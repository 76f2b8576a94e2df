#!/usr/bin/env bash
# Builds the libFuzzer targets (the "fuzz" preset: clang 14, address and
# undefined-behaviour sanitizers) in build-fuzz/ and runs each for SECONDS (default 10) on its
# seeds: the shipped levels, the benchmark levels, a store the game wrote, a
# few shot lists. A crash stops the run with the input that caused it.
# Usage: fuzz.sh [SECONDS]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-fuzz"
seconds="${1:-10}"

(cd "$root" && cmake --preset fuzz >/dev/null && cmake --build --preset fuzz)

export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
run() {
  local name="$1"
  shift
  local corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  echo "fuzzing $name for ${seconds}s"
  "$build/fuzz/$name" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 \
    -artifact_prefix="$build/crash-$name-" -print_final_stats=1 "$corpus" "$@" 2>&1 | tail -n 3
  return "${PIPESTATUS[0]}"
}

run LevelTextReaderFuzz "$root/assets/Levels" "$root/bench/levels"
run LevelDataTextFuzz "$root/assets/Levels" "$root/bench/levels"
run LevelXmlFuzz "$root/fuzz/seeds/xml"
run ShotListFuzz "$root/fuzz/seeds/shots"
mkdir -p "$build/corpus/StoreFuzz"
POPSLING_STORE_SEED="$build/corpus/StoreFuzz/seed.db" run StoreFuzz
