#!/usr/bin/env bash
# The game on ARM64, as a phone runs it: builds the simulator and the tests with Debian's
# cross compiler (cmake/aarch64-linux-gnu.cmake, the pinned SQLite and pugixml) in
# build-arm64/, runs the tests under qemu, then plays the bot on every shipped level with
# five seeds on this machine's build and on the ARM64 one, and fails on any game that
# differs. Installs what it needs on a fresh Debian 12 machine (as root or through sudo).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
native="$root/build"
cross="$root/build-arm64"
jobs="$(nproc)"

if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
packages=(
  g++-aarch64-linux-gnu qemu-user libc6:arm64 libstdc++6:arm64
  libsdl2-dev:arm64 libsdl2-image-dev:arm64 libsdl2-ttf-dev:arm64 libsdl2-mixer-dev:arm64
  libjack-dev:arm64 libminizip-dev:arm64 libgtest-dev:arm64
)
# The arm64 libraries come from this machine's own suite, once apt knows the architecture.
dpkg --print-foreign-architectures | grep -qx arm64 || $sudo dpkg --add-architecture arm64
bash "$root/scripts/install-packages.sh" "${packages[@]}"

# This machine's simulator, to compare with.
[ -f "$native/build.ninja" ] || bash "$root/scripts/setup.sh" "$native"
cmake --build "$native" --target popsling-sim

started=$SECONDS
cmake -S "$root" -B "$cross" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/aarch64-linux-gnu.cmake" \
  -DPOPSLING_PINNED_LIBS=ON -DPOPSLING_DEBUG_INFO=-g1 -DCMAKE_COMPILE_WARNING_AS_ERROR=ON "$@" >/dev/null
cmake --build "$cross" --target popsling-sim popsling_tests
echo "ARM64 build: $((SECONDS - started)) s"

# One test process per core, each a shard of the suite: under qemu a process costs seconds
# to start, too many for ctest's one process per test. The kernel cannot start an ARM64
# program by itself here, so the death tests start the test program again by a script that
# runs it under qemu (qemu's -0 gives the program that name). The bot's wins on every shipped
# level are left to the comparison below, which plays each of them five times, and the
# signal test, which finds the game by its command line, is left out: under qemu it is qemu's.
shards="$cross/test-shards"
rm -rf "$shards" && mkdir -p "$shards"
pids=()
for ((i = 0; i < jobs; i++)); do
  (cd "$cross/tests" && GTEST_TOTAL_SHARDS=$jobs GTEST_SHARD_INDEX=$i \
    qemu-aarch64 -L / -0 ./popsling_tests.run ./popsling_tests \
      --gtest_filter='-Levels/ShippedLevel.*:GameSignal.*' >"$shards/$i.log" 2>&1) &
  pids+=($!)
done
failed=0
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" || { failed=1; grep -E "^\[  FAILED  \]" "$shards/$i.log" || tail -20 "$shards/$i.log"; }
done
passed=$(cat "$shards"/*.log | grep -c "^\[       OK \]" || true)
echo "ARM64 tests under qemu: $passed passed, $((SECONDS - started)) s so far"
[ "$failed" -eq 0 ] || { echo "ARM64 tests failed"; exit 1; }

# Each game's JSON on both builds, side by side.
games="$cross/bot-games"
rm -rf "$games" && mkdir -p "$games"
levels=$(cd "$root/assets/Levels" && ls -- *.txt | sort -V)
for level in $levels; do
  for seed in 1 2 3 4 5; do echo "$level $seed"; done
done >"$games/list"
play_both() {
  local level="$1" seed="$2"
  local name="${level%.txt}-$seed"
  local args=(--level-file "$root/assets/Levels/$level" --seed "$seed" --bot)
  "$native/app/popsling-sim" "${args[@]}" >"$games/$name.x86-64"
  qemu-aarch64 -L / "$cross/app/popsling-sim" "${args[@]}" >"$games/$name.arm64"
}
export -f play_both
export root native cross games
xargs -P "$jobs" -n 2 bash -c 'play_both "$@"' _ <"$games/list"

same=0
differing=()
while read -r level seed; do
  name="${level%.txt}-$seed"
  if cmp -s "$games/$name.x86-64" "$games/$name.arm64"; then
    same=$((same + 1))
  else
    differing+=("level ${level%.txt} seed $seed")
  fi
done <"$games/list"
total=$(wc -l <"$games/list")
for build in x86-64 arm64; do
  while read -r level seed; do cat "$games/${level%.txt}-$seed.$build"; done <"$games/list" |
    md5sum | sed "s/-\$/the bot's games on $build/"
done
echo "$same of $total games identical on ARM64 and x86-64 ($((SECONDS - started)) s in all)"
if [ ${#differing[@]} -gt 0 ]; then
  printf 'differs: %s\n' "${differing[@]}"
  exit 1
fi
